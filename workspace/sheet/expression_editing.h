#pragma once
// The expression editor over the item being edited: keys and changes of its line go to the item being edited,
// which keeps the rules; the sheet closes the editor or moves it from line to line as a key asks, shows the
// line after each change, and runs the commands of the editor's menu.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class CellEditors;
class ItemStore;
class ItemNavigation;
class ExpressionRewrap;
class SheetEvaluator;

class ExpressionEditing : public SheetPart, public EditedItemObserver {
public:
    ExpressionEditing(CellEditors& cells, ItemStore& items, ItemNavigation& navigation, ExpressionRewrap& rewrap,
            EditedItem& edited, const EditorsState& editors, SheetState& state, view::GridModel& grid,
            ports::Prompts& prompts, SheetView& view, SheetEvaluator& evaluator)
        : SheetPart(state), cells_(cells), items_(items), navigation_(navigation), rewrap_(rewrap), E(edited),
          Ed(editors), grid_(grid), prompts_(prompts), view_(view), evaluator_(evaluator)
    {
    }

    // A key going down in the expression editor, with the text it types (code page 936; empty for a key that
    // types nothing). Key codes are virtual keys (core/view/virtual_keys.h and the sheet's own for the
    // punctuation keys). True when the sheet took the key: it changed the line, moved the editor to another
    // line or closed it; the edit control must not handle it as well. False leaves the key to the control (a
    // caret move within the line, a shortcut).
    bool JssKey(int key, unsigned shift, const std::string& typed);
    // The editor's line was changed by the control itself (a paste, an input method, undo) or by a command
    // that wrote into it: the item being edited takes the line as it now stands.
    void JssEdtChange();
    // A change of the item being edited: the expression editor shows its line with the caret placed, on the row
    // the caret went to.
    void ItemEdited(const EditChange& change) override;
    // Whether "计算及注释" can run: the editor has a selection.
    bool JssEdtContextPopup() const { return Ed.JssEdt.visible && Ed.JssEdt.selLength() > 0; }
    void pmCalcClick();
    // "动态更新" switched on or off; switched on, a message says that long expressions edit more slowly.
    void DynaColcbClick(bool checked);
    // "说明分行处理" switched on or off: typing on a note line keeps the line's length.
    void memoOnlycbClick(bool checked);
    // The switches as the window's check boxes stand when it opens; no message.
    void StartWithSwitches(bool dynamicUpdate, bool memoOnly);
    // "引用...": chooses a reference item through the view's dialog and inserts it.
    void RefeClick();
    // Inserts a text at the caret of the active editor, replacing its selection, and runs that editor's
    // change handling once.
    void AddChar(const std::string& text);

private:
    // What the sheet shows after an edit the item being edited refused or had no item for.
    void Refused(EditResult result);
    CellEditors& cells_;
    ItemStore& items_;
    ItemNavigation& navigation_;
    ExpressionRewrap& rewrap_;
    EditedItem& E;
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
    SheetView& view_; // the window's view port
    SheetEvaluator& evaluator_; // the evaluator
};

} // namespace sheet
