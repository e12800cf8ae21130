#pragma once
// The current item as a whole: stored with every change of its edit, split in two, evaluated (with the
// reference part's values) alone or with every other item; and the items naming the reference part's
// variables kept in step with them.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"
#include "workspace/sheet/variable_settling.h"

#include "core/model/list_mark.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

class CellEditors;
class SheetEvaluator;

class ItemStore : public SheetPart, public EditedItemObserver, public SheetObserver {
public:
    ItemStore(CellEditors& cells, EditedItem& edited, const EditorsState& editors, SheetState& state,
            ports::Prompts& prompts, SheetView& view, SheetDocument& document, SheetEvaluator& evaluator)
        : SheetPart(state), cells_(cells), E(edited), Ed(editors), prompts_(prompts), view_(view), doc_(document),
          evaluator_(evaluator)
    {
    }

    // A change of the item being edited: the item takes its texts and is evaluated.
    void ItemEdited(const EditChange& change) override;
    // The end of a change of the sheet: the item being edited reads its texts again when the items were
    // rewritten under it, and is none when the current part no longer holds it.
    void SheetChanged(const SheetChange& change) override;

    // Stores the item being left (its lines, its evaluation) and makes the item owning a row current.
    void SwitchItem(int row);
    // Makes an item the one edited; none leaves no item edited. The one place that chooses the item edited.
    void MakeCurrent(TGGOb* item);
    // The live evaluation of the expression being typed gave the item another state: it shows in its colour,
    // and the change is recorded.
    void TakeLiveState(TGGOb* item, std::int32_t state);
    // The item takes the expression, note, state and result of a copied one.
    void TakeCopied(TGGOb* item, const TGGOb& copied);
    // The item takes the texts and is evaluated.
    void StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText);
    // The item being edited takes its texts and is evaluated.
    void StoreEdited();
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
    // view): for a grid that shows the current part's items as they are. The items whose result or state
    // settling changed.
    std::vector<TGGOb*> ShowVariablesCurrent();
    // After an item of the current part changed: the change recorded for the end of the command, and
    // ShowVariablesCurrent when it is the reference part.
    void CurrentPartChanged();
    // Items pasted (or given a copied expression) keep the results they were copied with, except those
    // naming a variable, whose value may have changed since, evaluated with the variables as they are, and
    // those without an expression, whose result depends on where they stand (a summary head's total, else
    // 0). The change is recorded.
    void EvaluatePasted(const std::vector<TGGOb*>& pasted);
    void RecalculateAll();

    // The item's location was written: a location over a blank expression makes a summary head, and an
    // item without one is none. Its result and the types and totals around it follow; the change is recorded.
    void LocationChanged(TGGOb* item);

    // Names an item from a typed name (the sheet ties it to the name cells).
    std::function<void(TGGOb* item, const std::string& name)> SetItemName;

private:
    void RefreshTypes(TGGList* list, const TGGOb* item);
    // The result of an item whose expression is blank: a summary head's total of its details, else 0; not
    // evaluated.
    void TakeBlankResult(TGGList* list, TGGOb* item);
    // What follows a store: the item evaluated, its rows coloured, the types, totals and variables after it.
    void EvaluateStored(TGGOb* item);
    // The part shown anew, as the user's refresh does: the editors hidden, the grid focused.
    void ShowPartAnew();

    // The item being edited as last found in the current part's list, and that list as it was then.
    const TGGOb* foundItem_ = nullptr;
    ListMark foundIn_;

    CellEditors& cells_;
    EditedItem& E;
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    ports::Prompts& prompts_;
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    SheetEvaluator& evaluator_; // the evaluator
};

} // namespace sheet
