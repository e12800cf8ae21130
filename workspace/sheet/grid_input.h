#pragma once
// The item grid's own events: clicks and Enter open the editor of a cell, a new row or a scroll hides
// the editors, Ctrl starts block selection, and a selected row makes its item current.

#include "workspace/sheet/sheet_part.h"

namespace sheet {

class GridInput : public SheetPart {
public:
    using SheetPart::SheetPart;

    void sgCalcClickCell(int row, int col, int mouseX);
    void sgCalcSelectCell(int col, int row, bool& canSelect);
    void sgCalcKeyPress(char& key);
    void sgCalcKeyDown(int& key, unsigned shift);
    void sgCalcKeyUp(int& key, unsigned shift);
    void sgCalcRowChanging(int oldRow, int newRow, bool& allow);
    void sgCalcTopLeftChanged();

private:
    bool RowIsVisible(int row) const { return grid_.rowHeight(row) >= 2; }
};

} // namespace sheet
