#pragma once
// Pasting from the item clipboard: one item next to the current one, the whole clipboard as a block, and
// the expression of the one copied item replacing or extending the current item's.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class CellEditors;
class ItemStore;
class ItemClipboard;
class ItemCommands;

class ItemPaste : public SheetPart {
public:
    ItemPaste(CellEditors& cells, ItemStore& items, ItemClipboard& clipboard, ItemCommands& itemCmds, EditedItem& edit,
            const EditorsState& editors, SheetState& state, ports::Prompts& prompts, SheetDocument& document)
        : SheetPart(state), cells_(cells), items_(items), clipboard_(clipboard), itemCmds_(itemCmds), E(edit),
          Ed(editors), prompts_(prompts), doc_(document)
    {
    }

    // "粘贴定额及计算式": a copy of the one copied item.
    void PmiDejssClick();
    // "块粘贴": copies of every copied item, in clipboard order.
    void btnBlockPasteClick();
    // "替换计算式": the current item takes the copied item's expression, notes, state and result.
    void pastejssspdClick();
    // "追加计算式": the copied item's expression and notes appended to the current item's, evaluated.
    void pmMergeJssClick();

private:
    void HideExpressionAndNameEditors();
    // Something (exactly one item when asked) copied and a part to paste into; a refusal otherwise.
    bool CanPasteItems(bool oneOnly);
    // The one copied item whose expression goes into the current item; nothing after a refusal.
    const TGGOb* ExpressionSource(const char* nothingCopied, const char* noItem);

    CellEditors& cells_;
    ItemStore& items_;
    ItemClipboard& clipboard_;
    ItemCommands& itemCmds_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    ports::Prompts& prompts_;
    SheetDocument& doc_; // what the part's commands changed, shown at their end
};

} // namespace sheet
