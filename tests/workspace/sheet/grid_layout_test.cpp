// The item grid's layout: columns and headers, widths, font sizes and row heights, hidden note rows,
// colours and alignment.
#include "project_sheet.h"

#include "workspace/sheet/sheet_layout.h"

#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;

namespace sheet_test {
namespace {

// A fresh grid has 6 columns and 1001 rows, where row 0 is the header row with height 22. The
// headers follow the column order: number, location, name, unit, quantity, expression.
TEST_F(SheetGrid, StartsWithTheSixColumnsAndTheirHeaders)
{
    EXPECT_EQ(grid.colCount(), 6);
    EXPECT_EQ(grid.rowCount(), 1001);
    EXPECT_EQ(grid.rowHeight(0), 22);
    const char* headers[] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.cell(col, 0), gbk(headers[col]));
}

TEST_F(SheetGrid, SetGridAppliesWidthsKeepsTheExpressionColumnWideAndCountsCharsPerLine)
{
    // The expression width starts at 120 and comes back from SetGrid as 300. CharsPerLine is then
    // 300 / 7 - 2 = 42 - 2 = 40 at the 7-pixel character width.
    CalcColWidth = 120;
    // SetGrid also clears text still pending in the name editor.
    c->Cells().ShowText(sheet::EditorId::Gg, "pending");
    c->Layout().SetGrid(false);
    EXPECT_EQ(CalcColWidth, 300);
    EXPECT_EQ(grid.colWidth(5), 300);
    EXPECT_EQ(grid.colWidth(2), 284);
    EXPECT_EQ(CharsPerLine, 300 / 7 - 2);
    EXPECT_TRUE(c->Cells().Editors().GgEdt.text().empty());
}

// Each shown width is the larger of the project's width and the column's widest text plus 5. The
// number column holds 4 characters and the unit column 6 bytes. At 7 pixels: the number column is
// max(38, 33) = 38 and the unit column max(40, 47) = 47. At 12 pixels: 53 and 77. At 3 pixels: 17
// and 23 fall below 38 and 40, so the project widths are shown.
TEST_F(SheetGrid, NumberAndUnitColumnsNeverCutTheirTextsInALargeFont)
{
    c->Lifecycle().FormShow(); // the common units, 立方米 the widest (6 bytes)
    struct Case {
        int charWidth;
        int number, unit; // shown widths
    } cases[] = {{7, 38, 6 * 7 + 5}, {12, 4 * 12 + 5, 6 * 12 + 5}, {3, 38, 40}};
    for (const Case& k : cases) {
        fakeView.charWidth = k.charWidth;
        c->Layout().SetGrid(false);
        EXPECT_EQ(grid.colWidth(calccol::Number), k.number) << k.charWidth;
        EXPECT_EQ(grid.colWidth(calccol::Unit), k.unit) << k.charWidth;
        EXPECT_EQ(grid.colWidth(calccol::Name), 284) << "a column of free text keeps its width";
        EXPECT_EQ(NumColWidth, 38) << "the project's widths stay";
        EXPECT_EQ(UnitColWidth, 40);
    }
    // Sizing another column in the large font does not make the widened ones the project's.
    fakeView.charWidth = 12;
    // The grid is laid out at 12 pixels per character, with the unit column shown 77 wide.
    // Dragging only the location column stores 70 in PartColWidth, while NumColWidth and
    // UnitColWidth keep 38 and 40.
    c->Layout().SetGrid(false);
    grid.setColWidth(calccol::Location, 70);
    grid.events().OnEndColumnSize(calccol::Location);
    EXPECT_EQ(PartColWidth, 70);
    EXPECT_EQ(UnitColWidth, 40);
    EXPECT_EQ(NumColWidth, 38);
    EXPECT_EQ(grid.colWidth(calccol::Unit), 6 * 12 + 5);
}

TEST_F(SheetGrid, FontSizeSetsRowHeightsOrLeavesThemForUnknownNames)
{
    // A numeric name sets the font size directly: 12 gives expression rows of 27 and note rows of
    // 23.
    c->Layout().SetGridFontSize("12");
    EXPECT_EQ(GlobalFont.Size, 12);
    EXPECT_EQ(JssRowHeight, 27);
    EXPECT_EQ(MemoRowHeight, 23);
    // A name that is not known leaves the row heights as they were.
    c->Layout().SetGridFontSize(gbk("巨"));
    EXPECT_EQ(JssRowHeight, 27);
    // This named size sets the font back to 9, with rows of 21 and 18.
    c->Layout().SetGridFontSize(gbk("默认"));
    EXPECT_EQ(GlobalFont.Size, 9);
    EXPECT_EQ(JssRowHeight, 21);
    EXPECT_EQ(MemoRowHeight, 18);
}

TEST_F(SheetGrid, NameHeaderFollowsTheCalculationModeBothWays)
{
    // A 7 by 2 totals grid is attached so the test can check its name column header as well.
    view::GridModel totals(7, 2);
    c->SetTotalsGrid(&totals);
    // With IsZtde true, the item grid shows the code/name title and the totals grid keeps the
    // item-name title. Setting it false switches the item grid to the item-name title too, and
    // setting it true again brings the first title back.
    IsZtde = true;
    c->Layout().SetNameHeaders();
    EXPECT_EQ(grid.cell(calccol::Name, 0), gbk("定额编号/定额名称"));
    EXPECT_EQ(totals.cell(sheet::kTotalsNameCol, 0), gbk("项目名称"));
    IsZtde = false;
    c->Layout().SetNameHeaders();
    EXPECT_EQ(grid.cell(calccol::Name, 0), gbk("项目名称"));
    IsZtde = true;
    c->Layout().SetNameHeaders();
    EXPECT_EQ(grid.cell(calccol::Name, 0), gbk("定额编号/定额名称"));
}

TEST_F(SheetGrid, DraggedColumnSnapsToTheLimitAndBecomesTheGlobalWidth)
{
    c->Layout().SetGrid(false);
    // Dragging the expression column to 2000 pixels snaps it to 900 - 38 - 20 = 842. That value
    // becomes CalcColWidth as well as the column's width.
    grid.setColWidth(calccol::Expression, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20);
    EXPECT_EQ(grid.colWidth(5), 842);
    // Once the tree is hidden, the same drag snaps 180 pixels lower, to 662.
    c->Parts().pmHideTreeClick(); // tree hidden: its width is taken off as well
    grid.setColWidth(calccol::Expression, 2000);
    grid.events().OnEndColumnSize(5);
    EXPECT_EQ(CalcColWidth, 900 - 38 - 20 - 180);
    // The location column is not limited here: its dragged width of 70 goes to PartColWidth
    // unchanged.
    grid.setColWidth(calccol::Location, 70);
    grid.events().OnEndColumnSize(1);
    EXPECT_EQ(PartColWidth, 70);
}

TEST_F(SheetGrid, HiddenNotesZeroOddRowsAndPaintEverythingInTheExpressionColour)
{
    c->Layout().SetGrid(false);
    c->Layout().DisMemcbClick(false);
    // When notes are hidden, the grid's tag is 1. Every odd row, down to row 999, has a height of
    // 0, while expression rows keep JssRowHeight.
    EXPECT_EQ(grid.tag(), 1);
    for (int row : {1, 3, 5, 999})
        EXPECT_EQ(grid.rowHeight(row), 0) << row;
    EXPECT_EQ(grid.rowHeight(2), JssRowHeight);
    // Row 4's name cell gets the bill-item colour, yet while notes are hidden every cell, this one
    // included, is painted in CalcBKClr.
    grid.setCellColor(calccol::Name, 4, QdBkClr);
    TColor brush = 0, font = 0;
    for (auto [col, row] : {std::pair{5, 3}, {2, 4}, {0, 6}}) {
        grid.drawColors(col, row, brush, font);
        EXPECT_EQ(brush, CalcBKClr) << col << "," << row;
    }
    // Showing the notes sets the tag to 0 and gives note rows MemoRowHeight with MemoBKClr.
    // Expression rows are painted in CalcBKClr and the bill-item cell in its own colour.
    c->Layout().DisMemcbClick(true);
    EXPECT_EQ(grid.tag(), 0);
    EXPECT_EQ(grid.rowHeight(3), MemoRowHeight);
    grid.drawColors(calccol::Expression, 3, brush, font);
    EXPECT_EQ(brush, MemoBKClr);
    grid.drawColors(calccol::Expression, 4, brush, font);
    EXPECT_EQ(brush, CalcBKClr);
    grid.drawColors(calccol::Name, 4, brush, font);
    EXPECT_EQ(brush, QdBkClr); // a bill item's row keeps its colour
}

TEST_F(SheetGrid, AlignmentByColumn)
{
    // The header is centred. Number and unit are centred, quantity is right-aligned, and location
    // and expression are left-aligned.
    struct Case {
        int col, row;
        view::Align want;
    } cases[] = {{calccol::Name, 0, view::Align::Center},     {calccol::Number, 5, view::Align::Center},
                 {calccol::Unit, 2, view::Align::Center},     {calccol::Quantity, 2, view::Align::Right},
                 {calccol::Location, 2, view::Align::Left},   {calccol::Expression, 3, view::Align::Left}};
    for (const Case& k : cases)
        EXPECT_EQ(grid.alignment(k.col, k.row), k.want) << k.col << "," << k.row;
}

TEST_F(SheetItems, HiddenNotesAndCollapsedItemsKeepOnlyTheirFirstRows)
{
    TwoParts();
    SelectNode(1);
    TGGOb* second = project.GetObject(0)->GetGgList()->GetObject(1);
    second->IsExpand = true;
    // With notes hidden, the expanded second item behaves like any other: its note row 3 is hidden
    // and its row 6 is shown.
    c->Layout().DisMemcbClick(false);
    EXPECT_EQ(grid.rowHeight(3), 0);
    EXPECT_EQ(grid.rowHeight(6), JssRowHeight);
    // With notes shown, the second item keeps its first note row 3 and expression row 4, drops
    // rows 5 and 6, and the next item's note row 7 is shown again.
    c->Layout().DisMemcbClick(true);
    EXPECT_EQ(grid.rowHeight(3), MemoRowHeight);
    EXPECT_EQ(grid.rowHeight(4), JssRowHeight);
    EXPECT_EQ(grid.rowHeight(5), 0); // rows BeRow + 1 .. BeRow + 2 x RowCout - 2
    EXPECT_EQ(grid.rowHeight(6), 0);
    EXPECT_EQ(grid.rowHeight(7), MemoRowHeight);

    // After the flag is cleared, showing and then hiding the notes brings rows 5 and 6 back. Down
    // therefore goes 2, 4, 6, 8, and row 8 belongs to the third item.
    second->IsExpand = false;
    c->Layout().DisMemcbClick(true); // shows the collapsed rows again
    c->Layout().DisMemcbClick(false);
    grid.setCurrentCell(calccol::Expression, 2);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(c->Edited().Item(), second);
    GridKey(vk::Down);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 8);
    EXPECT_EQ(c->Edited().Item(), project.GetObject(0)->GetGgList()->GetObject(2));
}

TEST_F(SheetItems, ColumnWidthsReachTheProjectInCentimetres)
{
    TwoParts();
    // The dragged 378 pixels are stored in centimetres at 96 dpi: 378 × 2.54 / 96 = 10.00125.
    grid.setColWidth(calccol::Expression, 378);
    grid.events().OnEndColumnSize(5);
    const TAppAttob* att = project.GetAttOb();
    EXPECT_DOUBLE_EQ(att->JSK, 378 * 2.54 / 96);
    // The other columns keep their default pixel widths (38, 63, 284, 40 and 81), each converted
    // to centimetres with PixelsToCm.
    EXPECT_DOUBLE_EQ(att->XHK, PixelsToCm(38, 96));
    EXPECT_DOUBLE_EQ(att->BWK, PixelsToCm(63, 96));
    EXPECT_DOUBLE_EQ(att->GGK, PixelsToCm(284, 96));
    EXPECT_DOUBLE_EQ(att->DWK, PixelsToCm(40, 96));
    EXPECT_DOUBLE_EQ(att->SLK, PixelsToCm(81, 96));
}

} // namespace
} // namespace sheet_test
