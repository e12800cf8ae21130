#pragma once
// The parts tree: filled from the project, its selection making a part (or the project's totals)
// current, the reference part it marks, its menu following the node, and the panes that the tree and the
// input mode show or hide. It alone changes the current and reference parts and the node last selected.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_busy.h"
#include "workspace/sheet/sheet_part.h"

#include <functional>
#include <string>

namespace sheet {

class CellEditors;
class ItemNavigation;
class ItemStore;
class ItemSearch;
class SheetDocument;

class PartsTree : public SheetPart {
public:
    PartsTree(CellEditors& cells, ItemStore& items, ItemNavigation& navigation, ItemSearch& search, SheetBusy& busy,
            EditedItem& edit, const EditorsState& editors, SheetState& state, SheetWindowState& window,
            view::GridModel& grid, TMyCustomTreeView& tree, SheetView& view, SheetDocument& document)
        : SheetPart(state), W(window), cells_(cells), items_(items), navigation_(navigation), search_(search),
          busy_(busy), E(edit), Ed(editors), grid_(grid), tree_(tree), view_(view), doc_(document)
    {
    }

    // The totals page's entry, which the page entry runs when that page is active (the sheet ties it to the
    // totals page).
    std::function<void(bool selectFirst)> ShowTotalsPage;

    void DispTv();
    void PmState(TMyTreeNode* Node);
    void MyTvChange(TMyTreeNode* Node);
    void MyTvEdited(TMyTreeNode* Node, const std::string& S);
    void pmHideTreeClick();
    void pmiHideDeDHClick();
    void cbMaxInputClick(bool checked);
    void pgcProjectChange(SheetPage page);
    // The page entry for the active page.
    void ShowPage(bool selectFirst);
    // A part about to be freed is forgotten: no longer the reference part, nor the current one (the item
    // being edited goes and the editors hide), nor the tree's selected object.
    void ForgetFreedPart(TPartOb* part);
    // The node last selected was deleted: the next selection shows its part, whichever node it is.
    void ForgetDeletedNode();
    // "设为引用": the variables are read from this part from now on.
    void UseAsReference(TPartOb* part);
    // The project goes: no part is current (and no item edited), none is the reference, no node was selected.
    void ForgetProject();

private:
    SheetWindowState& W; // what the window shows that this part decides
    CellEditors& cells_;
    ItemStore& items_;
    ItemNavigation& navigation_;
    ItemSearch& search_;
    SheetBusy& busy_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    TMyCustomTreeView& tree_; // the parts tree
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the commands changed, shown at their end
};

} // namespace sheet
