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
    if (tree_.GetCount() > 0)
        TvQdChange(tree_.GetNodeFromIndex(0));
}

void BillPane::TvQdChange(TMyTreeNode* node)
{
    if (node)
        TQdfun::DisplayQdGrid(node->CodeKey, grid_, db_);
}

} // namespace sheet
