/*
 * Drives the item-positioning combo: its entries come from the current part's list, and its text,
 * entries, selection and start position live in the shared search-box state. A search scans the
 * entries for the saved search text and moves the edit to the matching item. Entering the combo
 * refills its list, a text change resets the start, and each match makes the next search begin
 * after it.
 */
#include "workspace/sheet/item_search.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_text.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

namespace sheet {

std::vector<std::string> ItemSearch::Entries() const
{
    std::vector<std::string> out;
    const TGGList* list = S.CurList();
    if (!S.CurPart || !list)
        return out;
    const std::string dash = cp936::gbk("－");
    for (int k = 0; k < list->Count(); ++k) {
        const TGGOb* item = list->GetObject(k);
        // E.g. the third item named X gives 3, the dash, then X; a missing item gives the number
        // and dash alone.
        out.push_back(std::to_string(k + 1) + dash + (item ? item->Mc : std::string()));
    }
    return out;
}

void ItemSearch::SearchCobEnter()
{
    if (!S.CurPart)
        return;
    SearchBoxState& box = S.SearchBox.Own();
    box.text.clear();
    box.entries = Entries();
    box.selected = -1;
}

void ItemSearch::SearchCobChange(const std::string& text)
{
    SearchBoxState& box = S.SearchBox.Own();
    box.text = text;
    box.source = SearchTextSource::FromBox;
    box.start = SearchStart::FirstEntry;
}

bool ItemSearch::QryAcionExecute() { return Search(false); }

bool ItemSearch::Search(bool focusEditor)
{
    SearchBoxState& box = S.SearchBox.Own();
    if (Trim(box.text).empty())
        return false;
    // Text from the box becomes the saved search text only when a search runs; later searches
    // reuse it.
    if (box.source == SearchTextSource::FromBox) {
        box.source = SearchTextSource::Saved;
        S.SearchText = box.text;
    }
    // The first search after a change starts at entry 0 and makes later ones start after the
    // selected entry: a match at entry 4 makes the next search begin at 5.
    int from = 0;
    if (box.start == SearchStart::AfterSelected)
        from = box.selected + 1;
    else
        box.start = SearchStart::AfterSelected;
    // The list may be older than the part's items: an entry whose position the part no longer has is no match.
    const TGGList* list = S.CurList();
    const int items = S.CurPart && list ? list->Count() : 0;
    for (int k = from < 0 ? 0 : from; k < static_cast<int>(box.entries.size()); ++k) {
        if (k >= items || FindSubText(box.entries[k], S.SearchText.value()) == std::string::npos)
            continue;
        box.selected = k;
        GoToItem(k, focusEditor);
        box.text = S.SearchText;
        return true;
    }
    // Nothing matched from here on, so the next search begins at entry 0 again, which wraps the
    // walk round.
    box.start = SearchStart::FirstEntry;
    return false;
}

bool ItemSearch::SearchFor(const std::string& text)
{
    if (!S.CurPart)
        return false;
    SearchBoxState& box = S.SearchBox.Own();
    box.entries = Entries();
    box.selected = -1;
    // The text change resets source and start, so the search below takes the new text and runs
    // from entry 0.
    SearchCobChange(text);
    return Search(true);
}

void ItemSearch::ForgetSearch()
{
    S.SearchText = std::string();
    S.SearchBox = SearchBoxState{};
}

void ItemSearch::GoToItem(int index, bool focusEditor)
{
    TGGList* list = S.CurList();
    TGGOb* item = list ? list->GetObject(index) : nullptr;
    if (!item)
        return;
    cells_.HideCellEditors();
    // The item left is redrawn before the switch; the found item is marked edited and drawn as
    // found.
    doc_.ResultChanged(E.Item());
    if (E.Item() != item)
        items_.SwitchItem(item->BeRow);
    E.MarkEdited(list, item);
    doc_.ResultChanged(item);
    view_.scrollToCell(calccol::Expression, item->BeRow);
    doc_.ItemFound(item);
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow, focusEditor);
}

} // namespace sheet
