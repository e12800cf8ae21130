#pragma once
// The name, location and unit cells of an item's first row: a typed name becomes a free name or, in
// quota-direct mode, the quota or bill item its code names; a name or location typed on a later line
// splits the item there; a new unit joins the list of common units.

#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class NameCells : public SheetPart {
public:
    NameCells(TSheetController& sheet, SheetState& state, SheetWindowState& window, SheetContext& context)
        : SheetPart(sheet, state, context), W(window)
    {
    }

    void SetItemName(TGGOb* item, const std::string& text);
    // The name editor's pending name: applied, a new item, or a split. False when there was none.
    bool DoCommitNameEditor();
    void GgEdtKeyDown(int key, unsigned shift);
    void GgEdtExit();
    void BuWeiEdtKeyDown(int key, unsigned shift);
    void BuWeiEdtExit();
    // The unit cell's validation: the item's unit, the combo's list and the stored common units.
    void sgCalcCellValidate(int col, int row, const std::string& value);

private:
    SheetWindowState& W; // what the window shows that this part decides
};

} // namespace sheet
