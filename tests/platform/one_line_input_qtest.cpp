// A one-line field takes what a paste, a drop or an input method brings without its line breaks, tabs or other
// control characters, whichever way it comes, and an undo goes back to the text before it. The grid's cell
// editors (a plain cell, a combo cell) are such fields.
#include "platform/one_line_input.h"

#include "core/text/cp936.h"
#include "platform/grid_table_adapter.h"
#include "platform/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "support/typed_keys.h"

#include <memory>

using oneline::Breaks;

namespace {

// The ways a text comes into a line edit other than typed keys.
enum class Way { PasteKey, PasteMenu, SelectionPaste, Drop, InputMethod };

// Delivers the text to the edit by one of five routes; the key paste, the drop and the
// input-method commit go through the typed_keys helpers.
void Bring(QLineEdit* edit, Way way, const QString& text)
{
    switch (way) {
    case Way::PasteKey:
        testing_support::PasteByKey(edit, text);
        return;
    case Way::PasteMenu: {
        // Sets the clipboard, then triggers each action of the edit's own context menu whose text
        // contains Paste or 粘贴, so the paste works with either menu language; the unique_ptr
        // deletes the menu the call hands over.
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (action->text().contains(QStringLiteral("Paste")) || action->text().contains(QStringLiteral("粘贴")))
                action->trigger();
        return;
    }
    case Way::SelectionPaste:
        // Goes through the selection clipboard and a middle click near the right edge, past the
        // typed text, so the text lands at its end.
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
        return;
    case Way::Drop:
        testing_support::DropText(edit, text);
        return;
    case Way::InputMethod:
        testing_support::CommitText(edit, text);
        return;
    }
}

bool Supported(Way way)
{
    // Only selection paste depends on the platform; every other way is taken as supported.
    return way != Way::SelectionPaste || QApplication::clipboard()->supportsSelection();
}

// A grid with a plain cell (column 1) and a combo cell (column 2), editing on.
void FillGrid(platform::TStringGrid& grid)
{
    // A 3×3 grid in which column 2 gets a combo editor and every other column a plain one; the
    // "nm" cells in row 1 are what a paste is appended to, as in "nm 2".
    view::GridModel& g = grid.grid();
    g.setColCount(3);
    g.setRowCount(3);
    g.options().editing = true;
    g.comboItems() = {"", cp936::gbk("米")};
    g.events().OnGetEditorType = [](int col, int, view::EditorType& type) {
        type = col == 2 ? view::EditorType::ComboEdit : view::EditorType::Edit;
    };
    g.setCell(1, 1, "nm");
    g.setCell(2, 1, "nm");
}

} // namespace

// Needed so that Way and Breaks can serve as data columns fetched by QFETCH.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Breaks)

class OneLineInputTest : public QObject {
    Q_OBJECT

private slots:
    void everyWayInIsCleaned_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<Breaks>("rule");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("shown");
        const std::pair<const char*, Way> ways[] = {{"Ctrl+V", Way::PasteKey},
                                                    {"menu paste", Way::PasteMenu},
                                                    {"middle button", Way::SelectionPaste},
                                                    {"drop", Way::Drop},
                                                    {"input method", Way::InputMethod}};
        // Five ways times three texts, each typed after "nm". Blank turns a break or tab into one
        // space and drops a trailing break ("\r\nx\ty\r\n" gives "nm x y"), Join removes breaks
        // ("+4\n+5\n" gives "nm+4+5"), and U+2029 and U+0085 count as breaks.
        for (const auto& [name, way] : ways) {
            QTest::addRow("%s, a name", name) << way << Breaks::Blank << QStringLiteral("\r\nx\ty\r\n")
                                              << QStringLiteral("nm x y");
            QTest::addRow("%s, an expression", name) << way << Breaks::Join << QStringLiteral("+4\n+5\n")
                                                     << QStringLiteral("nm+4+5");
            QTest::addRow("%s, a paragraph separator", name) << way << Breaks::Blank
                                                             << QString::fromUtf16(u"\u2029x\u0085")
                                                             << QStringLiteral("nm x");
        }
    }

    void everyWayInIsCleaned()
    {
        QFETCH(Way, way);
        QFETCH(Breaks, rule);
        QFETCH(QString, brought);
        QFETCH(QString, shown);
        if (!Supported(way))
            QSKIP("no selection to paste from on this platform");
        QWidget window;
        auto* edit = new QLineEdit(&window);
        // Gets no cleaning, so it shows where undo lands for a text that needed none.
        auto* plain = new QLineEdit(&window); // the same steps with a text that needs no cleaning
        for (QLineEdit* e : {edit, plain})
            e->setGeometry(0, e == edit ? 0 : 30, 200, 24);
        // The rule is handed over as a function that returns it, not as a value.
        platform::KeepOneLine(*edit, [rule] { return rule; });
        QStringList seen; // what the slots connected after the cleaning are given to read
        // Slots connected after the cleaning must only ever see the cleaned text, so the last text
        // they are given must equal shown.
        connect(edit, &QLineEdit::textEdited, edit, [&] { seen << edit->text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLineEdit* e : {edit, plain}) {
            e->setFocus();
            // Both fields start from "nm", so an undo has an earlier text to return to.
            QTest::keyClicks(e, "nm");
        }
        Bring(edit, way, brought);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->cursorPosition(), shown.size());
        QCOMPARE(seen.last(), shown);
        // Undo goes where it goes for a text that needed no cleaning.
        Bring(plain, way, shown.mid(2));
        QCOMPARE(plain->text(), shown);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), plain->text());
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
    }

    void aTextHeldBeforeKeepsItsBreaks()
    {
        QLineEdit edit;
        platform::KeepOneLine(edit);
        // Text set by the program keeps its break; only a paste is cleaned, so "c\n" added at the
        // end gives "a\nbc", and "d\te" pasted over the whole text gives "d e".
        edit.setText(QStringLiteral("a\nb")); // as read from a file
        edit.setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("c\n"));
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("a\nbc"));
        edit.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("d\te"));
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("d e"));
    }

    void aGridCellStoresThePasteCleaned_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("editorName");
        // The editors are found by these object names.
        QTest::newRow("plain cell") << 1 << QStringLiteral("gridEdit");
        QTest::newRow("combo cell") << 2 << QStringLiteral("gridCombo");
    }

    void aGridCellStoresThePasteCleaned()
    {
        QFETCH(int, col);
        QFETCH(QString, editorName);
        platform::TStringGrid grid;
        grid.resize(500, 200);
        FillGrid(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.grid().setCurrentCell(col, 1);
        grid.edit(grid.adapter().indexOf(col, 1));
        QWidget* editor = grid.findChild<QWidget*>(editorName);
        QVERIFY(editor);
        auto* combo = qobject_cast<QComboBox*>(editor);
        // For a combo cell the text sits in the combo's line edit.
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
        QVERIFY(edit);
        edit->setFocus();
        // Moves the cursor to the end without selecting, so the paste is appended to "nm".
        edit->end(false);
        QApplication::clipboard()->setText(QStringLiteral("\r\n2\r\n"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("nm 2"));
        // commitData makes the delegate store the editor's text, so the cell holds the cleaned "nm
        // 2".
        emit grid.itemDelegate()->commitData(editor);
        QCOMPARE(grid.grid().cell(col, 1), std::string("nm 2"));
    }

    // Ctrl+V on a combo cell with no editor open opens the cell's editor with the paste, as a typed key does.
    void aPasteOnAComboCellOpensItsEditor()
    {
        platform::TStringGrid grid;
        grid.resize(500, 200);
        FillGrid(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.grid().setCurrentCell(2, 1);
        grid.setFocus();
        // No editor is open here; the paste goes to the grid itself, which must open the combo
        // editor with the cleaned text. On failure the message shows the text that was actually
        // there.
        testing_support::PasteByKey(&grid, "\r\n2\r\n");
        auto* combo = grid.findChild<QComboBox*>(QStringLiteral("gridCombo"));
        QVERIFY(combo && combo->isVisible());
        QVERIFY2(combo->lineEdit()->text().endsWith(QStringLiteral(" 2")), qPrintable(combo->lineEdit()->text()));
    }
};

QTEST_MAIN(OneLineInputTest)
#include "one_line_input_qtest.moc"
