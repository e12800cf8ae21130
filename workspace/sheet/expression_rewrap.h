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

class ExpressionRewrap : public SheetPart, public EditedItemObserver {
public:
    ExpressionRewrap(CellEditors& cells, ItemStore& items, EditedItem& edited,
            const EditorsState& editors, SheetState& state, SheetContext& context)
        : SheetPart(state, context), cells_(cells), items_(items), E(edited), Ed(editors)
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
};

} // namespace sheet
