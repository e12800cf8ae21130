#pragma once
// The positioning combo "项目定位：" and its fuzzy search: the combo lists the current part's items as
// n + "－" + name; a search selects the next entry holding the search text and puts the expression editor
// on that item, so that searching again walks through every match and after the last starts over.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <string>
#include <vector>

namespace sheet {

class CellEditors;
class ItemStore;

class ItemSearch : public SheetPart {
public:
    ItemSearch(CellEditors& cells, ItemStore& items, EditedItem& edit, SheetState& state, view::GridModel& grid,
            SheetView& view, SheetDocument& document)
        : SheetPart(state), cells_(cells), items_(items), E(edit), grid_(grid), view_(view), doc_(document)
    {
    }

    // The combo's entries for the current part's items, in their order.
    std::vector<std::string> Entries() const;
    // The combo got the focus: its text emptied and its list made anew from the current part.
    void SearchCobEnter();
    // The user changed the combo's text (typed, or chose an entry): the next search takes the text anew
    // and starts at the first entry.
    void SearchCobChange(const std::string& text);
    // The fuzzy search. True when an entry was found; a search that finds nothing starts over next time.
    // The expression editor goes onto the found item, but the keyboard focus stays where the search was
    // started (the combo, typically), so that the next F3 or Enter there walks on to the next match.
    bool QryAcionExecute();
    // The totals page's jump: the list made anew, the text put into the combo, the search run from the top;
    // the focus goes into the expression editor on the found item.
    bool SearchFor(const std::string& text);
    // Another part is shown: the search forgets its text, the combo its list and text, and the next search
    // starts anew.
    void ForgetSearch();

private:
    bool Search(bool focusEditor);
    void GoToItem(int index, bool focusEditor);

    CellEditors& cells_;
    ItemStore& items_;
    EditedItem& E; // the item being edited (the item store's)
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
};

} // namespace sheet
