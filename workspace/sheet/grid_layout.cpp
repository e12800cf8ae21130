/*
 * Lays out the six-column item grid and keeps it in step with the project's column widths, the
 * grid font and the note-row switch. SetUp writes the headers and design widths; SetGrid then
 * reapplies the global widths, widening the number and unit columns only as far as their fixed
 * texts need, and asks the document to redisplay. Row heights follow RowHeightFor: odd rows are
 * note rows, zero while the grid's tag is 1, and even rows are expression rows. A column the user
 * sizes is clamped, written back to its global width and the project, and the layout is redone.
 */
#include "workspace/sheet/grid_layout.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/sheet_layout.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/model/project_widths.h"
#include "core/view/column_align.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sheet {

void GridLayout::SetUp()
{
    grid_.setColCount(kGridCols);
    grid_.setFixedCols(1);
    grid_.setFixedRows(1);
    grid_.setRowCount(kDesignRows);
    grid_.setDefaultRowHeight(JssRowHeight > 0 ? JssRowHeight : 21);
    grid_.setRowHeight(0, kHeaderRowHeight);
    static const int designWidths[kGridCols] = {38, 63, 284, 40, 81, 350};
    for (int c = 0; c < kGridCols; ++c) {
        grid_.setCell(c, 0, ColumnHeader(c));
        grid_.setColWidth(c, designWidths[c]);
    }
    view::GridOptions& o = grid_.options();
    o.rangeSelect = false;
    o.showSelection = false;
    o.colSizing = true;
    o.rowSizing = true;
    o.tabs = true;
    o.editing = true;
}

void GridLayout::SetGrid(bool)
{
    // The raised width is written into the global itself, so a later store into the project keeps
    // the minimum.
    if (CalcColWidth < kMinCalcColWidth)
        CalcColWidth = kMinCalcColWidth;
    CalcCharsPerLine(view_.charWidthA());
    const int widths[kGridCols] = {NumColWidth, PartColWidth, TypeColWidth, UnitColWidth, SLColWidth, CalcColWidth};
    // The widths given stay the project's; a larger font only widens what would cut its texts.
    for (int c = 0; c < kGridCols; ++c)
        grid_.setColWidth(c, std::max(widths[c], FixedTextWidth(c)));
    cells_.ClearText(EditorId::Gg);
    cells_.HideCellEditors();
    if (S.CurPart)
        doc_.RowsChanged(true);
    doc_.FormatChanged();
}

int GridLayout::FixedTextWidth(int col) const
{
    constexpr int kCellTextPadding = 5;   // the cell's margins either side of its text and its grid line
    constexpr char kWidestNumber[] = "9999"; // item numbers of a part
    // The header text always counts; the number column adds a four-digit number and the unit
    // column every unit choice. Other columns return 0, so std::max in SetGrid keeps the project's
    // width. Example: texts measuring 30 and 42 pixels give 47.
    std::vector<std::string> texts{grid_.cell(col, 0)};
    if (col == calccol::Number)
        texts.emplace_back(kWidestNumber);
    else if (col == calccol::Unit)
        texts.insert(texts.end(), W.UnitChoices.begin(), W.UnitChoices.end());
    else
        return 0;
    int widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, view_.textWidth(text));
    return widest + kCellTextPadding;
}

void GridLayout::SetGridFontSize(const std::string& name)
{
    // Only a name GridFontFor recognises changes the font size and both row heights; the grid is
    // laid out again either way.
    if (const std::optional<GridFontChoice> choice =
            GridFontFor(name, [this](int size) { return view_.fontPixelHeight(size); })) {
        GlobalFont.Size = choice->size;
        JssRowHeight = choice->jssRowHeight;
        MemoRowHeight = choice->memoRowHeight;
    }
    SetGrid(false);
}

void GridLayout::SetNameHeaders()
{
    // The name header follows the calculation mode both ways.
    grid_.setCell(calccol::Name, 0, IsZtde ? ColumnHeader(calccol::Name) : ItemListNameHeader());
    if (totalsGrid_)
        totalsGrid_->setCell(kTotalsNameCol, 0, ItemListNameHeader());
}

void GridLayout::sgCalcEndColumnSize(int col)
{
    const int limit = ColumnWidthLimit(view_.searchPanelWidth(), NumColWidth, W.TreeVisible, view_.treeWidth());
    if (grid_.colWidth(col) > limit)
        grid_.setColWidth(col, limit);
    // Only the column the user sized takes its new width: the others keep the project's, not the width a
    // large font widened them to.
    int* const widths[kGridCols] = {&NumColWidth, &PartColWidth, &TypeColWidth, &UnitColWidth, &SLColWidth, &CalcColWidth};
    // A column index outside the six leaves every global width as it was, though the widths are
    // still stored and the layout redone.
    if (col >= 0 && col < kGridCols)
        *widths[col] = grid_.colWidth(col);
    StoreWidthsInProject();
    SetGrid(false);
}

int GridLayout::RowHeightFor(int row) const
{
    // Note rows are zero high while notes are hidden (tag 1); row 0, the header, is never passed
    // in by this file.
    if (row % 2 == 1)
        return grid_.tag() == 1 ? 0 : MemoRowHeight;
    return JssRowHeight;
}

void GridLayout::ResetRowHeights()
{
    for (int r = 1; r < grid_.rowCount(); ++r)
        grid_.setRowHeight(r, RowHeightFor(r));
}

void GridLayout::DisMemcbClick(bool checked)
{
    W.ShowMemoRows = checked;
    cells_.HideCellEditors();
    {
        view::UpdateScope update(grid_);
        if (checked) {
            grid_.setTag(0);
            if (S.CurPart) {
                // Only note rows and rows now at zero height get their height back, so an
                // expression row the user resized keeps its height; collapsed items are then
                // zeroed again.
                for (int r = 1; r < grid_.rowCount(); ++r)
                    if (r % 2 == 1 || grid_.rowHeight(r) == 0)
                        grid_.setRowHeight(r, RowHeightFor(r));
                HideCollapsedItemRows();
            }
        } else {
            // Tag 1 marks notes hidden, which RowHeightFor and the cell colours read.
            grid_.setTag(1);
            for (int r = 1; r < grid_.rowCount(); r += 2)
                grid_.setRowHeight(r, 0);
        }
    }
    if (!S.CurPart)
        ResetRowHeights();
}

void GridLayout::StoreWidthsInProject()
{
    TAppAttob* att = CurAppList ? CurAppList->GetAttOb() : nullptr;
    if (!att)
        return;
    StoreColumnWidths(*att, view_.pixelsPerInch());
}

void GridLayout::HideCollapsedItemRows()
{
    TGGList* list = S.CurList();
    if (!list)
        return;
    // An item's rows run from its note row BeRow - 1 to BeRow + 2*RowCout - 2; for an item with
    // IsExpand set, all but those first two rows are zeroed. Example: BeRow 4, RowCout 3 hides
    // rows 5 to 8 and keeps 3 and 4.
    for (int i = 0; i < list->Count(); ++i) {
        TGGOb* item = list->GetObject(i);
        if (!item || !item->IsExpand)
            continue;
        for (int r = item->BeRow + 1; r <= item->BeRow + 2 * item->RowCout - 2 && r < grid_.rowCount(); ++r)
            grid_.setRowHeight(r, 0);
    }
}

void GridLayout::sgCalcGetCellColor(int col, int row, TColor& brush, TColor&)
{
    if (grid_.tag() == 1) {
        if (row > 0)
            brush = CalcBKClr;
        return;
    }
    // The header, the number column and cells already coloured QdBkClr keep the brush they were
    // given.
    if (row == 0 || col == calccol::Number || grid_.cellColor(col, row) == QdBkClr)
        return;
    brush = row % 2 == 1 ? MemoBKClr : CalcBKClr;
}

void GridLayout::sgCalcGetAlignment(int col, int row, view::Align& align)
{
    align = view::QuantityColumnAlign({calccol::Number, calccol::Unit, calccol::Quantity}, col, row);
}

} // namespace sheet
