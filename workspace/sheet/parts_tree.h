#pragma once
// The parts tree: filled from the project, its selection making a part (or the project's totals)
// current, its menu following the node, and the panes that the tree and the input mode show or hide.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class CellEditors;
class ItemDisplay;
class TotalsPage;

class PartsTree : public SheetPart {
public:
    PartsTree(CellEditors& cells, ItemDisplay& display, TotalsPage& totals, EditedItem& edit,
            const EditorsState& editors, SheetState& state, SheetWindowState& window, SheetContext& context)
        : SheetPart(state, context), W(window), cells_(cells), display_(display), totals_(totals), E(edit), Ed(editors)
    {
    }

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

private:
    SheetWindowState& W; // what the window shows that this part decides
    CellEditors& cells_;
    ItemDisplay& display_;
    TotalsPage& totals_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
};

} // namespace sheet
