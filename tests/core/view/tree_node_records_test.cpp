// The node records of a tree view: their bytes field by field, the caption cut, copying one collection into
// another and a node into another, damaged records, nodes kept across a re-created window, and siblings
// sorted again when a caption changes.

#include "core/text/cp936.h"
#include "core/view/tree_node_records.h"
#include "tree_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Encodes a value as four little-endian bytes, the way the records store it. Through the unsigned
// cast, -1 becomes four 0xFF bytes.
std::string Int32(std::int32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// One record as the stream holds it: size, then children, reference, image, overlay, selected, state, caption.
std::string Record(int children, int reference, int image, int overlay, int selected, int state, const std::string& caption)
{
    // The size does not count its own four bytes. Six 4-byte fields (24) plus one length byte make
    // 25, so the caption "A" gives a size of 26.
    return Int32(25 + static_cast<int>(caption.size())) + Int32(children) + Int32(reference) + Int32(image) +
           Int32(overlay) + Int32(selected) + Int32(state) + static_cast<char>(caption.size()) + caption;
}

} // namespace

TEST(NodeRecords, FieldsInTheTreesOwnOrder)
{
    TMyCustomTreeView tree;
    TMyTreeNodes& items = tree.Items();
    TMyTreeNode* a = items.AddChildObject(nullptr, "A", FakeOb(1));
    a->SetImageIndex(3);
    a->SetSelectedIndex(4);
    a->SetOverlayIndex(5);
    a->SetStateIndex(2);
    items.AddChildObject(a, "x", FakeOb(2));
    items.AddChildObject(nullptr, "BB", FakeOb(1)); // the same object again: the same reference
    a->ObjectIndex = 9;
    a->CodeKey = "K";

    // The stream starts with 2, the count of top-level nodes A and BB. Records follow depth first:
    // A, its child x, then BB. Objects lists each distinct object once in first-seen order, and
    // references count from 1, so A and BB both refer to 1. Untouched nodes write image and
    // selected as 0 and overlay and state as -1. ObjectIndex and CodeKey are not written.
    const TNodeRecords r = items.WriteData();
    EXPECT_EQ(r.Objects, (std::vector<TZqOb*>{FakeOb(1), FakeOb(2)}));
    EXPECT_EQ(r.Bytes, Int32(2) + Record(1, 1, 3, 5, 4, 2, "A") + Record(0, 2, 0, -1, 0, -1, "x") +
                           Record(0, 1, 0, -1, 0, -1, "BB"));
}

TEST(NodeRecords, CaptionsAreCutAt255BytesNeverInsideACharacter)
{
    struct Case {
        std::string caption;
        std::size_t kept;
    };
    const std::string wide = cp936::gbk("中");
    std::string wides;
    for (int i = 0; i < 200; ++i)
        wides += wide;
    // 中 takes two bytes here. "a" plus 127 of them is exactly 255 bytes, while 127 of them alone
    // end at 254 and a 128th would be cut in half.
    const Case cases[] = {
        {std::string(255, 'a'), 255},
        {std::string(300, 'a'), 255}, // a record of 280 bytes
        {"a" + wides, 255},           // the 255th byte ends a character
        {wides, 254},                 // the 255th byte would start one
    };
    for (const Case& c : cases) {
        TMyCustomTreeView tree;
        tree.Items().AddChild(nullptr, c.caption);
        const TNodeRecords r = tree.Items().WriteData();
        // The total is the top-level count, the record's size field, 25 fixed bytes and the kept
        // caption.
        EXPECT_EQ(r.Bytes.size(), 4 + 4 + 25 + c.kept);
        EXPECT_EQ(r.Bytes.substr(4, 4), Int32(25 + static_cast<int>(c.kept)));
        TMyCustomTreeView copy;
        copy.Items().ReadData(r);
        EXPECT_EQ(copy.Items().GetFirstNode()->Text(), c.caption.substr(0, c.kept));
    }
}

TEST(NodeRecords, AssignCopiesNodesObjectsAndPicturesButNotTheFillersNumbers)
{
    TMyCustomTreeView source;
    FillSample(source);
    TMyTreeNode* a1 = NodeByText(source, "A1");
    a1->Data = FakeOb(7);
    a1->SetImageIndex(2);
    a1->SetStateIndex(3);
    a1->ObjectIndex = 4;
    a1->CodeKey = "01";

    TMyCustomTreeView target;
    target.Items().AddChild(nullptr, "old");
    std::vector<std::string> added; // the caption each node has when OnAddition fires
    target.OnAddition = [&added](TMyTreeNode* n) { added.push_back(n->Text()); };
    // The target's own node "old" is replaced by copies of the source nodes. OnAddition fires once
    // per new node, in tree order, with the caption already set.
    target.Items().Assign(source.Items());

    EXPECT_EQ(FlatTexts(target), FlatTexts(source));
    EXPECT_EQ(added, FlatTexts(source));
    for (int i = 0; i < source.GetCount(); ++i)
        EXPECT_EQ(target.GetNodeFromIndex(i)->GetLevel(), source.GetNodeFromIndex(i)->GetLevel());
    TMyTreeNode* copy = NodeByText(target, "A1");
    EXPECT_EQ(copy->Data, FakeOb(7));
    EXPECT_EQ(copy->ImageIndex(), 2);
    EXPECT_EQ(copy->StateIndex(), 3);
    // ObjectIndex and CodeKey are not copied, so the new node starts with 0 and an empty key.
    EXPECT_EQ(copy->ObjectIndex, 0);
    EXPECT_EQ(copy->CodeKey, "");

    // One node into another: caption, object and pictures; the target keeps its own numbers.
    TMyTreeNode* c = NodeByText(target, "C");
    c->ObjectIndex = 5;
    c->CodeKey = "C5";
    c->Assign(*a1);
    EXPECT_EQ(c->Text(), "A1");
    EXPECT_EQ(c->Data, FakeOb(7));
    EXPECT_EQ(c->ImageIndex(), 2);
    EXPECT_EQ(c->StateIndex(), 3);
    EXPECT_EQ(c->ObjectIndex, 5);
    EXPECT_EQ(c->CodeKey, "C5");
}

TEST(NodeRecords, DamagedRecordsAreRefusedWithoutTrustingTheirCounts)
{
    const std::string good = Int32(1) + Record(1, 0, 0, -1, 0, -1, "A") + Record(0, 0, 0, -1, 0, -1, "b");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Size 24 is one below the 25 fixed bytes every record needs.
    std::string shortSize = good;
    shortSize.replace(4, 4, Int32(24));
    std::string longCaption = Int32(1) + Record(0, 0, 0, -1, 0, -1, "A");
    // Offset 4 + 4 + 24 = 32 is the caption length byte. A value of 9 claims more caption than the
    // record's 26 bytes can hold.
    longCaption[4 + 4 + 24] = 9; // a caption longer than its record
    const Case cases[] = {
        {"empty", ""},
        {"cut in the count", good.substr(0, 3)},
        {"cut in a record", good.substr(0, 20)},
        {"cut before a child", good.substr(0, 4 + 26)},
        {"negative count", Int32(-1)},
        {"a count past the bytes", Int32(0x7FFFFFFF) + Record(0, 0, 0, -1, 0, -1, "A")},
        {"children past the bytes", Int32(1) + Record(0x7FFFFFFF, 0, 0, -1, 0, -1, "A")},
        {"a size below the fixed fields", shortSize},
        {"a caption past its record", longCaption},
    };
    for (const Case& c : cases) {
        TMyCustomTreeView tree;
        EXPECT_EQ(ErrorOf([&] { tree.Items().ReadData({c.bytes, {}}); }), "Invalid node data") << c.what;
        // Every damaged stream raises the same error and leaves no more than the two nodes a good
        // stream would build. So a count of 0x7FFFFFFF does not turn into that many nodes.
        EXPECT_LE(tree.GetCount(), 2) << c.what;
    }
    // A reference to no recorded object reads as nil.
    TMyCustomTreeView tree;
    // The stream itself is sound, so ReadData builds the node and only its Data is left nil.
    tree.Items().ReadData({Int32(1) + Record(0, 3, 0, -1, 0, -1, "A"), {FakeOb(1)}});
    EXPECT_EQ(tree.Items().GetFirstNode()->Data, nullptr);
}

TEST(NodeRecords, NodesOutliveTheirWindowAsNewObjects)
{
    TMyCustomTreeView tree;
    FillSample(tree);
    NodeByText(tree, "A")->Expand(false);
    NodeByText(tree, "A1")->Expand(false);
    NodeByText(tree, "B1")->Data = FakeOb(3);
    NodeByText(tree, "B1")->ObjectIndex = 2;
    NodeByText(tree, "B1")->CodeKey = "B";
    tree.SetSelected(NodeByText(tree, "B1"));
    std::vector<std::string> changes;
    tree.OnChange = [&changes](TMyTreeNode* n) { changes.push_back(n ? n->Text() : "nil"); };

    const std::vector<std::string> before = FlatTexts(tree);
    // Rebuilds every node as a new object from the recorded state. Order, captions, expansion,
    // selection and Data survive; ObjectIndex and CodeKey do not.
    tree.RecreateWindow();

    EXPECT_EQ(FlatTexts(tree), before);
    std::vector<bool> expanded;
    for (TMyTreeNode* n = tree.Items().GetFirstNode(); n; n = n->GetNext())
        expanded.push_back(n->Expanded());
    // Two nodes come back expanded, matching the two that were expanded before the rebuild.
    EXPECT_EQ(expanded, (std::vector<bool>{true, true, false, false, false, false, false}));
    TMyTreeNode* b1 = NodeByText(tree, "B1");
    EXPECT_EQ(tree.GetSelected(), b1);
    EXPECT_EQ(changes.back(), "B1") << "whoever kept the old selected node hears of the new one";
    EXPECT_EQ(b1->Data, FakeOb(3));
    EXPECT_EQ(b1->ObjectIndex, 0);
    EXPECT_EQ(b1->CodeKey, "");
}

TEST(TreeSort, ASortTypeOnCaptionsSortsTheSiblingsOfAChangedCaption)
{
    TMyCustomTreeView tree;
    TMyTreeNodes& items = tree.Items();
    TMyTreeNode* p = items.AddChild(nullptr, "p");
    for (const char* t : {"c", "a", "b"})
        items.AddChild(p, t);
    items.AddChild(nullptr, "o");
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"p", "c", "a", "b", "o"})) << "stNone keeps the order";
    NodeByText(tree, "c")->SetText("d");
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"p", "d", "a", "b", "o"}));

    // Sorting the whole tree puts o before p at the top level and a, b, d under p. After a becomes
    // e, only p's children are sorted again, giving b, d, e.
    tree.SetSortType(stText);
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"o", "p", "a", "b", "d"})) << "setting it sorts the tree";
    NodeByText(tree, "a")->SetText("e");
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"o", "p", "b", "d", "e"}));

    // OnCompare decides the order: here captions backwards.
    tree.OnCompare = [](TMyTreeNode* a, TMyTreeNode* b, int, int& compare) { compare = b->Text().compare(a->Text()); };
    // stBoth uses OnCompare, which here reverses the captions: p comes before o, and the children
    // run e, d, b. Renaming b to f then moves it to the front.
    tree.SetSortType(stBoth);
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"p", "e", "d", "b", "o"}));
    NodeByText(tree, "b")->SetText("f");
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"p", "f", "e", "d", "o"}));

    tree.SetSortType(stData);
    // Under stData a caption change does not sort again, so z stays where d was.
    NodeByText(tree, "d")->SetText("z");
    EXPECT_EQ(FlatTexts(tree), (std::vector<std::string>{"p", "f", "e", "z", "o"})) << "not on a caption";
}
