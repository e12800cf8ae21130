#pragma once
// The item being edited in the grid: after each change its rows follow its lines (the list's rows re-wrapped as
// the expression's line count changes, and the sheet's document told which rows came or went and the lines and
// notes they show; the live result of "动态更新"), and the expression editor moves from line to line.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class CellEditors;
class ItemStore;
class SheetEvaluator;

class ExpressionRewrap : public SheetPart, public EditedItemObserver {
public:
    ExpressionRewrap(CellEditors& cells, ItemStore& items, EditedItem& edited, const EditorsState& editors,
            SheetState& state, view::GridModel& grid, SheetDocument& document, SheetEvaluator& evaluator)
        : SheetPart(state), cells_(cells), items_(items), E(edited), Ed(editors), grid_(grid), doc_(document),
          evaluator_(evaluator)
    {
    }

    void ItemEdited(const EditChange& change) override;
    // The expression editor one row down or up (past the note rows while they are hidden), to another item's
    // line when it is beyond this item's; the caret keeps its place on the line.
    void MoveEditLine(bool down);

private:
    CellEditors& cells_;
    ItemStore& items_;
    EditedItem& E;
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    SheetEvaluator& evaluator_; // the evaluator
};

} // namespace sheet
