/*
 * A node's check state is held in its StateIndex picture: 1 to 3 for a box, 4 and 5 for a radio
 * button, plus 5 for the raised look and plus 10 for a disabled node. UpdateCheckState is the
 * centre of the code. It sets the picture, stores the state of type-3 nodes and turns off sibling
 * radio buttons. It then recurses down through UpdateChildren and up through UpdateParent. PropsOf
 * lets plain nodes take part as enabled boxes.
 */
#include "core/view/check_tree.h"

#include <vector>

namespace {

// What a node of any class says about its check box; plain nodes count as enabled check boxes.
struct CheckProps {
    int type = 1;
    bool enabled = true;
    bool checkChildren = true;
    bool checkParent = true;
};

// Any node that is not a TCheckTreeNode gets the defaults of CheckProps.
CheckProps PropsOf(const TMyTreeNode* node)
{
    if (const auto* c = dynamic_cast<const TCheckTreeNode*>(node))
        return {c->CheckType, c->Enabled, c->CheckChildren, c->CheckParent};
    return {};
}

// Only boxes and picture-less states take part in passing states down and up; radio buttons and
// type 0 do not.
bool IsBoxOrState(int type)
{
    return type == 1 || type == 3;
}

} // namespace

TCheckTreeNode::TCheckTreeNode(TMyTreeNodes* Owner, TCheckTree* Tree) : TMyTreeNode(Owner), tree_(Tree) {}

TCheckTreeNode::~TCheckTreeNode()
{
    // Clearing the hot pointer keeps SetHotNode from touching a destroyed node.
    if (tree_ && tree_->hot_ == this)
        tree_->hot_ = nullptr;
}

void TCheckTreeNode::UpdateStateImage(bool Hot)
{
    // Disabled nodes keep their disabled picture, the 3d look is always raised, and types 0 and 3
    // show no picture.
    if (!tree_ || !Enabled || (CheckType != 1 && CheckType != 2) || tree_->Flatness() == cfAlways3d)
        return;
    const int base = TCheckTree::BaseIndex(CheckType, tree_->GetCheckState(this));
    // For example, a hot checked box goes from picture 2 to 7.
    SetStateIndex(Hot ? base + 5 : base);
}

void TCheckTreeNode::Assign(const TMyTreeNode& Source)
{
    TMyTreeNode::Assign(Source);
    const auto* source = dynamic_cast<const TCheckTreeNode*>(&Source);
    if (!source || source == this || Deleting())
        return;
    // The picture is copied first, so the propagation below passes on the source's state, while
    // the node's own CheckType is still the old one until the last line.
    SetStateIndex(source->StateIndex());
    if (CheckChildren != source->CheckChildren) {
        CheckChildren = source->CheckChildren;
        if (tree_)
            tree_->UpdateChildren(this, tree_->GetCheckState(this));
    }
    if (CheckParent != source->CheckParent) {
        CheckParent = source->CheckParent;
        if (tree_)
            tree_->UpdateParent(this);
    }
    CheckType = source->CheckType;
}

TCheckTree::TCheckTree(TMyCustomTreeView& View) : view_(View)
{
    // Every node the view creates from now on is a check node pointing back to this tree.
    view_.OnCreateNodeClass = [this](TMyTreeNodes* owner) { return std::make_unique<TCheckTreeNode>(owner, this); };
}

TCheckTree::~TCheckTree()
{
    // Nodes can outlive the tree, so their back pointers are cleared.
    view_.OnCreateNodeClass = nullptr;
    for (TMyTreeNode* n = view_.Items().GetFirstNode(); n; n = n->GetNext()) {
        if (auto* c = dynamic_cast<TCheckTreeNode*>(n))
            c->tree_ = nullptr;
    }
}

TCheckState TCheckTree::StateOfIndex(int StateIndex)
{
    switch (StateIndex) {
    // 1, 6 and 11 are the unchecked box in flat, raised and disabled looks; 4, 9 and 14 are the
    // radio button off.
    case -1: case 0: case 1: case 4: case 6: case 9: case 11: case 14:
        return csUnchecked;
    case 2: case 5: case 7: case 10: case 12: case 15:
        return csChecked;
    default:
        return csGrayed; // 3, 8, 13 and anything outside -1..15
    }
}

int TCheckTree::BaseIndex(int CheckType, TCheckState State)
{
    if (CheckType == 1)
        return State == csUnchecked ? 1 : State == csChecked ? 2 : 3;
    if (CheckType == 2)
        return State == csChecked ? 5 : 4;
    return -1;
}

TCheckState TCheckTree::GetCheckState(const TMyTreeNode* Node) const
{
    if (!Node)
        return csUnchecked;
    // A stored value other than 0 or 1 reads as grayed.
    if (const auto* c = dynamic_cast<const TCheckTreeNode*>(Node); c && c->CheckType == 3)
        return c->StoredState == 0 ? csUnchecked : c->StoredState == 1 ? csChecked : csGrayed;
    return StateOfIndex(Node->StateIndex());
}

bool TCheckTree::IsChecked(const TMyTreeNode* Node) const
{
    const TCheckState state = GetCheckState(Node);
    // Grayed counts as checked only with GrayedIsChecked, and only for boxes and picture-less
    // states.
    return state == csChecked || (state == csGrayed && GrayedIsChecked && IsBoxOrState(PropsOf(Node).type));
}

void TCheckTree::SetCheckState(TMyTreeNode* Node, TCheckState State)
{
    // An unchanged state does nothing, so nothing is passed down or up.
    if (Node && GetCheckState(Node) != State)
        UpdateCheckState(Node, State, true, true);
}

void TCheckTree::SetChecked(TMyTreeNode* Node, bool Checked)
{
    SetCheckState(Node, Checked ? csChecked : csUnchecked);
}

void TCheckTree::SetFlatness(TCheckFlatness Value)
{
    if (Value == flatness_)
        return;
    flatness_ = Value;
    // Redraws every node in the new look without passing states along.
    for (TMyTreeNode* n = view_.Items().GetFirstNode(); n; n = n->GetNext())
        UpdateCheckState(n, GetCheckState(n), false, false);
}

void TCheckTree::UpdateCheckState(TMyTreeNode* Node, TCheckState State, bool Down, bool Up)
{
    if (!Node || Node->Deleting())
        return;
    const CheckProps props = PropsOf(Node);
    const int base = BaseIndex(props.type, State);
    // Types without a picture (0 and 3) leave StateIndex alone.
    if (base >= 0) {
        if (!props.enabled)
            Node->SetStateIndex(base + 10);
        else
            Node->SetStateIndex(flatness_ == cfAlways3d ? base + 5 : base);
    }
    auto* check = dynamic_cast<TCheckTreeNode*>(Node);
    if (check)
        check->UpdateStateImage(Node == hot_);
    if (check && props.type == 3)
        check->StoredState = static_cast<std::uint8_t>(State);
    if (props.type == 2 && State == csChecked) {
        // One radio button per level: the others of its parent's children go off.
        TMyTreeNode* first = Node->GetParent() ? Node->GetParent()->GetFirstChild() : view_.Items().GetFirstNode();
        for (TMyTreeNode* s = first; s; s = s->GetNextSibling()) {
            if (s != Node && PropsOf(s).type == 2)
                UpdateCheckState(s, csUnchecked, false, false);
        }
    }
    if (Down)
        UpdateChildren(Node, State);
    if (Up)
        UpdateParent(Node);
}

void TCheckTree::UpdateChildren(TMyTreeNode* Node, TCheckState State)
{
    const CheckProps props = PropsOf(Node);
    // A grayed state is never passed down, and radio buttons pass nothing.
    if (!IsBoxOrState(props.type) || !props.checkChildren || State == csGrayed)
        return;
    TMyTreeNode* lastDisabled = nullptr;
    for (TMyTreeNode* c = Node->GetFirstChild(); c; c = c->GetNextSibling()) {
        if (PropsOf(c).enabled)
            UpdateCheckState(c, State, true, false);
        else
            lastDisabled = c;
    }
    // A disabled child kept its state, so the children may no longer agree with the node.
    if (lastDisabled)
        UpdateParent(lastDisabled);
}

void TCheckTree::UpdateParent(TMyTreeNode* Node)
{
    const CheckProps props = PropsOf(Node);
    TMyTreeNode* parent = Node->GetParent();
    if (!IsBoxOrState(props.type) || !props.checkParent || !parent)
        return;
    bool anyChecked = false;
    bool anyUnchecked = false;
    TCheckState state = csUnchecked;
    // For example, checked then unchecked children give grayed at the second. All checked children
    // give checked, and no box children leave unchecked.
    for (TMyTreeNode* c = parent->GetFirstChild(); c; c = c->GetNextSibling()) {
        if (!IsBoxOrState(PropsOf(c).type))
            continue;
        const TCheckState s = GetCheckState(c);
        anyChecked = anyChecked || s == csChecked;
        anyUnchecked = anyUnchecked || s == csUnchecked;
        if (s == csGrayed || (anyChecked && anyUnchecked)) {
            state = csGrayed;
            break;
        }
        state = s;
    }
    // Up stays on, so the recomputation climbs to the root.
    UpdateCheckState(parent, state, false, true);
}

void TCheckTree::ToggleCheckState(TMyTreeNode* Node)
{
    if (!Node || !PropsOf(Node).enabled)
        return;
    switch (PropsOf(Node).type) {
    case 1: {
        const TCheckState before = GetCheckState(Node);
        if (before == csChecked) {
            UpdateCheckState(Node, csUnchecked, true, true);
            break;
        }
        UpdateCheckState(Node, csChecked, true, true);
        // Disabled children may pull the node back to where it was.
        if (GetCheckState(Node) == before)
            UpdateCheckState(Node, csUnchecked, true, true);
        break;
    }
    case 2:
        // A radio button only turns on; toggling a checked one keeps it checked.
        UpdateCheckState(Node, csChecked, true, true);
        break;
    default:
        break;
    }
}

void TCheckTree::SetHotNode(TMyTreeNode* Node)
{
    if (Node == hot_)
        return;
    TMyTreeNode* old = hot_;
    hot_ = Node;
    if (auto* c = dynamic_cast<TCheckTreeNode*>(old))
        c->UpdateStateImage(false);
    if (auto* c = dynamic_cast<TCheckTreeNode*>(Node))
        c->UpdateStateImage(true);
}

std::string TCheckTree::WriteCheckNodesData() const
{
    std::string bytes;
    for (const TMyTreeNode* n = view_.Items().GetFirstNode(); n; n = n->GetNext()) {
        const CheckProps props = PropsOf(n);
        // A plain node writes type 1 and enabled 1.
        bytes += static_cast<char>(props.type);
        bytes += props.enabled ? '\1' : '\0';
    }
    return bytes;
}

bool TCheckTree::ReadCheckNodesData(std::string_view Bytes)
{
    for (TMyTreeNode* n = view_.Items().GetFirstNode(); n; n = n->GetNext()) {
        // The length is checked before each node; bytes beyond the last node are ignored.
        if (Bytes.size() < 2)
            return false;
        // Plain nodes consume their two bytes too, keeping later nodes aligned.
        if (auto* c = dynamic_cast<TCheckTreeNode*>(n)) {
            // Only the fields change; pictures stay as they are until the next state update.
            c->CheckType = static_cast<std::uint8_t>(Bytes[0]);
            c->Enabled = Bytes[1] != 0;
        }
        Bytes.remove_prefix(2);
    }
    return true;
}
