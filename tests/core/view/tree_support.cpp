/*
 * Builds and inspects small trees for the tests: FakeOb hands out distinct object addresses,
 * FillSample builds the seven-node sample, and FlatTexts and NodeByText walk the tree in flat
 * order through GetNext.
 */
#include "tree_support.h"

TZqOb* FakeOb(int i)
{
    static char pool[64];
    // The addresses are only compared, never used as objects; i from 0 to 63 stays inside the
    // pool.
    return reinterpret_cast<TZqOb*>(&pool[i]);
}

std::vector<std::string> FlatTexts(TMyCustomTreeView& tree)
{
    std::vector<std::string> texts;
    for (TMyTreeNode* n = tree.Items().GetFirstNode(); n; n = n->GetNext())
        texts.push_back(n->Text());
    return texts;
}

void FillSample(TMyCustomTreeView& tree)
{
    TMyTreeNodes& items = tree.Items();
    TMyTreeNode* a = items.AddChild(nullptr, "A");
    TMyTreeNode* a1 = items.AddChild(a, "A1");
    items.AddChild(a1, "A1a");
    items.AddChild(a, "A2");
    // Add next to a puts B at a's level, which is the top level.
    TMyTreeNode* b = items.Add(a, "B");
    items.AddChild(b, "B1");
    items.Add(nullptr, "C");
}

TMyTreeNode* NodeByText(TMyCustomTreeView& tree, const std::string& text)
{
    for (TMyTreeNode* n = tree.Items().GetFirstNode(); n; n = n->GetNext()) {
        if (n->Text() == text)
            return n;
    }
    // Null when no node carries the text; with duplicates, the first in flat order wins.
    return nullptr;
}
