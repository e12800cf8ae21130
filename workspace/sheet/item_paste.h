#pragma once
// Pasting from the item clipboard: one item next to the current one, the whole clipboard as a block, and
// the expression of the one copied item replacing or extending the current item's.

#include "workspace/sheet/sheet_part.h"

namespace sheet {

class ItemPaste : public SheetPart {
public:
    using SheetPart::SheetPart;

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
};

} // namespace sheet
