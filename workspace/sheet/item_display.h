#pragma once
// The current part in the grid: its items laid out and their results shown and coloured.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class CellEditors;
class GridInput;
class ItemStore;
class ItemNavigation;

class ItemDisplay : public SheetPart {
public:
    ItemDisplay(CellEditors& cells, GridInput& input, ItemStore& items, ItemNavigation& navigation, EditedItem& edit,
            SheetState& state, SheetContext& context)
        : SheetPart(state, context), cells_(cells), input_(input), items_(items), navigation_(navigation), E(edit)
    {
    }

    // Redisplay of the current part through the item list's DisplayAll.
    void RedisplayPart(bool showProgress);
    // The items half of the page entry: the current part shown and its first item current.
    void ShowItemsPage(bool selectFirst);
    void ShowItemResult(TGGOb* item);
    // Rows in view show their items' current results, never what they held before.
    void RefreshVisibleResults();
    // The expression lines of an item in the colour of its state.
    void ColourItemRows(TGGOb* item);
    // Hides the editors, redisplays the current part, focuses the grid and ends block mode.
    void RefreshItems(bool showProgress);

private:
    CellEditors& cells_;
    GridInput& input_;
    ItemStore& items_;
    ItemNavigation& navigation_;
    EditedItem& E; // the item being edited (the item store's)
};

} // namespace sheet
