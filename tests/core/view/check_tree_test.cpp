/*
 * Checks TCheckTree, which keeps tri-state check boxes and radio buttons on a TMyCustomTreeView by
 * storing each node's picture as its StateIndex. A state set on a node runs down to its enabled
 * children, then up through every ancestor, which turns grayed when its children differ. The
 * picture index also shows the flatness (flat, 3-D or hot-tracked), whether the node is the hot
 * one, and whether it is disabled. CheckSample builds a fixed seven-node tree, and Indexes reads
 * every StateIndex in flat order. The last tests cover the two-bytes-per-node save format and
 * Assign.
 */
#include "core/view/check_tree.h"
#include "tree_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A report-dialog tree: the project, two parts with items, a third part without items.
struct CheckSample {
    // Members are built in declaration order, so the tree exists before TCheckTree is attached to
    // it.
    TMyCustomTreeView tree;
    TCheckTree check{tree};
    TMyTreeNode* root = nullptr;
    TMyTreeNode* p1 = nullptr;
    TMyTreeNode* a = nullptr;
    TMyTreeNode* b = nullptr;
    TMyTreeNode* p2 = nullptr;
    TMyTreeNode* c = nullptr;
    TMyTreeNode* p3 = nullptr;

    CheckSample()
    {
        TMyTreeNodes& items = tree.Items();
        // Flat order, which Indexes follows: project, p1, a, b, p2, c, p3.
        root = items.AddChild(nullptr, "project");
        p1 = items.AddChild(root, "p1");
        a = items.AddChild(p1, "a");
        b = items.AddChild(p1, "b");
        p2 = items.AddChild(root, "p2");
        c = items.AddChild(p2, "c");
        p3 = items.AddChild(root, "p3");
    }

    // The seven StateIndex values in GetFirstNode/GetNext order, matching the expected vectors.
    std::vector<int> Indexes()
    {
        std::vector<int> out;
        for (TMyTreeNode* n = tree.Items().GetFirstNode(); n; n = n->GetNext())
            out.push_back(n->StateIndex());
        return out;
    }

    // Gives null for a node that is not a TCheckTreeNode; NewNodesAreUncheckedCheckBoxes asserts
    // it is not null.
    TCheckTreeNode* Check(TMyTreeNode* n) { return dynamic_cast<TCheckTreeNode*>(n); }
};

// Each TEST_F gets its own freshly built tree.
struct CheckFixture : testing::Test, CheckSample {};

TEST(CheckTree, StateIndexReadsBack)
{
    // From 1 upward the states repeat in fives: unchecked, checked, grayed, unchecked, checked. So
    // 2, 7 and 12 all read as checked. Below that range -1 and 0 read as unchecked and -2 as
    // grayed, and 16 above it reads as grayed.
    const TCheckState expected[] = {
        csGrayed,    // -2
        csUnchecked, // -1: no picture set yet
        csUnchecked, csUnchecked, csChecked, csGrayed, csUnchecked, csChecked,          // 0..5
        csUnchecked, csChecked, csGrayed, csUnchecked, csChecked,                       // 6..10
        csUnchecked, csChecked, csGrayed, csUnchecked, csChecked,                       // 11..15
        csGrayed,    // 16
    };
    // The index is offset by 2, so -2 reads element 0.
    for (int i = -2; i <= 16; ++i)
        EXPECT_EQ(TCheckTree::StateOfIndex(i), expected[i + 2]) << "StateIndex " << i;
}

TEST_F(CheckFixture, NewNodesAreUncheckedCheckBoxes)
{
    // A new node has no picture yet (-1) and reads as unchecked. It is a check box (CheckType 1)
    // that is enabled and passes its state both down and up.
    auto* n = Check(a);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->StateIndex(), -1);
    EXPECT_EQ(n->CheckType, 1);
    EXPECT_TRUE(n->Enabled && n->CheckChildren && n->CheckParent);
    EXPECT_EQ(check.GetCheckState(n), csUnchecked);
}

TEST_F(CheckFixture, CheckingPassesDownAndRecomputesEveryAncestor)
{
    check.SetCheckState(p1, csChecked);
    // Checking p1 gives a and b picture 2. root turns grayed (3) because p2 and p3 still hold -1,
    // and nodes not reached keep -1.
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 2, 2, 2, -1, -1, -1}));
    check.SetCheckState(p2, csChecked);
    check.SetCheckState(p3, csChecked);
    EXPECT_EQ(Indexes(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2}));

    check.SetChecked(a, false);
    // With one child unchecked p1 is mixed, so p1 and root both become 3.
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 3, 1, 2, 2, 2, 2}));
    check.SetChecked(b, false);
    // Both children unchecked make p1 1, while root stays grayed because p2 and p3 are checked.
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 1, 1, 1, 2, 2, 2}));

    // A state set on root runs down to every node.
    check.SetChecked(root, false);
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
    check.SetChecked(root, true);
    EXPECT_EQ(Indexes(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(CheckFixture, SettingAStateIndexDirectlyChangesThatNodeOnly)
{
    // SetStateIndex writes only this node's picture; nothing runs down or up.
    p1->SetStateIndex(2);
    EXPECT_EQ(check.GetCheckState(p1), csChecked);
    EXPECT_EQ(root->StateIndex(), -1);
    EXPECT_EQ(a->StateIndex(), -1);
    // The node already has the state: nothing runs down or up.
    check.SetCheckState(p1, csChecked);
    EXPECT_EQ(Indexes(), (std::vector<int>{-1, 2, -1, -1, -1, -1, -1}));
}

TEST_F(CheckFixture, SpaceAndClickOnAGrayedNode)
{
    // One checked child of two makes p1 grayed.
    check.SetChecked(a, true);
    ASSERT_EQ(check.GetCheckState(p1), csGrayed);
    // Toggling a grayed node checks it and its children.
    check.ToggleCheckState(p1); // the space key
    EXPECT_EQ(check.GetCheckState(p1), csChecked);
    EXPECT_EQ(check.GetCheckState(b), csChecked);

    // A click is SetChecked(p1, !IsChecked(p1)). With GrayedIsChecked a grayed node counts as
    // checked, so the click unchecks p1 and a; without it, the click checks them.
    for (bool grayedIsChecked : {true, false}) {
        check.SetChecked(b, false);
        ASSERT_EQ(check.GetCheckState(p1), csGrayed);
        check.GrayedIsChecked = grayedIsChecked;
        check.SetChecked(p1, !check.IsChecked(p1)); // a click on the picture
        EXPECT_EQ(check.GetCheckState(p1), grayedIsChecked ? csUnchecked : csChecked);
        EXPECT_EQ(check.GetCheckState(a), grayedIsChecked ? csUnchecked : csChecked);
        // Restores a, so unchecking b in the next round makes p1 grayed again.
        check.SetChecked(a, true);
    }
}

TEST_F(CheckFixture, DisabledChildrenKeepTheirStateAndShowTheirOwnPictures)
{
    Check(b)->Enabled = false;
    // A disabled child is skipped when the state runs down, so b keeps -1 and p1 comes out grayed.
    check.SetChecked(p1, true);
    EXPECT_EQ(a->StateIndex(), 2);
    EXPECT_EQ(b->StateIndex(), -1);
    EXPECT_EQ(check.GetCheckState(p1), csGrayed);

    // Grayed before, grayed again after checking: the toggle ends unchecked.
    check.ToggleCheckState(p1);
    EXPECT_EQ(check.GetCheckState(p1), csUnchecked);
    EXPECT_EQ(check.GetCheckState(a), csUnchecked);

    check.ToggleCheckState(b); // disabled: the space key does nothing
    EXPECT_EQ(b->StateIndex(), -1);
    check.SetChecked(b, true); // a click still does
    // Being disabled, b shows 12 rather than 2, and StateOfIndex(12) reads as checked.
    EXPECT_EQ(b->StateIndex(), 12);
    EXPECT_EQ(check.GetCheckState(b), csChecked);
}

TEST_F(CheckFixture, FlatnessMovesEveryPictureAndOnlyWhenItChanges)
{
    check.SetChecked(a, true);
    check.SetFlatness(cfAlwaysFlat);
    // cfAlwaysFlat moves every node that has a picture into 1 to 3; nodes still at -1 keep it.
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 3, 2, -1, -1, -1, -1}));
    check.SetFlatness(cfAlways3d);
    // cfAlways3d moves every picture into 6 to 8, and the nodes that had none get 6, raised and
    // unchecked.
    EXPECT_EQ(Indexes(), (std::vector<int>{8, 8, 7, 6, 6, 6, 6}));
    check.SetChecked(c, true);
    // In 3-D, new states use the raised indexes: c and its parent p2 become 7.
    EXPECT_EQ(Indexes(), (std::vector<int>{8, 8, 7, 6, 7, 7, 6}));
    check.SetFlatness(cfHotTrack);
    // Under cfHotTrack every picture goes back to the flat indexes, and the former -1 nodes keep a
    // picture, 1.
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 3, 2, 1, 2, 2, 1}));
}

TEST_F(CheckFixture, TheHotNodeShowsTheRaisedPicture)
{
    check.SetFlatness(cfHotTrack);
    check.SetChecked(a, true);
    // Under cfHotTrack the hot node shows its raised picture: a's 2 becomes 7. Moving the hot node
    // gives a its 2 back and makes b 6, still unchecked.
    check.SetHotNode(a);
    EXPECT_EQ(a->StateIndex(), 7);
    check.SetHotNode(b);
    EXPECT_EQ(a->StateIndex(), 2);
    EXPECT_EQ(b->StateIndex(), 6);
    EXPECT_EQ(check.GetCheckState(b), csUnchecked);
    // Deleting the hot node leaves HotNode null.
    b->Delete();
    EXPECT_EQ(check.HotNode(), nullptr);
}

TEST_F(CheckFixture, RadioButtonsAndStatesWithoutPicture)
{
    TMyTreeNode* r1 = tree.Items().AddChild(p3, "r1");
    TMyTreeNode* r2 = tree.Items().AddChild(p3, "r2");
    // CheckType 2 gives radio pictures, 4 and 5. Checking r2 unchecks its sibling r1.
    Check(r1)->CheckType = 2;
    Check(r2)->CheckType = 2;
    check.SetChecked(r1, true);
    EXPECT_EQ(r1->StateIndex(), 5);
    check.ToggleCheckState(r2);
    EXPECT_EQ(r1->StateIndex(), 4);
    EXPECT_EQ(r2->StateIndex(), 5);
    EXPECT_FALSE(check.GrayedIsChecked && check.IsChecked(r1));

    TMyTreeNode* s = tree.Items().AddChild(p2, "s");
    // CheckType 3 has no picture. Its state goes to StoredState, StateIndex stays -1, and
    // GetCheckState reads StoredState.
    Check(s)->CheckType = 3;
    check.SetChecked(p2, true);
    EXPECT_EQ(Check(s)->StoredState, csChecked);
    EXPECT_EQ(s->StateIndex(), -1);
    EXPECT_EQ(check.GetCheckState(s), csChecked);
    check.ToggleCheckState(s); // a state without picture does not toggle
    EXPECT_EQ(check.GetCheckState(s), csChecked);
}

} // namespace

TEST_F(CheckFixture, CheckNodesDataHoldsTypeAndEnabledOfEveryNodeInFlatOrder)
{
    Check(a)->CheckType = 2;
    Check(b)->Enabled = false;
    Check(p3)->CheckType = 0;
    Check(p3)->Enabled = false;
    // Each node gives two bytes, CheckType then Enabled, in flat order. b's pair is 1,0 and p3's
    // is 0,0.
    const std::string bytes = check.WriteCheckNodesData();
    // project, p1, a, b, p2, c, p3
    EXPECT_EQ(bytes, std::string("\1\1\1\1\2\1\1\0\1\1\1\1\0\0", 14));

    CheckSample other;
    // A fresh tree of the same shape reads the bytes and writes them back unchanged.
    EXPECT_TRUE(other.check.ReadCheckNodesData(bytes));
    EXPECT_EQ(other.check.WriteCheckNodesData(), bytes);
    // No count: two bytes per node present; bytes that end early leave the rest as they were.
    CheckSample shorter;
    // Seven bytes cover three nodes and b's CheckType. b's Enabled byte is missing, so b stays
    // enabled and the call returns false.
    EXPECT_FALSE(shorter.check.ReadCheckNodesData(bytes.substr(0, 7)));
    EXPECT_EQ(shorter.Check(shorter.a)->CheckType, 2);
    EXPECT_TRUE(shorter.Check(shorter.b)->Enabled) << "b's second byte is missing";
}

TEST_F(CheckFixture, AssigningACheckNodePassesANewCheckChildrenDownAndANewCheckParentUp)
{
    CheckSample source;
    TCheckTreeNode* from = source.Check(source.a);
    from->SetStateIndex(2);
    from->CheckType = 1;
    from->Enabled = false;
    from->StoredState = 2;

    Check(p1)->CheckChildren = false;
    // Assign copies the text, StateIndex and the CheckChildren and CheckParent flags, but not
    // Enabled or StoredState. Because p1's CheckChildren goes from false to true, p1's checked
    // state runs down to a and b.
    Check(p1)->Assign(*from);
    EXPECT_EQ(p1->Text(), "a");
    EXPECT_EQ(p1->StateIndex(), 2);
    EXPECT_TRUE(Check(p1)->CheckChildren);
    EXPECT_EQ(a->StateIndex(), 2) << "the state ran down when CheckChildren came on";
    EXPECT_EQ(b->StateIndex(), 2);
    EXPECT_TRUE(Check(p1)->Enabled) << "Enabled is not copied";
    EXPECT_EQ(Check(p1)->StoredState, 0) << "StoredState is not copied";

    Check(c)->CheckParent = false;
    // c's CheckParent goes from false to true, so p2 recomputes from its only child to checked.
    // root turns grayed because p3 is not checked.
    Check(c)->Assign(*from);
    EXPECT_TRUE(Check(c)->CheckParent);
    EXPECT_EQ(p2->StateIndex(), 2) << "the parent recomputed when CheckParent came on";
    EXPECT_EQ(root->StateIndex(), 3) << "and every ancestor: p3 is unchecked";

    const int before = p3->StateIndex();
    Check(p3)->Assign(*from); // CheckChildren and CheckParent unchanged: nothing passes on
    EXPECT_EQ(p3->StateIndex(), 2);
    EXPECT_EQ(root->StateIndex(), 3);
    // Shows that the 2 came from Assign and not from before.
    EXPECT_NE(before, 2);
}
