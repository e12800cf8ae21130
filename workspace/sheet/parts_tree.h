#pragma once
// The parts tree: filled from the project, its selection making a part (or the project's totals)
// current, its menu following the node, and the panes that the tree and the input mode show or hide.

#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class PartsTree : public SheetPart {
public:
    PartsTree(TSheetController& sheet, SheetState& state, SheetWindowState& window, SheetContext& context)
        : SheetPart(sheet, state, context), W(window)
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
};

} // namespace sheet
