#pragma once
// Moving between items by number: the next or previous item's expression editor, or past the last item the
// name editor on the row below it.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class CellEditors;
class ItemStore;

class ItemNavigation : public SheetPart {
public:
    ItemNavigation(CellEditors& cells, ItemStore& items, EditedItem& edit, SheetState& state, view::GridModel& grid,
            SheetView& view, SheetDocument& document)
        : SheetPart(state), cells_(cells), items_(items), E(edit), grid_(grid), view_(view), doc_(document)
    {
    }

    // The item after the current one: its expression editor; after the last item the name editor on the
    // row below it. False when there was no next item.
    bool PosNextGG();
    // The item before the current one: its expression editor. False on the first item or without one.
    bool PosPreGG();
    bool PosByNo(int no);
    // The two moves as commands.
    void pmNextGGClick() { PosNextGG(); }
    void pmPreGGClick() { PosPreGG(); }
    int GetCurNo() const;
    void GotoPGGjssRow();
    // The items half of the page entry: the current part shown and, with selectFirst, its first item current
    // with the name editor on its name.
    void ShowItemsPage(bool selectFirst);

private:
    CellEditors& cells_;
    ItemStore& items_;
    EditedItem& E; // the item being edited (the item store's)
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
};

} // namespace sheet
