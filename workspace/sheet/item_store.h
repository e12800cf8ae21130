#pragma once
// The current item as a whole: stored when the user leaves it, split in two, evaluated (with the
// reference part's values) alone or with every other item; and the items naming the reference part's
// variables kept in step with them.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/item_edit.h"
#include "workspace/sheet/sheet_part.h"

#include <string>
#include <string_view>
#include <vector>

namespace sheet {

class ItemDisplay;
class NameCells;

class ItemStore : public SheetPart {
public:
    ItemStore(ItemDisplay& display, NameCells& names, EditorsState& editors, SheetState& state, SheetContext& context)
        : SheetPart(state, context), display_(display), names_(names), Ed(editors)
    {
    }

    // The item being edited, which the parts that place editors on its lines or move its caret hold.
    ItemEdit& Edit() { return E; }

    // Stores the item being left (its lines, its evaluation) and makes the item owning a row current.
    void SwitchItem(int row);
    // Makes an item current with its lines in the buffers; none empties them.
    void MakeCurrent(TGGOb* item);
    // The item takes the texts and is evaluated.
    void StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText);
    // The item takes the line buffers and is evaluated.
    void StoreLines(TGGOb* item);
    // The current item takes the line buffers when they were edited since it last took or gave them;
    // true when it did. No evaluation.
    bool StoreChangedLines();
    // The current item split at the name editor's line: the lines from there on form a new item after it;
    // without a current item, a new empty item at the end of the list.
    TGGOb* SplitItem(const std::string& name);
    void JssEdtExit();
    // The evaluator's variable event: the values of the reference part's items.
    void JssMpGetVar(std::string_view name, long double& value, bool& found);
    void EvaluateAllItems();
    // The items naming variables that the current part shows evaluated again when the reference part's
    // variables (the part, its items' names, expressions and results) changed since they last were; the
    // grid is left as it is.
    void KeepVariablesCurrent();
    // KeepVariablesCurrent, and the current part's rows show what changed (their colours, the results in
    // view): for a grid that shows the current part's items as they are.
    void ShowVariablesCurrent();
    // After an item of the current part changed: ShowVariablesCurrent when it is the reference part.
    void CurrentPartChanged();
    void RecalculateAll();

private:
    void RefreshTypes(TGGList* list, const TGGOb* item);

    ItemDisplay& display_;
    NameCells& names_;
    EditorsState& Ed; // the in-place editors (the cell editors')
    ItemEdit E;
};

} // namespace sheet
