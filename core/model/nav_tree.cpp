/*
 * Declares the stored properties of the navigation tree's three levels and fills a tree view from
 * them. DisplayTv walks the section, sub and node lists in nesting order. It skips entries that
 * GetObject gives no object for and treats an absent child list as no children.
 */
#include "core/model/nav_tree.h"

#include "core/view/tree.h"

// TDeBaseOb holds the range fields; TSubNode and TSecNode add only their child lists.
ZQ_DEFINE_CLASS(TDeBaseOb, TZqOb, ZQ_PROP(BeginDeBh), ZQ_PROP(EndDebh))
ZQ_DEFINE_CLASS(TNodeOb, TDeBaseOb)
ZQ_DEFINE_CLASS(TSubNode, TDeBaseOb, ZQ_PROP(NodeList))
ZQ_DEFINE_CLASS(TSecNode, TDeBaseOb, ZQ_PROP(SubList))

TDeBaseOb::~TDeBaseOb() = default;
TNodeOb::~TNodeOb() = default;
TSubNode::~TSubNode() = default;
TSecNode::~TSecNode() = default;
TNodeList::~TNodeList() = default;
TSubList::~TSubList() = default;
TSecList::~TSecList() = default;

TNodeOb* TNodeList::GetObject(int index) const
{
    return GetObAs<TNodeOb>(index);
}

TSubNode* TSubList::GetObject(int index) const
{
    return GetObAs<TSubNode>(index);
}

TSecNode* TSecList::GetObject(int index) const
{
    return GetObAs<TSecNode>(index);
}

void TSecList::DisplayTv(ITreeView& tree) const
{
    // The update guard spans the clear and every add of the rebuild.
    TTreeUpdate update(tree);
    tree.Clear();
    for (int i = 0; i < Count(); ++i) {
        TSecNode* sec = GetObject(i);
        if (!sec)
            continue;
        TMyTreeNode* secNode = tree.AddChildObject(nullptr, sec->Mc, sec);
        const TSubList* subs = sec->GetSubList();
        for (int j = 0; subs && j < subs->Count(); ++j) {
            TSubNode* sub = subs->GetObject(j);
            if (!sub)
                continue;
            TMyTreeNode* subNode = tree.AddChildObject(secNode, sub->Mc, sub);
            const TNodeList* nodes = sub->GetNodeList();
            for (int k = 0; nodes && k < nodes->Count(); ++k)
                if (TNodeOb* node = nodes->GetObject(k))
                    tree.AddChildObject(subNode, node->Mc, node);
        }
    }
}

void DisplayTv(const TSecList* list, ITreeView& tree)
{
    if (list)
        list->DisplayTv(tree);
}
