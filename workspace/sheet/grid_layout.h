#pragma once
// The item grid's layout: its columns and widths, the font size and row heights, the name header of the
// calculation mode, the hidden note rows, and the colours and alignment its cells are painted with.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class CellEditors;

class GridLayout : public SheetPart {
public:
    GridLayout(CellEditors& cells, const EditorsState& editors, SheetState& state, SheetWindowState& window,
            view::GridModel& grid, SheetView& view, SheetDocument& document, view::GridModel* const& totalsGrid)
        : SheetPart(state), W(window), cells_(cells), Ed(editors), grid_(grid), view_(view), doc_(document),
          totalsGrid_(totalsGrid)
    {
    }

    // The six columns with their headers and design widths, one fixed row and column.
    void SetUp();
    void SetGrid(bool firstLayout = false);
    void SetGridFontSize(const std::string& name);
    void SetNameHeaders();
    void sgCalcEndColumnSize(int col);
    void DisMemcbClick(bool checked);
    void ResetRowHeights();
    void sgCalcGetCellColor(int col, int row, TColor& brush, TColor& font);
    void sgCalcGetAlignment(int col, int row, view::Align& align);

private:
    int RowHeightFor(int row) const;
    // The least width of a column of short fixed texts (the number and unit columns) in the grid's font.
    int FixedTextWidth(int col) const;
    void StoreWidthsInProject();
    void HideCollapsedItemRows();
    SheetWindowState& W; // what the window shows that this part decides
    CellEditors& cells_;
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    view::GridModel* const& totalsGrid_; // the totals grid, none until the window gives one
};

} // namespace sheet
