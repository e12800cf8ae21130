#pragma once
// The item grid's own events: clicks and Enter open the editor of a cell, a new row or a scroll hides
// the editors, Ctrl starts block selection, and a selected row makes its item current.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/item_edit.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class CellEditors;
class ItemStore;
class ItemDisplay;
class NameCells;
class PartCommands;

class GridInput : public SheetPart {
public:
    GridInput(CellEditors& cells, ItemStore& items, ItemDisplay& display, NameCells& names, PartCommands& partCmds,
            ItemEdit& edit, EditorsState& editors, SheetState& state, SheetContext& context)
        : SheetPart(state, context), cells_(cells), items_(items), display_(display), names_(names),
          partCmds_(partCmds), E(edit), Ed(editors)
    {
    }

    void sgCalcClickCell(int row, int col, int mouseX);
    void sgCalcSelectCell(int col, int row, bool& canSelect);
    void sgCalcKeyPress(char& key);
    void sgCalcKeyDown(int& key, unsigned shift);
    void sgCalcKeyUp(int& key, unsigned shift);
    void sgCalcRowChanging(int oldRow, int newRow, bool& allow);
    void sgCalcTopLeftChanged();

private:
    bool RowIsVisible(int row) const { return grid_.rowHeight(row) >= 2; }
    CellEditors& cells_;
    ItemStore& items_;
    ItemDisplay& display_;
    NameCells& names_;
    PartCommands& partCmds_;
    ItemEdit& E; // the item being edited (the item store's)
    EditorsState& Ed; // the in-place editors (the cell editors')
};

} // namespace sheet
