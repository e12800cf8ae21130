/*
 * Keeps the node tree of one view: top-level nodes in roots_ and each node's children in its own
 * list, all held by unique_ptr, so taking a node out of its list frees its whole subtree. Every
 * add goes through InternalAdd and Target, which turn a destination and an attach mode into a
 * parent and a position. Moves and deletes unlink the node the same way, then report to the view's
 * Window calls and handlers. Each structural change clears the one-entry index cache used by
 * GetNodeFromIndex.
 */
#include "core/view/tree_nodes.h"

#include "core/view/tree_error.h"
#include "core/view/tree_view.h"

#include <algorithm>
#include <utility>

namespace {

using NodeList = std::vector<std::unique_ptr<TMyTreeNode>>;

std::unique_ptr<TMyTreeNode> TakeFrom(NodeList& list, TMyTreeNode* node)
{
    // Requires node to be in list; the caller receives ownership of it.
    auto it = std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
    std::unique_ptr<TMyTreeNode> owned = std::move(*it);
    list.erase(it);
    return owned;
}

} // namespace

TMyTreeNodes::TMyTreeNodes(TMyCustomTreeView* Owner) : owner_(Owner) {}

TMyTreeNodes::~TMyTreeNodes() = default;

NodeList& TMyTreeNodes::ChildrenOf(TMyTreeNode* Parent)
{
    return Parent ? Parent->children_ : roots_;
}

void TMyTreeNodes::ClearCache()
{
    cacheNode_ = nullptr;
    cacheIndex_ = 0;
}

TMyTreeNode* TMyTreeNodes::AddChild(TMyTreeNode* Parent, const std::string& S)
{
    return InternalAdd(Parent, naAddChild, S, nullptr);
}

TMyTreeNode* TMyTreeNodes::AddChildObject(TMyTreeNode* Parent, const std::string& S, TZqOb* Obj)
{
    return InternalAdd(Parent, naAddChild, S, Obj);
}

TMyTreeNode* TMyTreeNodes::AddChildFirst(TMyTreeNode* Parent, const std::string& S)
{
    return InternalAdd(Parent, naAddChildFirst, S, nullptr);
}

TMyTreeNode* TMyTreeNodes::Add(TMyTreeNode* Sibling, const std::string& S)
{
    return InternalAdd(Sibling, naAdd, S, nullptr);
}

TMyTreeNode* TMyTreeNodes::AddObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj)
{
    return InternalAdd(Sibling, naAdd, S, Obj);
}

TMyTreeNode* TMyTreeNodes::AddFirst(TMyTreeNode* Sibling, const std::string& S)
{
    return InternalAdd(Sibling, naAddFirst, S, nullptr);
}

TMyTreeNode* TMyTreeNodes::Insert(TMyTreeNode* Sibling, const std::string& S)
{
    return InternalAdd(Sibling, naInsert, S, nullptr);
}

TMyTreeNode* TMyTreeNodes::InsertObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj)
{
    return InternalAdd(Sibling, naInsert, S, Obj);
}

namespace {

// The parent and position a node goes to, relative to a destination node (nil: the top level).
std::pair<TMyTreeNode*, std::size_t> Target(TMyTreeNode* dest, TNodeAttachMode mode, const NodeList& roots)
{
    const bool asChild = mode == naAddChild || mode == naAddChildFirst;
    // The child modes use dest as the parent, the others use dest's parent, and a nil dest means
    // the top level.
    TMyTreeNode* parent = asChild ? dest : (dest ? dest->GetParent() : nullptr);
    const std::size_t count = parent ? static_cast<std::size_t>(parent->GetCount()) : roots.size();
    switch (mode) {
    case naAddFirst:
    case naAddChildFirst:
        return {parent, 0};
    case naInsert:
        // dest's current index, so the new node lands directly before it; with a nil dest it goes
        // first.
        return {parent, dest ? static_cast<std::size_t>(dest->GetIndex()) : 0};
    case naAdd:
    case naAddChild:
    default:
        return {parent, count};
    }
}

} // namespace

TMyTreeNode* TMyTreeNodes::InternalAdd(TMyTreeNode* Node, TNodeAttachMode Mode, const std::string& S, TZqOb* Obj)
{
    // Adding next to a node that is being deleted is refused with nil.
    if (Node && Node->Deleting())
        return nullptr;
    std::unique_ptr<TMyTreeNode> created = owner_->CreateNode();
    created->owner_ = this;
    created->Data = Obj;
    created->text_ = S;
    auto [parent, pos] = Target(Node, Mode, roots_);
    created->parent_ = parent;
    TMyTreeNode* node = created.get();
    NodeList& list = ChildrenOf(parent);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), std::move(created));
    // Flat indexes after the new node shift by one, so the cache is dropped.
    ClearCache();
    if (!owner_->WindowInsertItem(node)) {
        // On failure the node is unlinked again and freed with the discarded pointer before the
        // exception leaves.
        TakeFrom(list, node);
        throw EOutOfResources("Unable to insert an item");
    }
    // While ReadData runs, OnAddition waits until the record's fields are set.
    if (owner_->OnAddition && !reading_)
        owner_->OnAddition(node);
    return node;
}

void TMyTreeNodes::MoveNode(TMyTreeNode* Node, TMyTreeNode* Destination, TNodeAttachMode Mode)
{
    // Moving a node onto itself or into its own subtree would make it its own ancestor, so such
    // calls do nothing.
    if (Node->Deleting() || Destination == Node || (Destination && Destination->HasAsParent(Node)))
        return;
    if (Destination && Destination->Deleting())
        return;
    // A move is no change of the selection: the tree's change handlers sleep meanwhile.
    struct Detach {
        TMyCustomTreeView* view;
        // The handlers are taken out for the move and put back by the destructor, also when a
        // Window call throws.
        decltype(view->OnChanging) changing = std::exchange(view->OnChanging, nullptr);
        decltype(view->OnChange) change = std::exchange(view->OnChange, nullptr);
        ~Detach()
        {
            view->OnChanging = std::move(changing);
            view->OnChange = std::move(change);
        }
    } detach{owner_};

    ClearCache();
    TMyTreeNode* oldParent = Node->parent_;
    std::unique_ptr<TMyTreeNode> owned = TakeFrom(ChildrenOf(oldParent), Node);
    // A parent left without children is marked collapsed.
    if (oldParent && oldParent->children_.empty())
        oldParent->expanded_ = false;
    // Target runs after the node is unlinked, so naInsert sees the destination's index in the
    // shortened list: moving the node at index 1 before the sibling at index 3 finds that sibling
    // at 2 and inserts at 2, directly before it.
    auto [parent, pos] = Target(Destination, Mode, roots_);
    NodeList& list = ChildrenOf(parent);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), std::move(owned));
    Node->parent_ = parent;
    // The node's subtree comes back in new items, which start collapsed.
    for (TMyTreeNode* n = Node; n && (n == Node || n->HasAsParent(Node)); n = n->GetNext())
        n->expanded_ = false;
    if (parent)
        parent->expanded_ = true;
    owner_->WindowMoveItem(Node, oldParent);
}

void TMyTreeNodes::DeleteNode(TMyTreeNode* Node)
{
    if (Node->Deleting())
        return;
    ClearCache();
    std::vector<TMyTreeNode*> subtree;
    // The subtree is collected first, since freeing the node ends any later walk.
    for (TMyTreeNode* n = Node; n && (n == Node || n->HasAsParent(Node)); n = n->GetNext())
        subtree.push_back(n);
    TMyTreeNode* selected = owner_->GetSelected();
    const bool losesSelection = selected && (selected == Node || selected->HasAsParent(Node));
    // The window selects the next sibling, else the parent, else the previous sibling.
    TMyTreeNode* newSelection = nullptr;
    if (losesSelection) {
        // Chosen before unlinking, since the sibling lookups need the node in its list: deleting
        // the selected B from siblings A, B, C selects C, and deleting an only child selects its
        // parent.
        newSelection = Node->GetNextSibling();
        if (!newSelection)
            newSelection = Node->parent_;
        if (!newSelection)
            newSelection = Node->GetPrevSibling();
    }
    // Every node is flagged before any handler runs, so OnDeletion handlers see Deleting() true
    // and the node methods they call do nothing.
    for (TMyTreeNode* n : subtree)
        n->deleting_ = true;
    for (TMyTreeNode* n : subtree) {
        if (owner_->OnDeletion)
            owner_->OnDeletion(n);
    }
    TMyTreeNode* oldParent = Node->parent_;
    std::unique_ptr<TMyTreeNode> owned = TakeFrom(ChildrenOf(oldParent), Node);
    if (oldParent && oldParent->children_.empty())
        oldParent->expanded_ = false;
    // selected_ changes before the window item goes, so it never holds a freed node.
    if (losesSelection)
        owner_->selected_ = newSelection;
    owner_->WindowDeleteItem(Node, oldParent);
    for (TMyTreeNode* n : subtree)
        n->Data = nullptr;
    owned.reset();
    ClearCache();
    if (losesSelection) {
        owner_->WindowSelectItem(newSelection);
        // The new selection is shown and announced through Change without asking OnChanging.
        owner_->Change(newSelection);
    }
}

void TMyTreeNodes::Delete(TMyTreeNode* Node)
{
    if (Node)
        Node->Delete();
}

void TMyTreeNodes::Clear()
{
    ClearCache();
    if (roots_.empty())
        return;
    std::vector<TMyTreeNode*> all;
    for (TMyTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        all.push_back(n);
    for (TMyTreeNode* n : all)
        n->deleting_ = true;
    for (TMyTreeNode* n : all) {
        if (owner_->OnDeletion)
            owner_->OnDeletion(n);
    }
    const bool hadSelection = owner_->selected_ != nullptr;
    owner_->selected_ = nullptr;
    owner_->WindowClear();
    // The list is moved out and roots_ emptied before the nodes are freed, so the collection
    // already reads empty while they are destroyed.
    NodeList gone = std::move(roots_);
    roots_.clear();
    gone.clear();
    ClearCache();
    if (hadSelection) {
        owner_->WindowSelectItem(nullptr);
        owner_->Change(nullptr);
    }
}

void TMyTreeNodes::BeginUpdate()
{
    // Calls nest: only the first BeginUpdate turns redraw off and only the matching last EndUpdate
    // turns it on, so Begin, Begin, End still leaves it off.
    if (updateCount_++ == 0)
        owner_->WindowSetRedraw(false);
}

void TMyTreeNodes::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, so the count never goes below 0.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0)
        owner_->WindowSetRedraw(true);
}

int TMyTreeNodes::GetCount() const
{
    int count = 0;
    // Counts every node, expanded or not, by walking the whole tree.
    for (const TMyTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        ++count;
    return count;
}

TMyTreeNode* TMyTreeNodes::GetFirstNode() const
{
    return roots_.empty() ? nullptr : roots_.front().get();
}

TMyTreeNode* TMyTreeNodes::GetNodeFromIndex(int Index)
{
    if (Index < 0)
        throw ETreeViewError("Invalid index");
    TMyTreeNode* node = nullptr;
    // Within one of the cached index the node is a single step away: after index 5, index 6 is
    // cacheNode_->GetNext(). Any other index walks from the first node.
    if (cacheNode_ && Index - cacheIndex_ >= -1 && Index - cacheIndex_ <= 1) {
        if (Index == cacheIndex_)
            node = cacheNode_;
        else if (Index > cacheIndex_)
            node = cacheNode_->GetNext();
        else
            node = cacheNode_->GetPrev();
    } else {
        node = GetFirstNode();
        for (int i = 0; i < Index && node; ++i)
            node = node->GetNext();
    }
    if (!node)
        throw ETreeViewError("Invalid index");
    // Each structural change clears the cache, so the stored index stays this node's flat index.
    cacheNode_ = node;
    cacheIndex_ = Index;
    return node;
}
