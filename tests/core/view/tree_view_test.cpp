/*
 * Tests the view's selection events, its expanding and collapsing, edited text, nested update
 * counting and the ITreeView interface. ChangeLog turns each OnChange call into the node's text,
 * so that a test compares the exact sequence of change events. It is attached after any set-up
 * selection so that only the moves under test are recorded.
 */
#include "tree_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Records the change events as the texts of their nodes ("nil" for none).
struct ChangeLog {
    std::vector<std::string> seen;
    void Attach(TMyCustomTreeView& tree)
    {
        // The handler keeps `this`, so the ChangeLog must outlive any change the tree fires.
        tree.OnChange = [this](TMyTreeNode* n) { seen.push_back(n ? n->Text() : "nil"); };
    }
};

TEST(TreeView, EveryProgrammaticSelectionMoveFiresChangeOnce)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    ChangeLog log;
    log.Attach(tree);
    TMyTreeNode* a2 = NodeByText(tree, "A2");
    tree.SetSelected(a2);
    tree.SetSelected(a2);            // no move, no event
    NodeByText(tree, "C")->SetSelected(true);
    NodeByText(tree, "A")->SetSelected(false); // not the selected one: nothing
    NodeByText(tree, "C")->SetSelected(false);
    tree.SetSelected(nullptr);
    // Of the six calls, only the three that actually move the selection (to A2, to C, to nothing)
    // are logged.
    EXPECT_EQ(log.seen, (Texts{"A2", "C", "nil"}));
}

TEST(TreeView, ChangingMayRefuseTheMove)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    tree.SetSelected(NodeByText(tree, "A"));
    ChangeLog log;
    log.Attach(tree);
    tree.OnChanging = [](TMyTreeNode* n, bool& allow) { allow = n->Text() != "B"; };
    // When OnChanging refuses, UserSelect returns false, the selection stays on A and no OnChange
    // is logged.
    EXPECT_FALSE(tree.UserSelect(NodeByText(tree, "B")));
    EXPECT_EQ(tree.GetSelected()->Text(), "A");
    EXPECT_TRUE(tree.UserSelect(NodeByText(tree, "C")));
    EXPECT_EQ(log.seen, (Texts{"C"}));
}

TEST(TreeView, DeletingTheSelectedNodeSelectsANeighbour)
{
    struct Case {
        const char* selected;
        const char* deleted;
        const char* then;
    };
    // Next sibling first, else the parent, else the previous sibling; nothing left gives nil.
    const Case cases[] = {
        {"A1", "A1", "A2"},
        {"A1a", "A1", "A2"},
        {"A2", "A2", "A"},
        {"C", "C", "B"},
        {"B1", "B1", "B"},
    };
    // Trace of the second case: A1a was selected inside the deleted subtree of A1, so the
    // selection goes to A1's next sibling, A2. C has neither a next sibling nor a parent, so it
    // falls back to its previous sibling, B.
    for (const Case& c : cases) {
        TMyCustomTreeView tree;
        FillSample(tree);
        tree.SetSelected(NodeByText(tree, c.selected));
        ChangeLog log;
        log.Attach(tree);
        NodeByText(tree, c.deleted)->Delete();
        ASSERT_NE(tree.GetSelected(), nullptr) << c.deleted;
        EXPECT_EQ(tree.GetSelected()->Text(), c.then) << c.deleted;
        EXPECT_EQ(log.seen, (Texts{c.then}));
    }
    TMyCustomTreeView single;
    TMyTreeNode* only = single.Items().AddChild(nullptr, "only");
    single.SetSelected(only);
    ChangeLog log;
    log.Attach(single);
    only->Delete();
    EXPECT_EQ(single.GetSelected(), nullptr);
    EXPECT_EQ(log.seen, (Texts{"nil"}));
}

TEST(TreeView, ClearingTheTreeEmptiesTheSelection)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    int deletions = 0;
    tree.OnDeletion = [&](TMyTreeNode*) { ++deletions; };
    tree.SetSelected(NodeByText(tree, "B1"));
    ChangeLog log;
    log.Attach(tree);
    tree.Clear();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetSelected(), nullptr);
    // Clear sends one deletion event per node, seven for the sample, and one change to nothing.
    EXPECT_EQ(deletions, 7);
    EXPECT_EQ(log.seen, (Texts{"nil"}));
    tree.Clear();
    // Clearing an already empty tree with no selection logs nothing.
    EXPECT_EQ(log.seen.size(), 1u);
}

TEST(TreeView, CollapsingAboveTheSelectionMovesItToTheCollapsedNode)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    TMyTreeNode* a = NodeByText(tree, "A");
    // Expand(true) expands the whole subtree, which is why A1 is expanded too.
    a->Expand(true);
    EXPECT_TRUE(NodeByText(tree, "A1")->Expanded());
    tree.SetSelected(NodeByText(tree, "A1a"));
    ChangeLog log;
    log.Attach(tree);
    a->Collapse(false);
    // The selected A1a is hidden below A, so collapsing A moves the selection to A with one change
    // event.
    EXPECT_EQ(tree.GetSelected(), a);
    EXPECT_EQ(log.seen, (Texts{"A"}));
}

TEST(TreeView, ExpandingAsksEveryNodeOfTheSubtree)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    tree.OnExpanding = [](TMyTreeNode* n, bool& allow) { allow = n->Text() != "A1"; };
    NodeByText(tree, "A")->Expand(true);
    EXPECT_TRUE(NodeByText(tree, "A")->Expanded());
    EXPECT_FALSE(NodeByText(tree, "A1")->Expanded());
    // A2 has no children yet still counts as expanded; only the node refused by OnExpanding stays
    // collapsed.
    EXPECT_TRUE(NodeByText(tree, "A2")->Expanded());
}

TEST(TreeView, EditedTextMayBeChangedByTheHandler)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    tree.OnEdited = [](TMyTreeNode*, std::string& s) { s += "!"; };
    tree.Edited(NodeByText(tree, "B"), "part");
    // OnEdited gets the new text by reference, so the node stores the handler's result; B sits at
    // flat index 4.
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Text(), "part!");
}

TEST(TreeView, UpdatesNestAndRedrawOnlyAtTheOutermostEnd)
{
    struct Counting : TMyCustomTreeView {
        std::vector<bool> redraws;
        void WindowSetRedraw(bool on) override { redraws.push_back(on); }
    } tree;
    tree.BeginUpdate();
    {
        TTreeUpdate inner(tree);
        FillSample(tree);
    }
    // Nested BeginUpdate calls, here one plain and one through TTreeUpdate, turn redrawing off
    // once; the inner end does not turn it back on.
    EXPECT_EQ(tree.redraws, (std::vector<bool>{false}));
    tree.EndUpdate();
    tree.EndUpdate(); // unmatched: ignored
    EXPECT_EQ(tree.redraws, (std::vector<bool>{false, true}));
}

// Fills a tree the way the sheet fills its parts tree, knowing only the tree interface.
void FillPartsTree(ITreeView& tree, TZqOb* project, const std::vector<TZqOb*>& parts, std::size_t refer)
{
    // The update scope turns redrawing off for the whole refill and back on when the function
    // returns.
    TTreeUpdate update(tree);
    tree.Clear();
    TMyTreeNode* root = tree.AddObject(nullptr, "project", project);
    tree.SetImages(root, 1, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TMyTreeNode* n = tree.AddChildObject(root, "part" + std::to_string(i), parts[i]);
        tree.SetObjectIndex(n, static_cast<int>(i));
        // The part at `refer` gets image 3 and selected image 2; the others get 1 and 0.
        tree.SetImages(n, i == refer ? 3 : 1, i == refer ? 2 : 0);
    }
    tree.Expand(root, true);
}

TEST(TreeView, TheTreeInterfaceFillsAndFindsNodes)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    FillPartsTree(tree, FakeOb(0), {FakeOb(1), FakeOb(2), FakeOb(3)}, 1);
    // Clear dropped the sample first, so only project and its three parts are left.
    ASSERT_EQ(tree.GetCount(), 4);
    TMyTreeNode* part = tree.FindNodeByData(FakeOb(2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(tree.NodeText(part), "part1");
    EXPECT_EQ(tree.NodeLevel(part), 1);
    EXPECT_EQ(tree.NodeIndex(part), 1);
    EXPECT_EQ(tree.NodeData(tree.NodeParent(part)), FakeOb(0));
    EXPECT_EQ(part->ObjectIndex, 1);
    EXPECT_EQ(part->ImageIndex(), 3);
    EXPECT_EQ(part->SelectedIndex(), 2);
    EXPECT_TRUE(tree.GetNodeFromIndex(0)->Expanded());
    EXPECT_EQ(tree.FindNodeByData(nullptr), nullptr);
    // Neither null nor an address no node carries finds a node.
    EXPECT_EQ(tree.FindNodeByData(FakeOb(9)), nullptr);
}

} // namespace
