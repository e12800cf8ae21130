// The parts tree: filled from the project, its selection, its menu, and the panes it shows or hides.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/view/tree_node.h"

using cp936::gbk;

namespace sheet_test {
namespace {

// Turning the max-input box off shows the tree again even after the tree menu's hide command ran
// while the box was on, and the quota pane comes back with it.
TEST_F(SheetGrid, MaxInputHidesAndShowsTreeAndQuotaPane)
{
    c->Parts().cbMaxInputClick(true);
    EXPECT_FALSE(c->Window().TreeVisible);
    EXPECT_FALSE(c->Window().QuotaPaneVisible);
    c->Parts().pmHideTreeClick();
    c->Parts().cbMaxInputClick(false);
    EXPECT_TRUE(c->Window().TreeVisible);
    EXPECT_TRUE(c->Window().QuotaPaneVisible);
}

TEST_F(SheetGrid, TreeMenuFollowsTheNodeLevel)
{
    // A root node stands for the project and its child for a part, so the menu state is checked
    // once at each level.
    TMyTreeNode* project = tree.AddObject(nullptr, "P", nullptr);
    TMyTreeNode* part = tree.AddChildObject(project, "A", nullptr);
    c->Parts().PmState(project);
    EXPECT_FALSE(c->Window().TreeMenu.rename);
    EXPECT_FALSE(c->Window().TreeMenu.deletePart);
    EXPECT_TRUE(c->Window().TreeMenu.addPart);
    EXPECT_FALSE(c->Window().TreeMenu.pastePart);
    // On the project node in-place editing of the tree is off, and it is on again for a part node.
    EXPECT_TRUE(tree.ReadOnly());
    c->Parts().PmState(part);
    EXPECT_TRUE(c->Window().TreeMenu.rename);
    EXPECT_TRUE(c->Window().TreeMenu.insertPart);
    EXPECT_TRUE(c->Window().TreeMenu.copyPart);
    EXPECT_FALSE(tree.ReadOnly());
}

TEST_F(SheetItems, TreeHoldsTheProjectAndItsPartsWithTheReferencePartMarked)
{
    TwoParts();
    // TwoParts adds two parts, so the tree holds the project node and one node per part: three.
    ASSERT_EQ(tree.GetCount(), 3);
    TMyTreeNode* root = tree.GetNodeFromIndex(0);
    EXPECT_EQ(tree.NodeText(root), gbk("测试工程"));
    EXPECT_EQ(c->Window().Caption, gbk("测试工程"));
    // The ordinary part takes images 1 and 0, while the reference part 砌筑 takes 3 and 2.
    EXPECT_EQ(tree.GetNodeFromIndex(1)->ImageIndex(), 1);
    EXPECT_EQ(tree.GetNodeFromIndex(1)->SelectedIndex(), 0);
    EXPECT_EQ(tree.GetNodeFromIndex(2)->ImageIndex(), 3);
    EXPECT_EQ(tree.GetNodeFromIndex(2)->SelectedIndex(), 2);
    EXPECT_EQ(c->State().RefPart, project.GetObject(1));
    EXPECT_TRUE(tree.OnChange); // attached again after the fill
}

TEST_F(SheetItems, ProjectNodeHidesTheItemTabAndAPartShowsItAgainKeepingThePage)
{
    TwoParts();
    // A part is selected first, so choosing the project node then has a current part and an item
    // to clear.
    SelectNode(1);
    SelectNode(0);
    EXPECT_EQ(c->State().CurPart, nullptr);
    EXPECT_EQ(c->Edited().Item(), nullptr);
    EXPECT_FALSE(c->Window().ItemTabVisible);
    EXPECT_EQ(c->Window().ActivePage, sheet::SheetPage::Totals);
    EXPECT_EQ(TreeSelOb, &gc);
    EXPECT_FALSE(c->Window().TreeMenu.deletePart);
    SelectNode(2);
    EXPECT_TRUE(c->Window().ItemTabVisible);
    EXPECT_EQ(c->Window().ActivePage, sheet::SheetPage::Totals);
    EXPECT_EQ(c->State().CurPart, project.GetObject(1));
}

} // namespace
} // namespace sheet_test
