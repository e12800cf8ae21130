/*
 * Represents one node of the tree: it keeps its caption, picture indexes and place in the
 * hierarchy, and leaves window, expansion and selection work to the tree view it reaches through
 * its owning collection. Each setter returns early on a deleting node or an unchanged value;
 * otherwise it stores the value and calls Changed, which repaints the node's item. Navigation
 * reads parent_ and the sibling list the collection hands out, so GetNext, GetPrev and
 * GetAbsoluteIndex all follow the same depth-first order as the collection's flat indexes.
 */
#include "core/view/tree_node.h"

#include "core/view/tree_error.h"
#include "core/view/tree_nodes.h"
#include "core/view/tree_view.h"

#include <algorithm>
#include <string>

TMyTreeNode::TMyTreeNode(TMyTreeNodes* Owner) : owner_(Owner) {}

TMyTreeNode::~TMyTreeNode() = default;

TMyCustomTreeView* TMyTreeNode::TreeView() const
{
    // Null when the node has no owning collection, so callers test the result before using the
    // view.
    return owner_ ? owner_->Owner() : nullptr;
}

void TMyTreeNode::Changed()
{
    if (TMyCustomTreeView* view = TreeView())
        view->WindowUpdateItem(this);
}

void TMyTreeNode::SetText(const std::string& S)
{
    if (deleting_ || S == text_)
        return;
    text_ = S;
    Changed();
    TMyCustomTreeView* view = TreeView();
    // With a text-based sort the renamed node may now be out of place, so its own level (the
    // parent's children, or the top level when parent_ is null) is sorted again, without
    // recursion.
    if (view && (view->SortType() == stText || view->SortType() == stBoth))
        view->SortChildren(parent_, false);
}

void TMyTreeNode::Assign(const TMyTreeNode& Source)
{
    if (deleting_ || &Source == this)
        return;
    Data = Source.Data;
    // SetText may re-sort the siblings; the index fields below are then written directly,
    // bypassing their setters, so the final Changed repaints them.
    SetText(Source.text_);
    imageIndex_ = Source.imageIndex_;
    selectedIndex_ = Source.selectedIndex_;
    stateIndex_ = Source.stateIndex_;
    overlayIndex_ = Source.overlayIndex_;
    Changed();
}

void TMyTreeNode::AlphaSort(bool Recurse)
{
    if (!deleting_ && TreeView())
        TreeView()->SortChildren(this, Recurse);
}

void TMyTreeNode::SetImageIndex(int I)
{
    if (deleting_ || I == imageIndex_)
        return;
    imageIndex_ = I;
    Changed();
}

void TMyTreeNode::SetSelectedIndex(int I)
{
    if (deleting_ || I == selectedIndex_)
        return;
    selectedIndex_ = I;
    Changed();
}

void TMyTreeNode::SetOverlayIndex(int I)
{
    if (deleting_ || I == overlayIndex_)
        return;
    overlayIndex_ = I;
    Changed();
}

void TMyTreeNode::SetStateIndex(int I)
{
    if (deleting_ || I == stateIndex_)
        return;
    stateIndex_ = I;
    Changed();
}

void TMyTreeNode::Expand(bool Recurse)
{
    if (!deleting_ && TreeView())
        TreeView()->SetExpanded(this, true, Recurse);
}

void TMyTreeNode::Collapse(bool Recurse)
{
    if (!deleting_ && TreeView())
        TreeView()->SetExpanded(this, false, Recurse);
}

bool TMyTreeNode::Selected() const
{
    return !deleting_ && TreeView() && TreeView()->GetSelected() == this;
}

void TMyTreeNode::SetSelected(bool B)
{
    if (deleting_ || !TreeView())
        return;
    if (B)
        TreeView()->SetSelected(this);
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

std::vector<std::unique_ptr<TMyTreeNode>>& TMyTreeNode::Siblings() const
{
    return owner_->ChildrenOf(parent_);
}

int TMyTreeNode::GetIndex() const
{
    if (deleting_)
        return 0;
    const auto& list = Siblings();
    // A linear search of the sibling list; the iterator's distance from the start is the node's
    // position among its siblings.
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    return static_cast<int>(it - list.begin());
}

int TMyTreeNode::GetAbsoluteIndex() const
{
    if (deleting_)
        return 0;
    int index = 0;
    // Counts the nodes before this one in flat depth-first order, so the cost grows with the tree:
    // with top-level A (children A1, A2) and B, B gets 3.
    for (const TMyTreeNode* n = owner_->GetFirstNode(); n && n != this; n = n->GetNext())
        ++index;
    return index;
}

int TMyTreeNode::GetLevel() const
{
    // Top-level nodes are at level 0, their children at 1, and so on.
    int level = 0;
    for (const TMyTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

TMyTreeNode* TMyTreeNode::GetItem(int I) const
{
    // Walks from the first child as the native tree does, so a negative index stops at the first child.
    if (I < 0 && !children_.empty())
        return children_.front().get();
    if (I < 0 || I >= GetCount())
        throw ETreeViewError("List index out of bounds (" + std::to_string(I) + ")");
    return children_[static_cast<std::size_t>(I)].get();
}

TMyTreeNode* TMyTreeNode::GetFirstChild() const
{
    return children_.empty() ? nullptr : children_.front().get();
}

TMyTreeNode* TMyTreeNode::GetLastChild() const
{
    return children_.empty() ? nullptr : children_.back().get();
}

TMyTreeNode* TMyTreeNode::GetNextSibling() const
{
    if (deleting_)
        return nullptr;
    const auto& list = Siblings();
    // Uses GetIndex, so each call scans the sibling list.
    const std::size_t i = static_cast<std::size_t>(GetIndex()) + 1;
    return i < list.size() ? list[i].get() : nullptr;
}

TMyTreeNode* TMyTreeNode::GetPrevSibling() const
{
    if (deleting_)
        return nullptr;
    const int i = GetIndex();
    return i > 0 ? Siblings()[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

TMyTreeNode* TMyTreeNode::GetNext() const
{
    // Pre-order: the first child, else the next sibling of this node or of the nearest ancestor
    // that has one; for A(A1, A2), B the order is A, A1, A2, B, and B has no next.
    if (!children_.empty())
        return children_.front().get();
    for (const TMyTreeNode* n = this; n; n = n->parent_) {
        if (TMyTreeNode* next = n->GetNextSibling())
            return next;
    }
    return nullptr;
}

TMyTreeNode* TMyTreeNode::GetPrev() const
{
    // The reverse of GetNext: the deepest last descendant of the previous sibling, else the
    // parent; for A(A1, A2), B, GetPrev of B is A2 and GetPrev of A1 is A.
    TMyTreeNode* prev = GetPrevSibling();
    if (!prev)
        return parent_;
    while (TMyTreeNode* last = prev->GetLastChild())
        prev = last;
    return prev;
}

bool TMyTreeNode::HasAsParent(const TMyTreeNode* Node) const
{
    for (const TMyTreeNode* p = parent_; p; p = p->parent_) {
        if (p == Node)
            return true;
    }
    return false;
}

void TMyTreeNode::Delete()
{
    // The flag keeps a node already being deleted, for example from an OnDeletion handler, from
    // being deleted a second time.
    if (!deleting_)
        owner_->DeleteNode(this);
}

void TMyTreeNode::MoveTo(TMyTreeNode* Destination, TNodeAttachMode Mode)
{
    // No checks here; MoveNode itself refuses deleting nodes and moves into the node's own
    // subtree.
    owner_->MoveNode(this, Destination, Mode);
}
