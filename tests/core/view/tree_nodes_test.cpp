/*
 * Tests the tree view's node list: depth-first flat indexing and the error for indexes outside it,
 * lookups that reuse earlier positions, where the add, insert and move operations place a node, an
 * insertion the window refuses, parents that collapse when they lose their last child, and
 * deletion events. Each test builds its tree with the tree_support helpers, mostly the seven-node
 * sample. It then reads the result back as flat text order, so a wrong placement shows up as a
 * different list of texts.
 */
#include "tree_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

TEST(TreeNodes, FlatIndexIsDepthFirstAndOutOfRangeIsInvalid)
{
    TMyCustomTreeView tree;
    EXPECT_EQ(tree.GetCount(), 0);
    // An empty tree has no valid index, not even 0.
    EXPECT_EQ(ErrorOf([&] { tree.GetNodeFromIndex(0); }), "Invalid index");

    FillSample(tree);
    const Texts expected{"A", "A1", "A1a", "A2", "B", "B1", "C"};
    ASSERT_EQ(tree.GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        TMyTreeNode* n = tree.GetNodeFromIndex(i);
        EXPECT_EQ(n->Text(), expected[static_cast<std::size_t>(i)]);
        // The absolute index must equal the index the node was fetched by, so the lookup and
        // GetAbsoluteIndex are inverses over 0..6.
        EXPECT_EQ(n->GetAbsoluteIndex(), i);
    }
    EXPECT_EQ(ErrorOf([&] { tree.GetNodeFromIndex(-1); }), "Invalid index");
    EXPECT_EQ(ErrorOf([&] { tree.GetNodeFromIndex(7); }), "Invalid index");
}

TEST(TreeNodes, CachedStepsAgreeWithAWalkFromTheStart)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    // Forward step into a child, forward past a subtree's end, backward into a previous sibling's subtree.
    for (int i : {5, 6, 5, 4, 3, 2, 3, 2, 0, 1}) {
        // A new tree for each index gives an answer that no earlier lookup can have influenced, so
        // any difference points at state kept in `tree` between calls.
        TMyCustomTreeView fresh;
        FillSample(fresh);
        EXPECT_EQ(tree.GetNodeFromIndex(i)->Text(), fresh.GetNodeFromIndex(i)->Text()) << "index " << i;
    }
}

TEST(TreeNodes, EveryChangeForgetsTheCachedNode)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    // This lookup leaves B as the node last found at index 4; the next check only passes if Insert
    // forgets it.
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Text(), "B");
    tree.Items().Insert(NodeByText(tree, "B"), "X");
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Text(), "X");
    EXPECT_EQ(tree.GetNodeFromIndex(5)->Text(), "B");
    // Deleting A1 also removes A1a, so the flat order A, A1, A1a, A2, X, B, B1, C becomes A, A2,
    // X, B, B1, C and index 4 is B1.
    NodeByText(tree, "A1")->Delete();
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Text(), "B1");
    // Moving C before A gives C, A, A2, X, B, B1, so index 4 is B again.
    NodeByText(tree, "C")->MoveTo(NodeByText(tree, "A"), naInsert);
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Text(), "B");
    tree.Clear();
    EXPECT_EQ(ErrorOf([&] { tree.GetNodeFromIndex(4); }), "Invalid index");
}

TEST(TreeNodes, GetItemBoundsAndNegativeIndex)
{
    TMyCustomTreeView tree;
    TMyTreeNode* parent = tree.Items().AddChild(nullptr, "P");
    for (const char* s : {"a", "b", "c"})
        tree.Items().AddChild(parent, s);
    EXPECT_EQ(parent->GetItem(2)->Text(), "c");
    // On a node with children, -1 gives the first child; the leaf below shows that the same index
    // raises the bounds error instead.
    EXPECT_EQ(parent->GetItem(-1)->Text(), "a");
    EXPECT_EQ(ErrorOf([&] { parent->GetItem(3); }), "List index out of bounds (3)");
    EXPECT_EQ(ErrorOf([&] { parent->GetItem(0)->GetItem(-1); }), "List index out of bounds (-1)");
}

TEST(TreeNodes, AddOperationsPlaceTheNode)
{
    TMyCustomTreeView tree;
    TMyTreeNodes& items = tree.Items();
    TMyTreeNode* root = items.AddObject(nullptr, "root", FakeOb(1));
    TMyTreeNode* p = items.AddChildObject(root, "p", FakeOb(2));
    items.AddObject(p, "q", FakeOb(3));              // last of p's level
    items.Insert(p, "before-p");                     // directly before p
    items.AddChildFirst(root, "first");
    items.AddFirst(root, "top-first");               // first top-level node
    items.Add(nullptr, "top-last");
    // Trace: p and q are root's children; before-p goes in front of p and first in front of all of
    // them, so root holds first, before-p, p, q; top-first and top-last frame root at the top
    // level.
    EXPECT_EQ(FlatTexts(tree), (Texts{"top-first", "root", "first", "before-p", "p", "q", "top-last"}));
    EXPECT_EQ(root->Data, FakeOb(1));
    EXPECT_EQ(NodeByText(tree, "q")->Data, FakeOb(3));
    EXPECT_EQ(NodeByText(tree, "q")->GetParent(), root);
    EXPECT_EQ(NodeByText(tree, "q")->GetLevel(), 1);
    // q is the fourth of root's children (first, before-p, p, q), hence index 3 at level 1.
    EXPECT_EQ(NodeByText(tree, "q")->GetIndex(), 3);
}

TEST(TreeNodes, AWindowThatRefusesAnItemLeavesTheTreeAsItWas)
{
    struct Refusing : TMyCustomTreeView {
        bool refuse = false;
        // Returning false makes every item insertion fail, as a window without room for it would.
        bool WindowInsertItem(TMyTreeNode*) override { return !refuse; }
    } tree;
    FillSample(tree);
    int additions = 0;
    tree.OnAddition = [&](TMyTreeNode*) { ++additions; };
    tree.refuse = true;
    try {
        tree.Items().AddChild(NodeByText(tree, "A"), "Z");
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Unable to insert an item");
    }
    // The refused node is neither left in the list nor announced through OnAddition.
    EXPECT_EQ(FlatTexts(tree), (Texts{"A", "A1", "A1a", "A2", "B", "B1", "C"}));
    EXPECT_EQ(additions, 0);
}

TEST(TreeNodes, MoveToModes)
{
    struct Case {
        const char* node;
        const char* dest;
        TNodeAttachMode mode;
        Texts order;
    };
    // Trace of the first case: naAdd onto A1 makes C the last sibling of A1, after A2 under A, and
    // B, B1 follow. Each node moves together with its subtree, as A1a does after A1 in the sixth
    // case.
    const Case cases[] = {
        {"C", "A1", naAdd, {"A", "A1", "A1a", "A2", "C", "B", "B1"}},
        {"C", "A2", naAddFirst, {"A", "C", "A1", "A1a", "A2", "B", "B1"}},
        {"A2", "B", naAddChild, {"A", "A1", "A1a", "B", "B1", "A2", "C"}},
        {"C", "B", naAddChildFirst, {"A", "A1", "A1a", "A2", "B", "C", "B1"}},
        {"B", "A", naInsert, {"B", "B1", "A", "A1", "A1a", "A2", "C"}},
        {"A1", "A2", naAdd, {"A", "A2", "A1", "A1a", "B", "B1", "C"}},
        // Nothing moves onto itself or below itself.
        {"A", "A", naInsert, {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
        {"A", "A1a", naInsert, {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
    };
    for (const Case& c : cases) {
        TMyCustomTreeView tree;
        FillSample(tree);
        NodeByText(tree, c.node)->MoveTo(NodeByText(tree, c.dest), c.mode);
        EXPECT_EQ(FlatTexts(tree), c.order) << c.node << " to " << c.dest << " mode " << c.mode;
    }
}

TEST(TreeNodes, SwappingTwoPartsKeepsTheirValuesAndFiresNoChange)
{
    TMyCustomTreeView tree;
    TMyTreeNode* project = tree.AddObject(nullptr, "project", FakeOb(0));
    TMyTreeNode* first = tree.AddChildObject(project, "first", FakeOb(1));
    TMyTreeNode* second = tree.AddChildObject(project, "second", FakeOb(2));
    tree.Items().AddChild(first, "child1");
    tree.Items().AddChild(first, "child2");
    first->ObjectIndex = 0;
    first->CodeKey = "01";
    second->ObjectIndex = 1;
    tree.SetSelected(first);
    int changes = 0;
    int changing = 0;
    tree.OnChange = [&](TMyTreeNode*) { ++changes; };
    tree.OnChanging = [&](TMyTreeNode*, bool&) { ++changing; };

    // Swapping two sibling parts is the same pair of moves: the second call puts second in front
    // of first.
    first->MoveTo(second, naInsert);  // no place change: first is already before second
    second->MoveTo(first, naInsert);
    EXPECT_EQ(FlatTexts(tree), (Texts{"project", "second", "first", "child1", "child2"}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(changing, 0);
    EXPECT_EQ(tree.GetSelected(), first);
    // Data, ObjectIndex and CodeKey belong to the node objects and travel with them through the
    // move; the selection stays on first without any OnChanging or OnChange.
    EXPECT_EQ(first->Data, FakeOb(1));
    EXPECT_EQ(first->ObjectIndex, 0);
    EXPECT_EQ(first->CodeKey, "01");
    EXPECT_EQ(second->Data, FakeOb(2));
    EXPECT_EQ(first->GetIndex(), 1);

    // The handlers are back afterwards.
    tree.SetSelected(second);
    // One selection move now fires each handler once, so moving nodes did not leave them detached.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changing, 1);
}

TEST(TreeNodes, LosingTheLastChildCollapsesTheParent)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    TMyTreeNode* b = NodeByText(tree, "B");
    b->Expand(false);
    ASSERT_TRUE(b->Expanded());
    NodeByText(tree, "B1")->Delete();
    // B lost its only child, so it reports neither expansion nor children.
    EXPECT_FALSE(b->Expanded());
    EXPECT_FALSE(b->HasChildren());

    TMyTreeNode* a1 = NodeByText(tree, "A1");
    a1->Expand(false);
    NodeByText(tree, "A1a")->MoveTo(NodeByText(tree, "C"), naAddChild);
    EXPECT_FALSE(a1->Expanded());
    // A1 collapses once its only child leaves, and the destination C ends up expanded.
    EXPECT_TRUE(NodeByText(tree, "C")->Expanded());
}

TEST(TreeNodes, DeletingFiresDeletionForTheSubtreeAndNeverTouchesTheObjects)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    // FakeOb's address lies in a char pool and is no constructed object, so deleting the node must
    // neither destroy nor use its Data.
    NodeByText(tree, "A1a")->Data = FakeOb(5);
    std::vector<std::string> deleted;
    tree.OnDeletion = [&](TMyTreeNode* n) {
        deleted.push_back(n->Text());
        EXPECT_TRUE(n->Deleting());
        // Only the deleted subtree's root is already detached when its event fires; its
        // descendants still report their parents.
        EXPECT_EQ(n->GetParent() == nullptr, n->Text() == "A");
    };
    NodeByText(tree, "A")->Delete();
    // The events come in flat order, the subtree's root first and then its descendants.
    EXPECT_EQ(deleted, (Texts{"A", "A1", "A1a", "A2"}));
    EXPECT_EQ(FlatTexts(tree), (Texts{"B", "B1", "C"}));
}

} // namespace
