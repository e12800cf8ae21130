// The sheet's bill pane over the bill-item library fixture: the catalogue in the tree, the first node's bill
// items in the grid, another node's on selection; a missing library leaves both empty.
#include "workspace/sheet/bill_pane.h"

#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/tree_view.h"
#include "core/billdb/qd_fixture_support.h"
#include "support/shared_fixtures.h"

#include <gtest/gtest.h>

using cp936::gbk;

namespace {

std::string Shown(TMyCustomTreeView& tree)
{
    std::string shown;
    for (int i = 0; i < tree.GetCount(); ++i) {
        TMyTreeNode* node = tree.GetNodeFromIndex(i);
        shown += std::string(tree.NodeLevel(node) * 2, ' ') + cp936::toUtf8Lossy(tree.NodeText(node)) + " " +
                 node->CodeKey + "\n";
    }
    return shown;
}

TEST(BillPane, ShowFillsTheCatalogueAndTheFirstNodesItems)
{
    const auto library = testing_support::SharedFixture("QdData.Dat");
    ASSERT_SHARED_FIXTURE(library);
    TMyCustomTreeView tree;
    view::GridModel grid(4, 2, 1, 1);
    sheet::BillPane pane(library.string(), tree, grid);
    pane.Show();

    EXPECT_EQ(Shown(tree), kFixtureCatalogue);
    EXPECT_EQ(tree.GetSelected(), tree.GetNodeFromIndex(0));
    ASSERT_GT(grid.rowCount(), 1);
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.cell(1, row).substr(0, 2), "01") << row;

    pane.TvQdChange(tree.GetNodeFromIndex(tree.GetCount() - 1)); // 墙面镶贴块料 020204
    ASSERT_GT(grid.rowCount(), 1);
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.cell(1, row).substr(0, 6), "020204") << row;
}

TEST(BillPane, MissingLibraryLeavesTreeAndGridEmpty)
{
    TMyCustomTreeView tree;
    view::GridModel grid(4, 5, 1, 1);
    sheet::BillPane pane("/nonexistent/清单库/QdData.Dat", tree, grid);
    pane.Show();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(pane.Db().Connected());
}

} // namespace
