#pragma once
// The current item's lines after a change: wrapped again, grid rows added or taken away as the line
// count changes, the note fitted to the expression, and the editor moved to the line that holds the caret.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/item_edit.h"
#include "workspace/sheet/sheet_part.h"

#include <string>
#include <vector>

namespace sheet {

class CellEditors;
class ItemStore;
class ItemDisplay;

class ExpressionRewrap : public SheetPart {
public:
    ExpressionRewrap(CellEditors& cells, ItemStore& items, ItemDisplay& display, ItemEdit& edit,
            EditorsState& editors, SheetState& state, SheetContext& context)
        : SheetPart(state, context), cells_(cells), items_(items), display_(display), E(edit), Ed(editors)
    {
    }

    int RewrapAndShow(std::vector<std::string>& lines, int firstRow, bool noteMode);
    int PlaceEditorAtOffset(int firstRow, int offset, const std::vector<std::string>& lines);
    void FitMemoToExpression();
    void MoveEditLine(bool down);

private:
    CellEditors& cells_;
    ItemStore& items_;
    ItemDisplay& display_;
    ItemEdit& E; // the item being edited (the item store's)
    EditorsState& Ed; // the in-place editors (the cell editors')
};

} // namespace sheet
