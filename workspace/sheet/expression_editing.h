#pragma once
// Typing into the expression editor: the keys that complete pairs and add a leading "0", the change
// handling that folds, stores, evaluates and re-wraps the current item, the insertion of a text at the
// caret, and the commands of the editor's menu.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/item_edit.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class ItemStore;
class ItemNavigation;
class ExpressionRewrap;

class ExpressionEditing : public SheetPart {
public:
    ExpressionEditing(ItemStore& items, ItemNavigation& navigation, ExpressionRewrap& rewrap, ItemEdit& edit,
            EditorsState& editors, SheetState& state, SheetContext& context)
        : SheetPart(state, context), items_(items), navigation_(navigation), rewrap_(rewrap), E(edit), Ed(editors)
    {
    }

    // Key codes are virtual keys (core/view/virtual_keys.h and the sheet's own for the punctuation keys).
    // True when the key has done all it does: it closed the editor or moved it to another line with the caret
    // placed there, so the edit's own handling of the key must not follow.
    bool JssEdtKeyDown(int key, unsigned shift);
    // The editor's text or caret changed by the user (JssEdt's text and caret already hold the new state).
    void JssEdtChange();
    // Text is about to arrive without a key going down (an input method's commit, the menu's paste): a note line
    // kept at its length ("说明分行处理") keeps the length it has now, as for a typed key.
    void TextComing() { E.KeyDownLength = static_cast<int>(Ed.JssEdt.text().size()); }
    // Whether "计算及注释" can run: the editor has a selection.
    bool JssEdtContextPopup() const { return Ed.JssEdt.visible && Ed.JssEdt.selLength() > 0; }
    void pmCalcClick();
    void DynaColcbClick(bool checked);
    // "引用...": chooses a reference item through the view's dialog and inserts it.
    void RefeClick();
    // Inserts a text at the caret of the active editor, replacing its selection, and runs that editor's
    // change handling once.
    void AddChar(const std::string& text);

private:
    int EditLineIndex() const; // line of the editor's row within the current item
    ItemStore& items_;
    ItemNavigation& navigation_;
    ExpressionRewrap& rewrap_;
    ItemEdit& E; // the item being edited (the item store's)
    EditorsState& Ed; // the in-place editors (the cell editors')
};

} // namespace sheet
