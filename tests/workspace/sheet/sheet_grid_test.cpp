// The item grid without a project: layout, colours, the editors' placement and the navigation keys.
#include "sheet_support.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

#include <climits>

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

using SheetGrid = SheetFixture;

TEST_F(SheetGrid, StartsWithTheSixColumnsAndTheirHeaders)
{
    EXPECT_EQ(grid.colCount(), 6);
    EXPECT_EQ(grid.rowCount(), 1001);
    EXPECT_EQ(grid.rowHeight(0), 22);
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.cell(col, 0), gbk(headers[col]));
    EXPECT_EQ(c->JssLines.size(), 501u);
    EXPECT_EQ(c->MemoLines.size(), 501u);
}

TEST_F(SheetGrid, SetGridAppliesWidthsKeepsTheExpressionColumnWideAndCountsCharsPerLine)
{
    CalcColWidth = 120;
    c->GgEdt.text = "pending";
    c->SetGrid(false);
    EXPECT_EQ(CalcColWidth, 300);
    EXPECT_EQ(grid.colWidth(5), 300);
    EXPECT_EQ(grid.colWidth(2), 284);
    EXPECT_EQ(CharsPerLine, 300 / 7 - 2);
    EXPECT_TRUE(c->GgEdt.text.empty());
}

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

TEST_F(SheetGrid, NameHeaderChangesOnlyInItemListMode)
{
    view::GridModel totals(7, 2);
    c->SetTotalsGrid(&totals);
    IsZtde = true;
    c->SetNameHeaders();
    EXPECT_EQ(grid.cell(2, 0), gbk("定额编号/定额名称"));
    EXPECT_EQ(totals.cell(3, 0), gbk("项目名称"));
    IsZtde = false;
    c->SetNameHeaders();
    EXPECT_EQ(grid.cell(2, 0), gbk("项目名称"));
}

TEST_F(SheetGrid, DraggedColumnSnapsToTheLimitAndBecomesTheGlobalWidth)
{
    c->SetGrid(false);
    grid.setColWidth(5, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20);
    EXPECT_EQ(grid.colWidth(5), 842);
    c->pmHideTreeClick(); // tree hidden: its width is taken off as well
    grid.setColWidth(5, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20 - 180);
    grid.setColWidth(1, 70);
    grid.events().OnEndColumnSize(1);
    EXPECT_EQ(PartColWidth, 70);
}

TEST_F(SheetGrid, HiddenNotesZeroOddRowsAndPaintEverythingInTheExpressionColour)
{
    c->SetGrid(false);
    c->DisMemcbClick(false);
    EXPECT_EQ(grid.tag(), 1);
    for (int row : {1, 3, 5, 999})
        EXPECT_EQ(grid.rowHeight(row), 0) << row;
    EXPECT_EQ(grid.rowHeight(2), JssRowHeight);
    grid.setCellColor(2, 4, QdBkClr);
    TColor brush = 0, font = 0;
    for (auto [col, row] : {std::pair{5, 3}, {2, 4}, {0, 6}}) {
        grid.drawColors(col, row, brush, font);
        EXPECT_EQ(brush, CalcBKClr) << col << "," << row;
    }
    c->DisMemcbClick(true);
    EXPECT_EQ(grid.tag(), 0);
    EXPECT_EQ(grid.rowHeight(3), MemoRowHeight);
    grid.drawColors(5, 3, brush, font);
    EXPECT_EQ(brush, MemoBKClr);
    grid.drawColors(5, 4, brush, font);
    EXPECT_EQ(brush, CalcBKClr);
    grid.drawColors(2, 4, brush, font);
    EXPECT_EQ(brush, QdBkClr); // a bill item's row keeps its colour
}

TEST_F(SheetGrid, AlignmentByColumn)
{
    struct Case {
        int col, row;
        view::Align want;
    } cases[] = {{2, 0, view::Align::Center}, {0, 5, view::Align::Center}, {3, 2, view::Align::Center},
                 {4, 2, view::Align::Right},  {1, 2, view::Align::Left},    {5, 3, view::Align::Left}};
    for (const Case& k : cases)
        EXPECT_EQ(grid.alignment(k.col, k.row), k.want) << k.col << "," << k.row;
}

TEST_F(SheetGrid, UpAndDownStepOverHiddenNoteRows)
{
    c->SetGrid(false);
    c->DisMemcbClick(false);
    grid.setCurrentCell(5, 2);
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

TEST_F(SheetGrid, PlaceEditorPutsTheEditorOnTheCellWithoutRunningTheSelectEvent)
{
    grid.setCell(5, 3, gbk("说明文字"));
    grid.setCell(1, 4, gbk("基础"));
    grid.setCellColor(1, 4, QdBkClr);
    int selects = 0;
    auto select = grid.events().OnSelectCell;
    grid.events().OnSelectCell = [&](int col, int row, bool& ok) {
        ++selects;
        select(col, row, ok);
    };
    c->PlaceEditor(EditorId::Jss, 5, 3);
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(c->JssEdt.visible);
    EXPECT_EQ(c->JssEdt.text, gbk("说明文字"));
    EXPECT_EQ(c->JssEdt.tag, 3);
    EXPECT_EQ(c->EditRow, 3);
    EXPECT_EQ(c->JssEdt.bounds, (sheet::CellRect{500, 60, 99, 19}));
    EXPECT_EQ(c->JssEdt.color, MemoBKClr);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 5);
    EXPECT_FALSE(c->InChange);
    EXPECT_FALSE(c->InScroll);
    EXPECT_TRUE(grid.events().OnRowChanging);
    EXPECT_EQ(fakeView.focused, EditorId::Jss);
    EXPECT_TRUE(c->FocusTimer.enabled);

    c->PlaceEditor(EditorId::BuWei, 1, 4);
    EXPECT_EQ(c->BuWeiEdt.color, QdBkClr);
    EXPECT_EQ(c->BuWeiEdt.text, gbk("基础"));
    grid.setCurrentCell(1, 6); // a row change hides the editors; the select event runs again
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(c->BuWeiEdt.visible);
}

TEST_F(SheetGrid, RowChangeKeepsAPendingNameAndScrollHidesEditorsUnlessTheSheetScrolls)
{
    c->PlaceEditor(EditorId::Gg, 2, 4);
    c->GgEdt.text = gbk("挖土方");
    grid.setCurrentCell(2, 6);
    EXPECT_FALSE(c->GgEdt.visible);
    EXPECT_EQ(c->GgEdt.text, gbk("挖土方"));

    c->PlaceEditor(EditorId::Jss, 5, 6);
    c->JssEdt.text = "1+2";
    c->InScroll = true;
    grid.events().OnTopLeftChanged();
    EXPECT_TRUE(c->JssEdt.visible);
    c->InScroll = false;
    c->KeepEditorsOnScroll = true;
    grid.events().OnTopLeftChanged();
    EXPECT_TRUE(c->JssEdt.visible);
    c->KeepEditorsOnScroll = false;
    grid.events().OnTopLeftChanged();
    EXPECT_FALSE(c->JssEdt.visible);
    EXPECT_TRUE(c->JssEdt.text.empty());
}

TEST_F(SheetGrid, FocusTimerFocusesTheVisibleEditorOnce)
{
    c->PlaceEditor(EditorId::Gg, 2, 2);
    fakeView.focused.reset();
    c->Timer1Timer();
    EXPECT_FALSE(c->FocusTimer.enabled);
    EXPECT_EQ(fakeView.focused, EditorId::Gg);
}

TEST_F(SheetGrid, CtrlStartsBlockModeUnlessTheExpressionEditorIsOpen)
{
    int key = vk::Control;
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_TRUE(c->BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect);
    grid.events().OnKeyUp(key, 0);
    EXPECT_FALSE(c->BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect); // Ctrl's own release keeps the range
    int other = 'A';
    grid.events().OnKeyUp(other, 0);
    EXPECT_FALSE(grid.options().rangeSelect);
    c->PlaceEditor(EditorId::Jss, 5, 2);
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_FALSE(c->BlockMode);
}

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
        EXPECT_EQ(c->AutoSaveTimer.enabled, k.runs) << k.minutes;
        EXPECT_EQ(c->AutoSaveTimer.intervalMs, k.interval) << k.minutes;
        c->FormDeactivate();
        EXPECT_FALSE(c->AutoSaveTimer.enabled);
        c->FormActivate();
        EXPECT_EQ(c->AutoSaveTimer.enabled, k.runs) << k.minutes;
    }
}

TEST_F(SheetGrid, ShowReadsUnitsAndTheCalculationMode)
{
    c->FormShow();
    ASSERT_EQ(c->UnitChoices.size(), 12u);
    EXPECT_EQ(c->UnitChoices[0], "");
    EXPECT_EQ(c->UnitChoices[1], gbk("米"));
    EXPECT_EQ(grid.comboItems().size(), 12u);
    EXPECT_EQ(c->ModeStatusText, gbk("开列项目"));
    EXPECT_EQ(c->EditRow, 1);
}

TEST_F(SheetGrid, MaxInputHidesAndShowsTreeAndQuotaPane)
{
    c->cbMaxInputClick(true);
    EXPECT_FALSE(c->TreeVisible);
    EXPECT_FALSE(c->QuotaPaneVisible);
    c->pmHideTreeClick();
    c->cbMaxInputClick(false);
    EXPECT_TRUE(c->TreeVisible);
    EXPECT_TRUE(c->QuotaPaneVisible);
}

TEST_F(SheetGrid, TreeMenuFollowsTheNodeLevel)
{
    TMyTreeNode* project = tree.AddObject(nullptr, "P", nullptr);
    TMyTreeNode* part = tree.AddChildObject(project, "A", nullptr);
    c->PmState(project);
    EXPECT_FALSE(c->TreeMenu.rename);
    EXPECT_FALSE(c->TreeMenu.deletePart);
    EXPECT_TRUE(c->TreeMenu.addPart);
    EXPECT_FALSE(c->TreeMenu.pastePart);
    EXPECT_TRUE(tree.ReadOnly());
    c->PmState(part);
    EXPECT_TRUE(c->TreeMenu.rename);
    EXPECT_TRUE(c->TreeMenu.insertPart);
    EXPECT_TRUE(c->TreeMenu.copyPart);
    EXPECT_FALSE(tree.ReadOnly());
}

} // namespace
} // namespace sheet_test
