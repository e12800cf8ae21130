/*
 * Holds the node collection, the selected node and each node's expansion, and runs the user
 * handlers around selection, expansion and editing before passing the result to its Window calls.
 * Selection goes through MoveSelection and expansion through ApplyExpanded; both return early
 * without handlers when nothing changes, and both let a handler veto the change. The node-based
 * helpers further down accept nil and then do nothing or return nil, an empty caption or 0.
 */
#include "core/view/tree_view.h"

#include <vector>

TMyCustomTreeView::TMyCustomTreeView() : items_(this) {}

TMyCustomTreeView::~TMyCustomTreeView() = default;

std::unique_ptr<TMyTreeNode> TMyCustomTreeView::CreateNode()
{
    if (OnCreateNodeClass) {
        // A handler may supply a node of a derived class; a nil result falls back to a plain node.
        if (std::unique_ptr<TMyTreeNode> node = OnCreateNodeClass(&items_))
            return node;
    }
    return std::make_unique<TMyTreeNode>(&items_);
}

void TMyCustomTreeView::SetReadOnly(bool Value)
{
    readOnly_ = Value;
    WindowSetReadOnly(Value);
}

void TMyCustomTreeView::Change(TMyTreeNode* Node)
{
    if (OnChange)
        OnChange(Node);
}

bool TMyCustomTreeView::MoveSelection(TMyTreeNode* Node, bool Ask)
{
    // Reselecting the current node counts as success and fires no handler.
    if (Node == selected_)
        return true;
    if (Node && Node->Deleting())
        return false;
    // OnChanging may veto by clearing allow; nothing then changes and false is returned.
    if (Ask && OnChanging) {
        bool allow = true;
        OnChanging(Node, allow);
        if (!allow)
            return false;
    }
    selected_ = Node;
    WindowSelectItem(Node);
    Change(Node);
    return true;
}

void TMyCustomTreeView::SetSelected(TMyTreeNode* Node)
{
    // The result is dropped, so a vetoed selection quietly leaves the old one.
    MoveSelection(Node, true);
}

bool TMyCustomTreeView::UserSelect(TMyTreeNode* Node)
{
    return MoveSelection(Node, true);
}

bool TMyCustomTreeView::ApplyExpanded(TMyTreeNode* Node, bool Expanded)
{
    // A deleting node, or one already in the wanted state, reports success without any handler.
    if (Node->Deleting() || Node->expanded_ == Expanded)
        return true;
    bool allow = true;
    if (Expanded && OnExpanding)
        OnExpanding(Node, allow);
    if (!Expanded && OnCollapsing)
        OnCollapsing(Node, allow);
    if (!allow)
        return false;
    Node->expanded_ = Expanded;
    WindowExpandItem(Node);
    // A selection hidden by the collapse moves up to the collapsed node, as in a native tree.
    if (!Expanded && selected_ && selected_->HasAsParent(Node))
        MoveSelection(Node, true);
    if (Expanded && OnExpanded)
        OnExpanded(Node);
    if (!Expanded && OnCollapsed)
        OnCollapsed(Node);
    return true;
}

void TMyCustomTreeView::SetExpanded(TMyTreeNode* Node, bool Expanded, bool Recurse)
{
    // A vetoed change on this node does not stop the recursion into its children.
    ApplyExpanded(Node, Expanded);
    if (!Recurse)
        return;
    std::vector<TMyTreeNode*> children;
    // The children are copied out first, so the recursion visits the set that existed when it
    // began.
    for (TMyTreeNode* c = Node->GetFirstChild(); c; c = c->GetNextSibling())
        children.push_back(c);
    for (TMyTreeNode* c : children)
        SetExpanded(c, Expanded, true);
}

bool TMyCustomTreeView::UserExpand(TMyTreeNode* Node, bool Expanded)
{
    return Node && ApplyExpanded(Node, Expanded);
}

void TMyCustomTreeView::Edited(TMyTreeNode* Node, std::string S)
{
    if (!Node || Node->Deleting())
        return;
    if (OnEdited)
        OnEdited(Node, S);
    // SetText does nothing when the text equals the current caption, so it would not repaint in
    // that case; the explicit update below covers it.
    Node->SetText(S);
    // The window already shows what the user typed; the handler may have changed it back.
    WindowUpdateItem(Node);
}

void TMyCustomTreeView::Clear()
{
    items_.Clear();
}

void TMyCustomTreeView::BeginUpdate()
{
    items_.BeginUpdate();
}

void TMyCustomTreeView::EndUpdate()
{
    items_.EndUpdate();
}

TMyTreeNode* TMyCustomTreeView::AddObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj)
{
    return items_.AddObject(Sibling, S, Obj);
}

TMyTreeNode* TMyCustomTreeView::AddChildObject(TMyTreeNode* Parent, const std::string& S, TZqOb* Obj)
{
    return items_.AddChildObject(Parent, S, Obj);
}

TMyTreeNode* TMyCustomTreeView::InsertObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj)
{
    return items_.InsertObject(Sibling, S, Obj);
}

void TMyCustomTreeView::DeleteNode(TMyTreeNode* Node)
{
    items_.Delete(Node);
}

void TMyCustomTreeView::SetObjectIndex(TMyTreeNode* Node, int Index)
{
    if (Node)
        Node->ObjectIndex = Index;
}

void TMyCustomTreeView::SetCodeKey(TMyTreeNode* Node, const std::string& Key)
{
    if (Node)
        Node->CodeKey = Key;
}

void TMyCustomTreeView::SetImages(TMyTreeNode* Node, int ImageIndex, int SelectedIndex)
{
    if (!Node)
        return;
    Node->SetImageIndex(ImageIndex);
    Node->SetSelectedIndex(SelectedIndex);
}

void TMyCustomTreeView::SetNodeText(TMyTreeNode* Node, const std::string& S)
{
    if (Node)
        Node->SetText(S);
}

void TMyCustomTreeView::Expand(TMyTreeNode* Node, bool Recurse)
{
    if (Node)
        Node->Expand(Recurse);
}

void TMyCustomTreeView::Collapse(TMyTreeNode* Node, bool Recurse)
{
    if (Node)
        Node->Collapse(Recurse);
}

int TMyCustomTreeView::GetCount() const
{
    return items_.GetCount();
}

TMyTreeNode* TMyCustomTreeView::GetNodeFromIndex(int Index)
{
    return items_.GetNodeFromIndex(Index);
}

TMyTreeNode* TMyCustomTreeView::FindNodeByData(const TZqOb* Obj) const
{
    if (!Obj)
        return nullptr;
    // The first node in flat order with that Data wins; a nil Obj is never searched for.
    for (TMyTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext()) {
        if (n->Data == Obj)
            return n;
    }
    return nullptr;
}

TZqOb* TMyCustomTreeView::NodeData(const TMyTreeNode* Node) const
{
    return Node ? Node->Data : nullptr;
}

const std::string& TMyCustomTreeView::NodeText(const TMyTreeNode* Node) const
{
    // A static empty string, so the returned reference stays valid for a nil node.
    static const std::string empty;
    return Node ? Node->Text() : empty;
}

TMyTreeNode* TMyCustomTreeView::NodeParent(const TMyTreeNode* Node) const
{
    return Node ? Node->GetParent() : nullptr;
}

int TMyCustomTreeView::NodeLevel(const TMyTreeNode* Node) const
{
    // A nil node gives 0, the same as a top-level node, so the result alone does not tell them
    // apart.
    return Node ? Node->GetLevel() : 0;
}

int TMyCustomTreeView::NodeIndex(const TMyTreeNode* Node) const
{
    return Node ? Node->GetIndex() : 0;
}
