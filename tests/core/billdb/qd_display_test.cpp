// The bill grid and the bill tree filled from the library fixture.

#include "core/billdb/qd_db_class.h"
#include "core/billdb/qd_fun.h"
#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/tree_view.h"
#include "qd_fixture_support.h"
#include "support/shared_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cp936::gbk;

namespace {

class QdDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_SHARED_FIXTURE(QdFixturePath());
        app.InstallQdLibrary();
        SetAppPath(app.Path());
        db = std::make_unique<TQdDbClass>();
    }
    void TearDown() override { ResetGlobals(); }

    TTempAppFolder app;
    std::unique_ptr<TQdDbClass> db;
    view::GridModel grid{4, 30, 1, 1};
};

} // namespace

TEST_F(QdDisplay, GridListsTheItemsOfAPrefixNumbered)
{
    // A stale cell far below the results must be gone after the fill.
    grid.setCell(2, 25, "stale");
    TQdfun::DisplayQdGrid("0104", grid, *db);
    // The header row plus the five records of prefix "0104".
    ASSERT_EQ(grid.rowCount(), 6);
    // Each row holds its running number, then code, name and unit.
    EXPECT_EQ(grid.rowTexts(1), (std::vector<std::string>{"1", "010401001", gbk("带形基础"), "m3"}));
    EXPECT_EQ(grid.rowTexts(2), (std::vector<std::string>{"2", "010416001", gbk("现浇构件钢筋"), "t"}));
    EXPECT_EQ(grid.rowTexts(5), (std::vector<std::string>{"5", "010401002", gbk("独立基础"), "m3"}));
    // The fill leaves the grid out of its updating state.
    EXPECT_FALSE(grid.updating());

    TQdfun::DisplayQdGrid(gbk("闽"), grid, *db);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), gbk("闽010101001"));

    TQdfun::DisplayQdGrid("ab", grid, *db);
    EXPECT_EQ(grid.rowCount(), 3) << "codes compare without case";
    // cell takes the column first: with only three rows (0 to 2), cell(3, 2) is the unit column of
    // the second data row.
    EXPECT_EQ(grid.cell(3, 2), gbk("项"));

    TQdfun::DisplayQdGrid("' OR '1'='1", grid, *db);
    // The header row alone is left.
    EXPECT_EQ(grid.rowCount(), 1) << "text that looks like a statement finds nothing";
}

TEST_F(QdDisplay, TreeShowsTheCatalogueWithCodeKeys)
{
    TMyCustomTreeView tree;
    // The old node must be removed by the fill: 19 is exactly the node count of kFixtureCatalogue.
    tree.AddChildObject(nullptr, "old", nullptr);
    TQdfun::DisplayQdTv(tree, *db);
    ASSERT_EQ(tree.GetCount(), 19);
    std::string shown;
    for (int i = 0; i < tree.GetCount(); ++i) {
        TMyTreeNode* node = tree.GetNodeFromIndex(i);
        // Nodes carry no data object; the code is kept in CodeKey instead.
        EXPECT_EQ(tree.NodeData(node), nullptr);
        shown += std::string(tree.NodeLevel(node) * 2, ' ') + cp936::toUtf8Lossy(tree.NodeText(node)) + " " +
                 node->CodeKey + "\n";
    }
    EXPECT_EQ(shown, kFixtureCatalogue);
}

TEST(QdDisplayMissing, MissingLibraryGivesTheHeaderAloneAndAnEmptyTree)
{
    TTempAppFolder app;
    SetAppPath(app.Path());
    TQdDbClass db;
    view::GridModel grid(4, 10, 1, 1);
    // The stale cell and the old node below show that both displays clear their targets even with
    // no library.
    grid.setCell(1, 3, "stale");
    TQdfun::DisplayQdGrid("01", grid, db);
    EXPECT_EQ(grid.rowCount(), 1);
    TMyCustomTreeView tree;
    tree.AddChildObject(nullptr, "old", nullptr);
    TQdfun::DisplayQdTv(tree, db);
    EXPECT_EQ(tree.GetCount(), 0);
    // This test has no fixture TearDown, so it resets the globals itself.
    ResetGlobals();
}
