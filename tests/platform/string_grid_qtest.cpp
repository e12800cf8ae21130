/*
 * Tests TStringGrid, a Qt table view that shows a view::GridModel through an adapter: grid row 0
 * becomes the horizontal header, so the adapter has one row fewer and tableRow maps a grid row to
 * its table row, and the grid's GBK texts are shown as Unicode. The tests change the grid through
 * its own calls and check that the view follows: texts, colours, row heights where 0 hides a row,
 * column widths, editors and scrolling. They also drive the view with mouse and keys and check
 * that the grid's cursor, selection and sorting change and that its event handlers run, and in
 * which order. layoutMismatch compares every row of grid and view and returns an empty text when
 * they agree.
 */
#include "platform/string_grid.h"

#include "core/text/cp936.h"
#include "platform/grid_table_adapter.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using cp936::gbk;
using platform::TStringGrid;
using view::GridEvents;

namespace {

// Records when a widget loses the focus.
class FocusSpy : public QObject {
public:
    // The spy installs itself on the widget; log is held by reference, so it must outlive the spy.
    FocusSpy(QWidget* w, std::vector<std::string>& log) : log_(log) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            log_.push_back("editorExit");
        // Returning false passes the focus-out on to the widget, so the spy only watches.
        return false;
    }

private:
    std::vector<std::string>& log_;
};

// A grid like the item grid: six columns, one fixed row and column.
void fillItems(view::GridModel& g)
{
    // Six columns and six rows; row 0 holds the headers, and setCell takes the column first.
    g.setColCount(6);
    g.setRowCount(6);
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    for (int c = 0; c < 6; ++c)
        g.setCell(c, 0, gbk(headers[c]));
    g.setCell(2, 2, gbk("砖墙"));
    g.setCell(5, 1, gbk("说明行"));
    // Full-width digits, which must come back as the same full-width characters through the
    // adapter.
    g.setCell(5, 2, gbk("１２＋３"));
}

// Every table row shows its grid row's height, hidden where that is 0.
QString layoutMismatch(const TStringGrid& grid)
{
    const auto& g = grid.grid();
    const auto& m = grid.adapter();
    // Grid row 0 is the header, so the table has one row fewer than the grid.
    if (m.rowCount() != g.rowCount() - 1)
        return QStringLiteral("%1 table rows for %2 grid rows").arg(m.rowCount()).arg(g.rowCount());
    for (int r = 1; r < g.rowCount(); ++r) {
        const int t = m.tableRow(r), h = g.rowHeight(r);
        // A row is wrong when it is hidden at a non-zero height, shown at height 0, or shown at
        // another height.
        if (grid.isRowHidden(t) != (h == 0) || (h > 0 && grid.rowHeight(t) != h))
            return QStringLiteral("row %1: hidden %2, %3 px for %4 px").arg(r).arg(grid.isRowHidden(t)).arg(grid.rowHeight(t)).arg(h);
        // Column 1 holds each row's own text, so an old text there means a row the view did not
        // refresh.
        if (m.indexOf(1, r).data().toString() != platform::fromGbk(g.cell(1, r)))
            return QStringLiteral("row %1 shows an old text").arg(r);
    }
    return {};
}

// Item rows (21 px) each followed by a note row (18 px, or hidden), texts naming the row.
void fillItemRows(view::GridModel& g, int items, bool notesHidden)
{
    // All changes go inside one update scope, so the view receives them together when the scope
    // ends.
    view::UpdateScope update(g);
    // 30 items give 61 rows: the header, then item and note rows in turn.
    g.setRowCount(1 + 2 * items);
    for (int r = 1; r < g.rowCount(); ++r) {
        // Odd rows are items at 21 px, even rows notes at 18 px or hidden.
        g.setRowHeight(r, r % 2 ? 21 : (notesHidden ? 0 : 18));
        g.setCell(1, r, std::to_string(r));
    }
}

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void showsChineseTextColoursAndHiddenRows()
    {
        TStringGrid grid;
        fillItems(grid.grid());
        auto& g = grid.grid();
        // Colours are 0x00BBGGRR, so this is red 0x99, green 0xCC, blue 0xFF, as the check below
        // reads it back.
        g.setCellColor(3, 2, 0x00FFCC99); // 0x00BBGGRR
        // Blue byte 0 and red 0xFF: a red font.
        g.setFontColor(5, 2, 0x000000FF);
        g.setRowHeight(1, 0);
        // Only column 4 is set to the right; every other column keeps what the handler is given.
        g.events().OnGetAlignment = [](int col, int, view::Align& a) {
            if (col == 4)
                a = view::Align::Right;
        };
        const auto& m = grid.adapter();
        QCOMPARE(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("定额编号/定额名称"));
        QCOMPARE(m.indexOf(2, 2).data().toString(), QStringLiteral("砖墙"));
        QCOMPARE(m.indexOf(5, 2).data().toString(), QStringLiteral("１２＋３"));
        QCOMPARE(m.indexOf(3, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0x99, 0xCC, 0xFF));
        QCOMPARE(m.indexOf(5, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
        QVERIFY(m.indexOf(0, 2).data(Qt::BackgroundRole).isValid()); // fixed column painted
        QVERIFY(!m.indexOf(1, 2).data(Qt::BackgroundRole).isValid());
        QCOMPARE(m.indexOf(4, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Height 0 on grid row 1 hides its table row; giving it 18 px shows it again at that
        // height.
        QVERIFY(grid.isRowHidden(m.tableRow(1)));
        QVERIFY(!grid.isRowHidden(m.tableRow(2)));
        g.setRowHeight(1, 18);
        QVERIFY(!grid.isRowHidden(m.tableRow(1)));
        QCOMPARE(grid.rowHeight(m.tableRow(1)), 18);
        {
            // Inside one update the row count grows to 40 and the new last row gets a text and
            // height 0; the view must show all three once the scope ends.
            view::UpdateScope update(g);
            g.setRowCount(40);
            g.setCell(1, 39, gbk("末行"));
            g.setRowHeight(39, 0);
        }
        // 40 grid rows less the header row give 39 table rows.
        QCOMPARE(m.rowCount(), 39);
        QCOMPARE(m.indexOf(1, 39).data().toString(), QStringLiteral("末行"));
        QVERIFY(grid.isRowHidden(m.tableRow(39)));
    }

    void rowHeightsAndHiddenRowsFollowEveryChange_data()
    {
        // Each data row is one kind of change, applied to the same prepared grid in the test
        // below.
        QTest::addColumn<int>("change");
        QTest::newRow("rows put in above hidden rows") << 0;
        QTest::newRow("rows taken out above hidden rows") << 1;
        QTest::newRow("rows put in and given heights afterwards") << 2;
        QTest::newRow("all rows new in one update") << 3;
        QTest::newRow("fewer rows in one update") << 4;
        QTest::newRow("default row height changed") << 5;
        QTest::newRow("notes hidden and shown again") << 6;
        QTest::newRow("columns changed") << 7;
    }

    void rowHeightsAndHiddenRowsFollowEveryChange()
    {
        QFETCH(int, change);
        TStringGrid grid;
        grid.resize(600, 300);
        auto& g = grid.grid();
        g.setColCount(6);
        // Filled, default height changed, filled again: every row's height is then set by
        // fillItemRows after the default became 21.
        fillItemRows(g, 30, true);
        g.setDefaultRowHeight(21);
        fillItemRows(g, 30, true);
        // One item row taller than the rest.
        g.setRowHeight(7, 40);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Scrolled to the bottom so the view has laid out rows far down, not only the first
        // screen.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCOMPARE(layoutMismatch(grid), QString());
        switch (change) {
        case 0:
            // Four rows put in at row 5, above hidden note rows that must move down with them.
            g.insertRows(5, 4);
            break;
        case 1:
            // Six rows taken out from row 5, above hidden note rows that must move up.
            g.removeRows(5, 6);
            break;
        case 2:
            // The new rows first get the heights insertRows gives them, then 35 px and hidden.
            g.insertRows(9, 2);
            g.setRowHeight(9, 35);
            g.setRowHeight(10, 0);
            break;
        case 3:
            // 45 items in one update: 91 rows, with the notes now shown.
            fillItemRows(g, 45, false);
            break;
        case 4:
            // 3 items: the grid shrinks from 61 rows to 7 in one update.
            fillItemRows(g, 3, false);
            break;
        case 5:
            // The view must match whatever heights the grid reports after the default changes.
            g.setDefaultRowHeight(25);
            break;
        case 6:
            // Notes shown and checked, then hidden again in a second update.
            fillItemRows(g, 30, false);
            QCOMPARE(layoutMismatch(grid), QString());
            fillItemRows(g, 30, true);
            break;
        case 7:
            // Fewer columns; column 1, which layoutMismatch reads, is still there.
            g.setColCount(4);
            break;
        }
        for (int r = 1; r < g.rowCount(); ++r)
            g.setCell(1, r, std::to_string(r * 10)); // texts after the change reach the view too
        QCOMPARE(layoutMismatch(grid), QString());
    }

    void anOpenEditorClosesOnAReset()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        auto& g = grid.grid();
        g.options().editing = true;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex cell = grid.adapter().indexOf(2, 2);
        // edit opens an editor widget over the cell, which indexWidget reports.
        grid.edit(cell);
        QVERIFY(grid.indexWidget(cell));
        // Putting rows in resets the view's rows, which must close the open editor.
        g.insertRows(4, 2);
        QVERIFY(!grid.indexWidget(cell));
        QCOMPARE(layoutMismatch(grid), QString());
    }

    // What is being typed stays in the editor when its cell is redrawn: the program setting the cell again, the
    // program moving the grid's cursor away (which ends the edit with the typed text stored).
    void anOpenEditorKeepsWhatIsTypedWhenItsCellIsRedrawn()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        auto& g = grid.grid();
        g.options().editing = true;
        std::vector<std::string> validated;
        // Records every value the grid validates, to show the typed text is validated exactly once
        // when the edit ends.
        g.events().OnCellValidate = [&](int, int, std::string& value, bool&) { validated.push_back(value); };
        grid.show();
        QApplication::setActiveWindow(&grid);
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // The click makes (2,2) the current cell; typing "n" on the grid then opens its editor
        // starting with that letter.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 2).center());
        QTest::keyClicks(&grid, QStringLiteral("n"));
        auto* edit = grid.viewport()->findChild<QLineEdit*>();
        QVERIFY(edit && edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("ew"));
        // Setting the cell to its own value and setting another cell both redraw; neither may
        // replace the text in the open editor.
        g.setCell(2, 2, g.cell(2, 2));
        g.setCell(1, 1, "x");
        QCOMPARE(edit->text(), QStringLiteral("new"));
        // Moving the cursor away ends the edit: "new" is validated once, stored in (2,2), and the
        // editor hides.
        g.setCurrentCell(3, 4);
        QCOMPARE(validated, std::vector<std::string>{"new"});
        QCOMPARE(g.cell(2, 2), std::string("new"));
        QVERIFY(!edit->isVisible());

        // Enter on a text cell opens its editor with the text selected: what is typed replaces it, Enter stores
        // it, Escape drops it.
        for (const auto& [end, want] : {std::pair{Qt::Key_Return, "x"}, std::pair{Qt::Key_Escape, "x"}}) {
            // Cell (3,4) is current since setCurrentCell above; the first round stores "x", the
            // second types "y" and escapes, so the cell still holds "x".
            QVERIFY(grid.hasFocus());
            QTest::keyClick(&grid, Qt::Key_Return);
            QWidget* opened = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(opened));
            QTest::keyClicks(opened, end == Qt::Key_Return ? "x" : "y");
            QTest::keyClick(opened, end);
            QCOMPARE(g.cell(3, 4), std::string(want));
        }
    }

    void aCellScrolledIntoViewLeavesNoColumnCutAtTheLeft()
    {
        TStringGrid grid;
        grid.resize(420, 200);
        fillItems(grid.grid());
        auto& g = grid.grid();
        // 38+63+284+41+81+350 = 857 px in a 420 px wide view, so the last columns are reachable
        // only by scrolling.
        const int widths[] = {38, 63, 284, 41, 81, 350};
        for (int c = 0; c < 6; ++c)
            g.setColWidth(c, widths[c]);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Column 5 is 350 px wide, so the scroll must stop where it still fits whole.
        grid.scrollToCell(5, 2);
        QCoreApplication::processEvents();
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
        bool startsAtTheEdge = false;
        // Column 0 is left out: it is the fixed column, which stays in view.
        for (int c = 1; c < 6; ++c) {
            const int x = grid.columnViewportPosition(c);
            // Every column lies either fully right of the left edge or fully off to the left.
            QVERIFY2(x >= 0 || x + grid.columnWidth(c) <= 0, "a column shows cut at the left edge");
            startsAtTheEdge = startsAtTheEdge || x == 0;
        }
        QVERIFY(startsAtTheEdge);
        QVERIFY(grid.columnViewportPosition(5) + grid.columnWidth(5) <= grid.viewport()->width());
    }

    void theFixedColumnStaysInViewOnSidewaysScrolls()
    {
        TStringGrid grid;
        grid.resize(300, 200);
        fillItems(grid.grid());
        auto& g = grid.grid();
        for (int c = 0; c < 6; ++c)
            g.setColWidth(c, c == 0 ? 38 : 150);
        g.setCell(0, 2, "1");
        // With disjunct row selection on, a click in the fixed column selects its row, as checked
        // below.
        g.options().disjunctRowSelect = true;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The leftmost 38 px strip inside the frame, down to half the widget's height.
        const QRect column(grid.frameWidth(), grid.frameWidth(), 38, grid.height() / 2);
        const QImage before = grid.grab(column).toImage();
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QVERIFY(grid.horizontalScrollBar()->value() > 0); // scrolled by whole columns
        QCoreApplication::processEvents();

        QCOMPARE(grid.grab(column).toImage(), before); // header "序号" and the row numbers, where they were
        const QRect cell = grid.cellRect(0, 2);
        // The fixed cell still starts at the frame edge and keeps its 38 px.
        QCOMPARE(grid.viewport()->mapTo(&grid, cell.topLeft()).x(), grid.frameWidth());
        QCOMPARE(cell.width(), 38);
        // Grid row 2's fixed cell "1" is what the vertical header shows for that row.
        QCOMPARE(grid.verticalHeader()->model()->headerData(grid.adapter().tableRow(2), Qt::Vertical).toString(),
                 QStringLiteral("1"));
        // Its clicks are the grid's, as in any fixed cell.
        QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(10, grid.verticalHeader()->sectionViewportPosition(grid.adapter().tableRow(3)) + 5));
        // A click 10 px into the vertical header at row 3 selects grid row 3 and nothing else.
        QCOMPARE(g.selectedRows(), (std::vector<int>{3}));
        // Without a fixed column nothing is frozen.
        g.setFixedCols(0);
        QVERIFY(!grid.verticalHeader()->isVisible());
        // With no fixed column, no vertical header stands in for column 0 and column 0 is shown in
        // the table.
        QVERIFY(!grid.isColumnHidden(0));
    }

    void theHeaderRowFollowsTheFont()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        grid.grid().setRowHeight(0, 22);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The header is as tall as grid row 0 asks, but never lower than the font needs.
        QCOMPARE(grid.horizontalHeader()->height(), std::max(22, platform::HeaderHeightForFont(grid.font())));
        QFont large = grid.font();
        large.setPixelSize(24);
        grid.setFont(large);
        // The line height of the 24 px font; the header must end up taller than that.
        const int needed = QFontMetrics(large).height();
        QVERIFY2(grid.horizontalHeader()->height() > needed,
                 qPrintable(QStringLiteral("%1 px for a %2 px font").arg(grid.horizontalHeader()->height()).arg(needed)));
        QCOMPARE(grid.horizontalHeader()->height(), platform::HeaderHeightForFont(large));
        grid.grid().setRowHeight(0, 60); // a taller header row of the program's stays
        QCOMPARE(grid.horizontalHeader()->height(), 60);
    }

    void headerClickSortsNumericallyAndReportsAfterwards()
    {
        TStringGrid grid;
        grid.resize(500, 300);
        auto& g = grid.grid();
        g.setColCount(3);
        g.setRowCount(4);
        g.setCell(2, 0, gbk("数量"));
        // Sorted as text these read 10.00, 100.00, 9.50; as numbers 9.50, 10.00, 100.00.
        const char* values[] = {"10.00", "9.50", "100.00"};
        for (int r = 1; r <= 3; ++r) {
            g.setCell(1, r, std::to_string(r));
            g.setCell(2, r, values[r - 1]);
        }
        g.setSortKind(2, view::SortKind::Numeric);
        g.options().sortOnHeaderClick = true;
        std::vector<std::string> after;
        // The handler records the column and the value now at the top, so its entries show whether
        // it ran after the rows moved.
        g.events().OnClickSort = [&](int col) { after.push_back(std::to_string(col) + ":" + g.cell(2, 1)); };
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* header = grid.horizontalHeader();
        // 5 px into column 2's header, halfway down.
        const QPoint at(header->sectionViewportPosition(2) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // The first click sorts ascending by number, and the view shows the moved text.
        QCOMPARE(g.cell(2, 1), std::string("9.50"));
        QCOMPARE(g.cell(2, 3), std::string("100.00"));
        QCOMPARE(grid.adapter().indexOf(2, 1).data().toString(), QStringLiteral("9.50"));
        // A second click on the same header reverses the order, so 100.00 comes first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(g.cell(2, 1), std::string("100.00"));
        QCOMPARE(after, (std::vector<std::string>{"2:9.50", "2:100.00"}));
    }

    void aClickRunsEditorExitRowChangingSelectAndClickInThisOrder()
    {
        QWidget window;
        auto* grid = new TStringGrid(&window);
        grid->setGeometry(0, 0, 600, 300);
        fillItems(grid->grid());
        auto& g = grid->grid();
        std::vector<std::string> log;
        // A parentless editor; placeEditor puts it on the grid's viewport, as the check below
        // confirms.
        auto* editor = new QLineEdit;
        FocusSpy spy(editor, log);
        // The grid's row is 1 before the click, so a click on row 4 logs "rowChanging 1>4".
        g.events().OnRowChanging = [&](int from, int to, bool&) { log.push_back("rowChanging " + std::to_string(from) + ">" + std::to_string(to)); };
        g.events().OnSelectCell = [&](int c, int r, bool&) { log.push_back("select " + std::to_string(c) + "," + std::to_string(r)); };
        g.events().OnClickCell = [&](int c, int r) { log.push_back("click " + std::to_string(c) + "," + std::to_string(r)); };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        grid->placeEditor(editor, 5, 2);
        QCOMPARE(editor->parentWidget(), grid->viewport());
        const QRect cell = grid->cellRect(5, 2);
        // The editor covers the cell but is one pixel narrower and one pixel lower.
        QCOMPARE(editor->geometry(), QRect(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        log.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 4).center());
        // The editor loses focus first, then the row change is asked, then the cell is selected,
        // and the click comes last.
        QCOMPARE(log, (std::vector<std::string>{"editorExit", "rowChanging 1>4", "select 2,4", "click 2,4"}));

        // Detached events stay quiet; the click still comes.
        log.clear();
        {
            // For this scope OnSelectCell and OnRowChanging are detached; OnClickCell is not among
            // them, so its entry still comes.
            view::ScopedDetach quiet(g.events(), &GridEvents::OnSelectCell, &GridEvents::OnRowChanging);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 3).center());
        }
        QCOMPARE(log, (std::vector<std::string>{"click 1,3"}));
        // Detaching silenced the handlers only; the cursor still moved to row 3.
        QCOMPARE(g.row(), 3);
    }

    void ctrlClicksSelectDisjunctRows()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        auto& g = grid.grid();
        g.options().disjunctRowSelect = true;
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // A plain click on row 2 starts the selection; the Ctrl-click adds row 4 without dropping
        // row 2.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(0, 2).center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.cellRect(3, 4).center());
        QCOMPARE(g.selectedRows(), (std::vector<int>{2, 4}));
        // The grid's selection is also the view's: grid row 4's table row is selected in the
        // selection model.
        QVERIFY(grid.selectionModel()->isRowSelected(grid.adapter().tableRow(4), {}));
    }

    void theEndOfAColumnResizeIsReported()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        int ended = -1, widthThen = 0;
        grid.grid().events().OnEndColumnSize = [&](int col) {
            ended = col;
            widthThen = grid.grid().colWidth(col);
        };
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* header = grid.horizontalHeader();
        // resizeSection changes the width at once, but the end of a resize is reported only with
        // the mouse release.
        header->resizeSection(3, 120); // what a drag does while it goes on
        QCOMPARE(grid.grid().colWidth(3), 120);
        QCOMPARE(ended, -1);
        // Releasing the button on the header ends the resize; the handler sees column 3 at its new
        // 120 px.
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(4), 5));
        QCOMPARE(ended, 3);
        QCOMPARE(widthThen, 120);
        // Widths flow both ways: from the header into the grid, and from the grid into the view.
        grid.grid().setColWidth(2, 77); // the program's own widths reach the view
        QCOMPARE(grid.columnWidth(2), 77);
    }

    void theComboEditorOffersTheGridListAndValidates()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        auto& g = grid.grid();
        g.options().editing = true;
        // Three list entries, the first one empty.
        g.comboItems() = {"", gbk("米"), gbk("平方米")};
        // Only column 3 gets a combo editor; column 2, given None, is not even editable, as
        // checked below.
        g.events().OnGetEditorType = [](int col, int, view::EditorType& t) {
            t = col == 3 ? view::EditorType::ComboEdit : view::EditorType::None;
        };
        std::string validated;
        g.events().OnCellValidate = [&](int, int, std::string& value, bool&) { validated = value; };
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(!(grid.adapter().flags(grid.adapter().indexOf(2, 2)) & Qt::ItemIsEditable));
        grid.edit(grid.adapter().indexOf(3, 2));
        auto* combo = grid.findChild<QComboBox*>(QStringLiteral("gridCombo"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(2), QStringLiteral("平方米"));
        QVERIFY(combo->isEditable());
        // A value not in the list; the combo is editable, so the typed text is accepted.
        combo->setEditText(QStringLiteral("吨"));
        // Committing as the delegate does runs OnCellValidate and stores the value as GBK bytes.
        emit grid.itemDelegate()->commitData(combo);
        QCOMPARE(validated, gbk("吨"));
        QCOMPARE(g.cell(3, 2), gbk("吨"));
    }

    void arrowKeysStepOverHiddenRowsAndKeyEventsComeFirst()
    {
        TStringGrid grid;
        grid.resize(600, 300);
        fillItems(grid.grid());
        auto& g = grid.grid();
        // Grid row 3 is hidden, between the current row 2 and row 4.
        g.setRowHeight(3, 0);
        std::vector<int> keys;
        g.events().OnKeyDown = [&](int& key, unsigned shift) {
            keys.push_back(key);
            // Ctrl+Up is taken by setting the key to 0, so the grid does not move on it.
            if (key == vk::Up && (shift & view::ssCtrl))
                key = 0; // taken by the handler
        };
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        g.setCurrentCell(5, 2);
        grid.setFocus();
        // Down from row 2 skips hidden row 3 and lands on row 4.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(g.row(), 4);
        QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(g.row(), 4);
        // Up from row 4 again skips row 3 and lands on row 2.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(g.row(), 2);
        // Ctrl itself arrives as a key of its own, as the block-selection handler needs.
        QCOMPARE(keys, (std::vector<int>{vk::Down, vk::Control, vk::Up, vk::Up}));
    }

    void aGridThatDiesBeforeItsViewLeavesTheViewSafe()
    {
        // A form's grid member goes before the form's child widgets: the view may outlive the grid it shows.
        QWidget window;
        // The model is owned here, not by the view, so it can be destroyed while the view lives.
        auto model = std::make_unique<view::GridModel>(6, 8, 1, 1);
        fillItems(*model);
        // The view is handed the outside model instead of making its own.
        auto* grid = new TStringGrid(&window, model.get());
        grid->setGeometry(0, 0, 600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The view shows the outside model's rows, one fewer for the header.
        QCOMPARE(grid->adapter().rowCount(), model->rowCount() - 1);
        // The model goes while the view lives, as when a form's grid member is destroyed first.
        model.reset();
        // The view now shows an empty grid of its own: painting, input and its own end touch nothing dead.
        QCOMPARE(grid->grid().cell(1, 1), std::string());
        grid->grid().setCell(1, 1, "1");
        // Texts set afterwards go to the view's own grid and show in the table.
        QCOMPARE(grid->adapter().indexOf(1, 1).data().toString(), QStringLiteral("1"));
        grid->repaint();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 2).center());
        // A click still moves the cursor of the grid the view now holds.
        QCOMPARE(grid->grid().row(), 2);
    }
};

QTEST_MAIN(StringGridTest)
#include "string_grid_qtest.moc"
