#include "workspace/sheet/bill_pane.h"

#include "core/billdb/qd_fun.h"
#include "core/view/tree_view.h"

namespace sheet {

BillPane::BillPane(const std::string& libraryFile, TMyCustomTreeView& tree, view::Grid& grid)
    : db_(libraryFile), tree_(tree), grid_(grid)
{
}

void BillPane::Show()
{
    TQdfun::DisplayQdTv(tree_, db_);
    if (tree_.GetCount() == 0)
        return;
    // The first node shows selected, so that the tree says which items the grid lists.
    TMyTreeNode* first = tree_.GetNodeFromIndex(0);
    tree_.SetSelected(first);
    TvQdChange(first);
}

void BillPane::TvQdChange(TMyTreeNode* node)
{
    if (node)
        TQdfun::DisplayQdGrid(node->CodeKey, grid_, db_);
}

} // namespace sheet
