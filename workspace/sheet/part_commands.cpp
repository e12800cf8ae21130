/*
 * Menu commands on the parts tree: adding, inserting, deleting, renaming, copying, pasting, moving
 * and choosing the reference part. Each command edits CurAppList and the tree node for the same
 * part together. A part's index in CurAppList is taken to be its node's index under the project
 * node, so both must change in the same way. Commands that move or delete nodes themselves silence
 * the tree's change event with QuietTree. After a part is deleted or a new reference part is set,
 * the variables are evaluated again through ItemStore.
 */
#include "workspace/sheet/part_commands.h"

#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/sheet_document.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"

#include <utility>

using cp936::gbk;

namespace sheet {
namespace {

// The tree's change event is switched off while a command moves nodes itself.
class QuietTree {
public:
    // The handler is moved out and the event emptied, and the destructor moves it back, so the
    // event is silenced for exactly the scope of a QuietTree.
    explicit QuietTree(TMyCustomTreeView& tree) : tree_(tree), onChange_(std::move(tree.OnChange))
    {
        tree_.OnChange = nullptr;
    }
    ~QuietTree() { tree_.OnChange = std::move(onChange_); }
    QuietTree(const QuietTree&) = delete;
    QuietTree& operator=(const QuietTree&) = delete;

private:
    TMyCustomTreeView& tree_;
    std::function<void(TMyTreeNode*)> onChange_;
};

// Part nodes sit one level below the project node, which is the tree's first node.
constexpr int kLevelPart = 1;
// Node pictures: a plain part and the reference part, each with its picture while selected.
constexpr int kPartImage = 1;
constexpr int kPartSelectedImage = 0;
constexpr int kReferImage = 3;
constexpr int kReferSelectedImage = 2;

} // namespace

// Only a selected node at part level whose index names an entry of CurAppList counts. The part
// pointer is optional.
TMyTreeNode* PartCommands::SelectedPartNode(TPartOb** part) const
{
    TMyTreeNode* node = tree_.GetSelected();
    if (!node || tree_.NodeLevel(node) != kLevelPart || !CurAppList)
        return nullptr;
    TPartOb* p = CurAppList->GetObject(tree_.NodeIndex(node));
    if (!p)
        return nullptr;
    if (part)
        *part = p;
    return node;
}

TMyTreeNode* PartCommands::ProjectNode() const { return tree_.GetCount() > 0 ? tree_.GetNodeFromIndex(0) : nullptr; }

TPartOb* PartCommands::NewPart(const std::string& name) const
{
    auto* part = new TPartOb;
    part->Mc = name;
    part->GGList = std::make_unique<TGGList>();
    return part;
}

void PartCommands::SelectNewNode(TMyTreeNode* node)
{
    tree_.SetImages(node, kPartImage, kPartSelectedImage);
    tree_.SetSelected(node);
}

void PartCommands::pmiAddPartClick()
{
    std::string name = gbk("未命名分部");
    if (!prompts_.inputQuery(gbk("新建分部"), gbk("输入分部名称："), name) || !CurAppList)
        return;
    TMyTreeNode* project = ProjectNode();
    if (!project)
        return;
    TPartOb* part = NewPart(name);
    CurAppList->AddOb(part);
    SelectNewNode(tree_.AddChildObject(project, name, part));
}

void PartCommands::pmiInsPartClick()
{
    TPartOb* at = nullptr;
    TMyTreeNode* node = SelectedPartNode(&at);
    if (!node)
        return;
    std::string name = gbk("未命名分部");
    if (!prompts_.inputQuery(gbk("新建分部"), gbk("输入分部名称："), name))
        return;
    TPartOb* part = NewPart(name);
    // The new part takes the selected part's list index, and its node is inserted at the selected
    // node.
    CurAppList->InsertOb(CurAppList->IndexOf(at), part);
    SelectNewNode(tree_.InsertObject(node, name, part));
}

void PartCommands::pmiDelPartClick()
{
    TPartOb* part = nullptr;
    TMyTreeNode* node = SelectedPartNode(&part);
    if (!node)
        return;
    const std::string question = gbk("此操作将永久删除名为：“") + tree_.NodeText(node) + gbk("”的分部，请确认是否删除？");
    if (prompts_.messageBox(question, gbk("禾岚提示"), ports::MsgIcon::Warning, ports::MsgButtons::OKCancel) !=
        ports::MsgResult::OK)
        return;
    const int index = tree_.NodeIndex(node);
    TMyTreeNode* project = tree_.NodeParent(node);
    {
        // ForgetFreedPart runs while the part still exists, and the list frees it only after its
        // node is gone.
        TTreeUpdate update(tree_);
        parts_.ForgetFreedPart(part);
        {
            // The tree would select a neighbour of the deleted node: the sheet chooses the next selection.
            QuietTree quiet(tree_);
            tree_.DeleteNode(node);
            parts_.ForgetDeletedNode();
            // Deleting the first part selects nothing.
            if (index == 0)
                tree_.SetSelected(nullptr);
        }
        CurAppList->DeleteOb(part);
    }
    // Without its reference part a variable names nothing. The grid shows a part still there, or none yet.
    if (S.CurPart)
        items_.ShowVariablesCurrent();
    else
        items_.KeepVariablesCurrent();
    if (index > 0) {
        // With the change event active again, selecting the previous sibling makes it the shown
        // part.
        tree_.SetSelected(project ? project->GetItem(index - 1) : nullptr);
        return;
    }
    // No part is current: nothing of the freed part stays in the grids.
    doc_.RowsEmptied();
    doc_.Settle();
    if (totalsGrid_)
        totalsGrid_->clearRows(1, totalsGrid_->rowCount() - 1);
}

void PartCommands::pmiRenameClick()
{
    TPartOb* part = nullptr;
    TMyTreeNode* node = SelectedPartNode(&part);
    if (!node)
        return;
    std::string name = part->Mc;
    if (!prompts_.inputQuery(gbk("重命名分部"), gbk("请输入构件分部新名称："), name))
        return;
    part->Mc = name;
    tree_.SetNodeText(node, name);
}

void PartCommands::pmiCopyPartClick()
{
    TPartOb* part = nullptr;
    if (!SelectedPartNode(&part))
        return;
    clipboard_.CopyPart(part);
    W.TreeMenu.pastePart = true;
}

void PartCommands::pmiPastePartClick()
{
    if (!S.CopiedPart || !CurAppList)
        return;
    std::string name = S.CopiedPart->Mc;
    if (!prompts_.inputQuery(gbk("粘贴分部"), gbk("输入分部名称："), name))
        return;
    TMyTreeNode* selected = tree_.GetSelected();
    TMyTreeNode* parent = !selected ? ProjectNode()
                          : tree_.NodeLevel(selected) == kLevelPart ? tree_.NodeParent(selected)
                                                                   : selected;
    if (!parent)
        return;
    TPartOb* part = CurAppList->CopyObject(S.CopiedPart.get());
    part->Mc = name;
    // The pasted copy never starts as the reference part, so at most one part remains the
    // reference.
    part->IsRefer = false;
    CurAppList->AddOb(part);
    SelectNewNode(tree_.AddChildObject(parent, name, part));
}

void PartCommands::pmiMoveUpFBClick()
{
    if (TMyTreeNode* node = SelectedPartNode())
        SwapPartNodes(node, node->GetPrevSibling());
}

void PartCommands::pmiMoveDownFbClick()
{
    if (TMyTreeNode* node = SelectedPartNode())
        SwapPartNodes(node, node->GetNextSibling());
}

void PartCommands::SwapPartNodes(TMyTreeNode* a, TMyTreeNode* b)
{
    if (!a || !b || a == b || !CurAppList)
        return;
    const int ia = tree_.NodeIndex(a);
    const int ib = tree_.NodeIndex(b);
    auto& parts = CurAppList->Items();
    if (ia < 0 || ib < 0 || ia >= CurAppList->Count() || ib >= CurAppList->Count())
        return;
    // The list entries are swapped first, so the list's order matches the tree's once the nodes
    // are moved.
    std::swap(parts[static_cast<std::size_t>(ia)], parts[static_cast<std::size_t>(ib)]);
    TMyTreeNode* first = a->GetAbsoluteIndex() < b->GetAbsoluteIndex() ? a : b;
    TMyTreeNode* second = first == a ? b : a;
    QuietTree quiet(tree_);
    TTreeUpdate update(tree_);
    // Each node is moved before the other. For adjacent A then B, the first move leaves A before
    // B, and the second move places B before A.
    first->MoveTo(second, naInsert);
    second->MoveTo(first, naInsert);
}

void PartCommands::pmiSetRefClick()
{
    TPartOb* part = nullptr;
    TMyTreeNode* node = SelectedPartNode(&part);
    if (!node)
        return;
    // Every other part stops being the reference and gets the plain image, before the selected
    // part is marked as the reference.
    for (int i = 0; i < CurAppList->Count(); ++i)
        if (TPartOb* p = CurAppList->GetObject(i))
            p->IsRefer = false;
    if (TMyTreeNode* project = tree_.NodeParent(node))
        for (int i = 0; i < project->GetCount(); ++i)
            tree_.SetImages(project->GetItem(i), kPartImage, kPartSelectedImage);
    tree_.SetImages(node, kReferImage, kReferSelectedImage);
    part->IsRefer = true;
    parts_.UseAsReference(part);
    items_.ShowVariablesCurrent();
}

} // namespace sheet
