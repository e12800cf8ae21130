#pragma once
// The name, location and unit cells of an item's first row: a typed name becomes a free name or, in
// quota-direct mode, the quota or bill item its code names; a name or location typed on a later line
// splits the item there; a new unit joins the list of common units.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

class TQdDbClass;

namespace sheet {

class CellEditors;
class ItemStore;

class NameCells : public SheetPart {
public:
    NameCells(CellEditors& cells, ItemStore& items, EditedItem& edit, const EditorsState& editors, SheetState& state,
            SheetWindowState& window, view::GridModel& grid, ports::Prompts& prompts, SheetView& view,
            SheetDocument& document, TQdDbClass* const& billDb)
        : SheetPart(state), W(window), cells_(cells), items_(items), E(edit), Ed(editors), grid_(grid),
          prompts_(prompts), view_(view), doc_(document), billDb_(billDb)
    {
    }

    void SetItemName(TGGOb* item, const std::string& text);
    // The name editor's pending name: applied, a new item, or a split. False when there was none.
    bool DoCommitNameEditor();
    void GgEdtKeyDown(int key, unsigned shift);
    void GgEdtExit();
    // What the name editor holds, stored as the editor goes: the name of the item whose first row it is on,
    // or a pending name, which makes a new item or splits one (the expression editor then opens on it).
    void StoreNameEditor();
    // What the name and location editors hold on an item's first row, stored before the editors are hidden.
    void StoreShownEditors();
    void BuWeiEdtKeyDown(int key, unsigned shift);
    void BuWeiEdtExit();
    // The unit cell's validation: the item's unit, the combo's list and the stored common units.
    void sgCalcCellValidate(int col, int row, const std::string& value);

private:
    // The item's name and unit, or its location, shown on its first row (told to the sheet's document) before
    // the next editor reads them there.
    void ShowNameCells(TGGOb* item, int row);
    void ShowLocationCell(TGGOb* item);

    SheetWindowState& W; // what the window shows that this part decides
    CellEditors& cells_;
    ItemStore& items_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    TQdDbClass* const& billDb_; // the bill-item library, none until the window gives one
};

} // namespace sheet
