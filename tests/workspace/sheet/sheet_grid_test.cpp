// The item grid without a project: layout, colours, the editors' placement and the navigation keys.
#include "sheet_support.h"

#include "workspace/sheet/sheet_layout.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

#include <climits>

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

using SheetGrid = SheetFixture;

// The fresh fixture grid has 1001 rows: header row 0 at 22 px plus 1000 body rows. The expression
// and note line buffers start with 501 entries each. Headers are compared after gbk conversion
// because the cells hold text in that encoding.
TEST_F(SheetGrid, StartsWithTheSixColumnsAndTheirHeaders)
{
    EXPECT_EQ(grid.colCount(), 6);
    EXPECT_EQ(grid.rowCount(), 1001);
    EXPECT_EQ(grid.rowHeight(0), 22);
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.cell(col, 0), gbk(headers[col]));
    EXPECT_EQ(c->State().JssLines.size(), 501u);
    EXPECT_EQ(c->State().MemoLines.size(), 501u);
}

// SetGrid turns a stored expression width of 120 into 300 and writes it to the column, while the
// name column gets 284. CharsPerLine follows at 7 px a character less two: 300 / 7 is 42 in
// integer division, so 40. Pending text in the Gg editor is dropped by the rebuild.
TEST_F(SheetGrid, SetGridAppliesWidthsKeepsTheExpressionColumnWideAndCountsCharsPerLine)
{
    CalcColWidth = 120;
    c->State().GgEdt.text = "pending";
    c->SetGrid(false);
    EXPECT_EQ(CalcColWidth, 300);
    EXPECT_EQ(grid.colWidth(5), 300);
    EXPECT_EQ(grid.colWidth(2), 284);
    EXPECT_EQ(CharsPerLine, 300 / 7 - 2);
    EXPECT_TRUE(c->State().GgEdt.text.empty());
}

// "12" sets size 12 with heights 27 and 23. An unrecognised name such as "巨" changes nothing, so
// the 27 from the call before survives. "默认" returns to size 9 with heights 21 and 18.
TEST_F(SheetGrid, FontSizeSetsRowHeightsOrLeavesThemForUnknownNames)
{
    c->SetGridFontSize("12");
    EXPECT_EQ(GlobalFont.Size, 12);
    EXPECT_EQ(JssRowHeight, 27);
    EXPECT_EQ(MemoRowHeight, 23);
    c->SetGridFontSize(gbk("巨"));
    EXPECT_EQ(JssRowHeight, 27);
    c->SetGridFontSize(gbk("默认"));
    EXPECT_EQ(GlobalFont.Size, 9);
    EXPECT_EQ(JssRowHeight, 21);
    EXPECT_EQ(MemoRowHeight, 18);
}

// While IsZtde is set, only the totals grid's name header becomes "项目名称" and the item grid keeps
// its default header. Clearing IsZtde gives the item grid that header too. The totals grid must be
// attached first so SetNameHeaders has it to write to.
TEST_F(SheetGrid, NameHeaderChangesOnlyInItemListMode)
{
    view::GridModel totals(7, 2);
    c->SetTotalsGrid(&totals);
    IsZtde = true;
    c->SetNameHeaders();
    EXPECT_EQ(grid.cell(calccol::Name, 0), gbk("定额编号/定额名称"));
    EXPECT_EQ(totals.cell(sheet::kTotalsNameCol, 0), gbk("项目名称"));
    IsZtde = false;
    c->SetNameHeaders();
    EXPECT_EQ(grid.cell(calccol::Name, 0), gbk("项目名称"));
}

// OnEndColumnSize clamps an oversized 2000 px drag, and the clamped value becomes CalcColWidth:
// 900 − 38 − 20 = 842. After pmHideTreeClick the same drag clamps 180 px lower, to 662. A location
// column dragged to 70 px is within range and reaches PartColWidth unchanged.
TEST_F(SheetGrid, DraggedColumnSnapsToTheLimitAndBecomesTheGlobalWidth)
{
    c->SetGrid(false);
    grid.setColWidth(calccol::Expression, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20);
    EXPECT_EQ(grid.colWidth(5), 842);
    c->pmHideTreeClick(); // tree hidden: its width is taken off as well
    grid.setColWidth(calccol::Expression, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20 - 180);
    grid.setColWidth(calccol::Location, 70);
    grid.events().OnEndColumnSize(1);
    EXPECT_EQ(PartColWidth, 70);
}

// Turning notes off sets the grid tag to 1 and zeroes every sampled odd row down to 999, while
// even expression rows keep JssRowHeight. In this mode each sampled cell paints CalcBKClr, even
// the one coloured QdBkClr. Turning notes on restores the tag, the note heights and the per-cell
// colouring.
TEST_F(SheetGrid, HiddenNotesZeroOddRowsAndPaintEverythingInTheExpressionColour)
{
    c->SetGrid(false);
    c->DisMemcbClick(false);
    EXPECT_EQ(grid.tag(), 1);
    for (int row : {1, 3, 5, 999})
        EXPECT_EQ(grid.rowHeight(row), 0) << row;
    EXPECT_EQ(grid.rowHeight(2), JssRowHeight);
    grid.setCellColor(calccol::Name, 4, QdBkClr);
    TColor brush = 0, font = 0;
    for (auto [col, row] : {std::pair{5, 3}, {2, 4}, {0, 6}}) {
        grid.drawColors(col, row, brush, font);
        EXPECT_EQ(brush, CalcBKClr) << col << "," << row;
    }
    c->DisMemcbClick(true);
    EXPECT_EQ(grid.tag(), 0);
    EXPECT_EQ(grid.rowHeight(3), MemoRowHeight);
    // With notes shown the expression column alternates by row: odd row 3 paints MemoBKClr and
    // even row 4 paints CalcBKClr.
    grid.drawColors(calccol::Expression, 3, brush, font);
    EXPECT_EQ(brush, MemoBKClr);
    grid.drawColors(calccol::Expression, 4, brush, font);
    EXPECT_EQ(brush, CalcBKClr);
    grid.drawColors(calccol::Name, 4, brush, font);
    EXPECT_EQ(brush, QdBkClr); // a bill item's row keeps its colour
}

// Header cells, the number and the unit are centred. The quantity is right-aligned. Location and
// expression text are left-aligned.
TEST_F(SheetGrid, AlignmentByColumn)
{
    struct Case {
        int col, row;
        view::Align want;
    } cases[] = {{calccol::Name, 0, view::Align::Center},     {calccol::Number, 5, view::Align::Center},
                 {calccol::Unit, 2, view::Align::Center},     {calccol::Quantity, 2, view::Align::Right},
                 {calccol::Location, 2, view::Align::Left},   {calccol::Expression, 3, view::Align::Left}};
    for (const Case& k : cases)
        EXPECT_EQ(grid.alignment(k.col, k.row), k.want) << k.col << "," << k.row;
}

// Note rows have zero height here, so each Down from row 2 lands two rows on (4, then 6) and each
// Up goes two rows back. Up from row 2 stays put, since row 1 is a note and row 0 the header.
TEST_F(SheetGrid, UpAndDownStepOverHiddenNoteRows)
{
    c->SetGrid(false);
    c->DisMemcbClick(false);
    grid.setCurrentCell(calccol::Expression, 2);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 4);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 6);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 4);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 2);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 2);
}

// OnSelectCell is wrapped so its calls can be counted while still forwarding to the controller's
// handler. PlaceEditor moves the grid to column 5, row 3 without firing it, leaves the InChange
// and InScroll guards false and keeps OnRowChanging attached. The editor copies the cell text,
// records the row in its tag and in EditRow, and takes MemoBKClr because row 3 is a note row.
TEST_F(SheetGrid, PlaceEditorPutsTheEditorOnTheCellWithoutRunningTheSelectEvent)
{
    grid.setCell(calccol::Expression, 3, gbk("说明文字"));
    grid.setCell(calccol::Location, 4, gbk("基础"));
    grid.setCellColor(calccol::Location, 4, QdBkClr);
    int selects = 0;
    auto select = grid.events().OnSelectCell;
    grid.events().OnSelectCell = [&](int col, int row, bool& ok) {
        ++selects;
        select(col, row, ok);
    };
    c->PlaceEditor(EditorId::Jss, calccol::Expression, 3);
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(c->State().JssEdt.visible);
    EXPECT_EQ(c->State().JssEdt.text, gbk("说明文字"));
    EXPECT_EQ(c->State().JssEdt.tag, 3);
    EXPECT_EQ(c->State().EditRow, 3);
    EXPECT_EQ(c->State().JssEdt.bounds, (sheet::CellRect{500, 60, 99, 19}));
    EXPECT_EQ(c->State().JssEdt.color, MemoBKClr);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 5);
    EXPECT_FALSE(c->State().InChange);
    EXPECT_FALSE(c->State().InScroll);
    EXPECT_TRUE(grid.events().OnRowChanging);
    EXPECT_EQ(fakeView.focused, EditorId::Jss);
    // Focus is given at once, and the focus timer is armed as well so a later tick can give it
    // again.
    EXPECT_TRUE(c->State().FocusTimer.enabled);

    // The location editor takes its colour from the cell, so a row coloured QdBkClr keeps that
    // colour while being edited.
    c->PlaceEditor(EditorId::BuWei, calccol::Location, 4);
    EXPECT_EQ(c->State().BuWeiEdt.color, QdBkClr);
    EXPECT_EQ(c->State().BuWeiEdt.text, gbk("基础"));
    grid.setCurrentCell(calccol::Location, 6); // a row change hides the editors; the select event runs again
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(c->State().BuWeiEdt.visible);
}

// Moving off the row hides the Gg editor but keeps the typed name in it. OnTopLeftChanged leaves
// the expression editor up while either InScroll or KeepEditorsOnScroll is set. With both clear it
// hides the editor and discards the typed "1+2".
TEST_F(SheetGrid, RowChangeKeepsAPendingNameAndScrollHidesEditorsUnlessTheSheetScrolls)
{
    c->PlaceEditor(EditorId::Gg, calccol::Name, 4);
    c->State().GgEdt.text = gbk("挖土方");
    grid.setCurrentCell(calccol::Name, 6);
    EXPECT_FALSE(c->State().GgEdt.visible);
    EXPECT_EQ(c->State().GgEdt.text, gbk("挖土方"));

    c->PlaceEditor(EditorId::Jss, calccol::Expression, 6);
    c->State().JssEdt.text = "1+2";
    c->State().InScroll = true;
    grid.events().OnTopLeftChanged();
    EXPECT_TRUE(c->State().JssEdt.visible);
    c->State().InScroll = false;
    c->State().KeepEditorsOnScroll = true;
    grid.events().OnTopLeftChanged();
    EXPECT_TRUE(c->State().JssEdt.visible);
    c->State().KeepEditorsOnScroll = false;
    grid.events().OnTopLeftChanged();
    EXPECT_FALSE(c->State().JssEdt.visible);
    EXPECT_TRUE(c->State().JssEdt.text.empty());
}

// focused is cleared after PlaceEditor, so the assertion shows the tick itself moved focus. The
// tick also disables the timer, so it does not fire again.
TEST_F(SheetGrid, FocusTimerFocusesTheVisibleEditorOnce)
{
    c->PlaceEditor(EditorId::Gg, calccol::Name, 2);
    fakeView.focused.reset();
    c->Timer1Timer();
    EXPECT_FALSE(c->State().FocusTimer.enabled);
    EXPECT_EQ(fakeView.focused, EditorId::Gg);
}

// Ctrl down enters block mode and turns on range selection. Ctrl's own release leaves block mode
// but keeps the range, and another key's release, here 'A', turns range selection off. While the
// expression editor is open, Ctrl leaves block mode off.
TEST_F(SheetGrid, CtrlStartsBlockModeUnlessTheExpressionEditorIsOpen)
{
    int key = vk::Control;
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_TRUE(c->State().BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect);
    grid.events().OnKeyUp(key, 0);
    EXPECT_FALSE(c->State().BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect); // Ctrl's own release keeps the range
    int other = 'A';
    grid.events().OnKeyUp(other, 0);
    EXPECT_FALSE(grid.options().rangeSelect);
    c->PlaceEditor(EditorId::Jss, calccol::Expression, 2);
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_FALSE(c->State().BlockMode);
}

// The cases run in order on one controller, so an out-of-range value keeps the interval from
// before it: 0 keeps the starting 5000 ms, and 121 and INT_MAX keep 120 minutes' 7200000 ms with
// the timer off. In range the interval is 60000 ms a minute. Deactivation stops the timer in every
// case, and activation restarts it only for 1 to 120 minutes.
TEST_F(SheetGrid, AutoSaveTimerRunsOnlyForOneToHundredTwentyMinutes)
{
    struct Case {
        int minutes;
        bool runs;
        int interval;
    } cases[] = {{0, false, 5000}, {1, true, 60000}, {120, true, 7200000}, {121, false, 7200000}, {INT_MAX, false, 7200000}};
    for (const Case& k : cases) {
        AutoSaveTime = k.minutes;
        c->SetAutoSaveTime();
        EXPECT_EQ(c->State().AutoSaveTimer.enabled, k.runs) << k.minutes;
        EXPECT_EQ(c->State().AutoSaveTimer.intervalMs, k.interval) << k.minutes;
        c->FormDeactivate();
        EXPECT_FALSE(c->State().AutoSaveTimer.enabled);
        c->FormActivate();
        EXPECT_EQ(c->State().AutoSaveTimer.enabled, k.runs) << k.minutes;
    }
}

// FormShow loads twelve unit choices, the first empty and the second "米", and mirrors them into
// the grid's combo list. It also sets the mode status text and puts the edit row at 1, the first
// note row.
TEST_F(SheetGrid, ShowReadsUnitsAndTheCalculationMode)
{
    c->FormShow();
    ASSERT_EQ(c->State().UnitChoices.size(), 12u);
    EXPECT_EQ(c->State().UnitChoices[0], "");
    EXPECT_EQ(c->State().UnitChoices[1], gbk("米"));
    EXPECT_EQ(grid.comboItems().size(), 12u);
    EXPECT_EQ(c->State().ModeStatusText, gbk("开列项目"));
    EXPECT_EQ(c->State().EditRow, 1);
}

// Maximising the input hides both the tree and the quota pane. A pmHideTreeClick made while
// maximised does not stop the tree coming back when maximising is undone.
TEST_F(SheetGrid, MaxInputHidesAndShowsTreeAndQuotaPane)
{
    c->cbMaxInputClick(true);
    EXPECT_FALSE(c->State().TreeVisible);
    EXPECT_FALSE(c->State().QuotaPaneVisible);
    c->pmHideTreeClick();
    c->cbMaxInputClick(false);
    EXPECT_TRUE(c->State().TreeVisible);
    EXPECT_TRUE(c->State().QuotaPaneVisible);
}

// PmState follows the node's level. The project root allows adding a part but not renaming,
// deleting or pasting, and it makes the tree read-only. A part node allows renaming, inserting and
// copying, and it makes the tree editable.
TEST_F(SheetGrid, TreeMenuFollowsTheNodeLevel)
{
    TMyTreeNode* project = tree.AddObject(nullptr, "P", nullptr);
    TMyTreeNode* part = tree.AddChildObject(project, "A", nullptr);
    c->PmState(project);
    EXPECT_FALSE(c->State().TreeMenu.rename);
    EXPECT_FALSE(c->State().TreeMenu.deletePart);
    EXPECT_TRUE(c->State().TreeMenu.addPart);
    EXPECT_FALSE(c->State().TreeMenu.pastePart);
    EXPECT_TRUE(tree.ReadOnly());
    c->PmState(part);
    EXPECT_TRUE(c->State().TreeMenu.rename);
    EXPECT_TRUE(c->State().TreeMenu.insertPart);
    EXPECT_TRUE(c->State().TreeMenu.copyPart);
    EXPECT_FALSE(tree.ReadOnly());
}

} // namespace
} // namespace sheet_test
