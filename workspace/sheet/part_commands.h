#pragma once
// The commands on the project's parts through the parts tree: add, insert, delete, rename, copy, paste,
// move up and down, and the choice of the reference part. A part node's place among its siblings is the
// part's index in the project.

#include "workspace/sheet/sheet_part.h"

class TMyTreeNode;

namespace sheet {

class ItemClipboard;
class ItemStore;
class PartsTree;
class SheetDocument;

class PartCommands : public SheetPart {
public:
    PartCommands(ItemStore& items, PartsTree& parts, ItemClipboard& clipboard, SheetState& state,
            SheetWindowState& window, view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts,
            view::GridModel* const& totalsGrid, SheetDocument& document)
        : SheetPart(state), W(window), items_(items), parts_(parts), clipboard_(clipboard), grid_(grid), tree_(tree),
          prompts_(prompts), totalsGrid_(totalsGrid), doc_(document)
    {
    }

    void pmiAddPartClick();
    void pmiInsPartClick();
    void pmiDelPartClick();
    void pmiRenameClick();
    void pmiCopyPartClick();
    void pmiPastePartClick();
    void pmiMoveUpFBClick();
    void pmiMoveDownFbClick();
    void pmiSetRefClick();
    // Exchanges two sibling part nodes and the parts behind them; the selection and the current part stay.
    void SwapPartNodes(TMyTreeNode* a, TMyTreeNode* b);

private:
    // The selected part node and its part; nothing for the project node or no selection.
    TMyTreeNode* SelectedPartNode(TPartOb** part = nullptr) const;
    TMyTreeNode* ProjectNode() const;
    // A new part node showing the part as a plain one, selected.
    void SelectNewNode(TMyTreeNode* node);
    TPartOb* NewPart(const std::string& name) const;
    SheetWindowState& W; // what the window shows that this part decides
    ItemStore& items_;
    PartsTree& parts_;
    ItemClipboard& clipboard_;
    view::GridModel& grid_; // the item grid
    TMyCustomTreeView& tree_; // the parts tree
    ports::Prompts& prompts_;
    view::GridModel* const& totalsGrid_; // the totals grid, none until the window gives one
    SheetDocument& doc_; // what the commands changed, shown at their end
};

} // namespace sheet
