// Sorting a tree view's siblings: by the tree's OnCompare, else by the captions' bytes.

#include "core/view/tree_view.h"

#include <algorithm>

void TMyCustomTreeView::SetSortType(TSortType Value)
{
    if (Value == sortType_)
        return;
    sortType_ = Value;
    // Switching to stNone keeps the present order; any other type sorts the whole tree at once.
    if (Value != stNone)
        AlphaSort(true);
}

void TMyCustomTreeView::AlphaSort(bool Recurse)
{
    SortChildren(nullptr, Recurse);
}

void TMyCustomTreeView::SortChildren(TMyTreeNode* Parent, bool Recurse)
{
    if (Parent && Parent->Deleting())
        return;
    auto& list = items_.ChildrenOf(Parent);
    // OnCompare sets compare, negative meaning a goes before b; without it the captions compare
    // byte by byte.
    const auto before = [this](const std::unique_ptr<TMyTreeNode>& a, const std::unique_ptr<TMyTreeNode>& b) {
        int compare = 0;
        if (OnCompare)
            OnCompare(a.get(), b.get(), 0, compare);
        else
            compare = a->Text().compare(b->Text());
        return compare < 0;
    };
    // Only a level out of order is sorted: stable_sort keeps equal nodes in their old order, and
    // the cache is cleared because flat indexes change.
    if (!std::is_sorted(list.begin(), list.end(), before)) {
        std::stable_sort(list.begin(), list.end(), before);
        items_.ClearCache();
        WindowSortChildren(Parent);
    }
    if (Recurse)
        for (const auto& child : list)
            SortChildren(child.get(), true);
}
