/*
 * Reads another project file into a private project list, mirrors it in a check tree and copies
 * what the user ticked into the open project. LoadProjectFile must run first: read_ owns the read
 * project, whose parts and items are the data of the tree's nodes, and DoInport refuses without
 * it. DoInport either copies ticked items into one part through CopyCheckedNodes, or copies ticked
 * parts. Checked parts are copied whole; grayed parts keep only their ticked items. Everything
 * handed to the open project is made by CopySelf.
 */
#include "tools/logic/inport_other.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/check_tree.h"
#include "core/view/tree_view.h"

#include <exception>
#include <filesystem>

using cp936::gbk;

namespace inport {

namespace {

constexpr int kNoPosition = -1; // append

// What a copied node's data becomes in the target list: a deep copy of the item.
TGGOb* CopyOfItem(const TZqOb* data)
{
    // Part nodes also pass through here. Only item data gives a copy; anything else gives null,
    // which the caller skips.
    auto* item = dynamic_cast<const TGGOb*>(data);
    return item ? static_cast<TGGOb*>(item->CopySelf()) : nullptr;
}

std::string BaseNameGbk(const std::string& fileName)
{
    return cp936::fromUtf8Lossy(std::filesystem::path(fileName).filename().string());
}

bool HasItems(const TPartOb& part) { return part.GGList && part.GGList->Count() > 0; }

} // namespace

bool IsTicked(const TMyTreeNode* node) { return node && node->StateIndex() > kUncheckedIndex; }

// Example: with position 3 and ticked children A and B, A goes to 3, B goes to 4, and position
// ends at 5. A child's own children are visited whether or not the child itself is ticked.
void CopyCheckedNodes(const TMyTreeNode* node, TGGList& list, int& position, bool recursive)
{
    for (TMyTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (IsTicked(child) && child->Data) {
            if (TGGOb* copy = CopyOfItem(child->Data)) {
                if (position == kNoPosition) {
                    list.AddOb(copy);
                } else {
                    list.InsertOb(position, copy);
                    ++position;
                }
            }
        }
        if (recursive && child->HasChildren())
            CopyCheckedNodes(child, list, position, recursive);
    }
}

void ShowDamagedFile(ports::Prompts& prompts)
{
    prompts.messageBox(gbk("文件已经被损坏！"), gbk("禾岚提示"), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

TInportOther::TInportOther(TMyCustomTreeView& tree, ports::Prompts& prompts) : tree_(tree), prompts_(prompts) {}

TInportOther::~TInportOther()
{
    // The tree points into the read project.
    tree_.Clear();
}

LoadOutcome TInportOther::LoadProjectFile(const std::string& fileName)
{
    const std::string name = BaseNameGbk(fileName);
    panelText_ = gbk("工程文件：") + name;
    // The tree is cleared before read_ is replaced, because its nodes point into the old project,
    // which the assignment destroys.
    tree_.Clear();
    read_ = std::make_unique<TAppList>();
    // The object store reads the whole file into memory and never opens it for writing.
    const TLoadResult loaded = read_->LoadFromFile(fileName, true);
    if (!loaded) {
        read_.reset();
        return loaded.Refused ? LoadOutcome::NotLoaded : LoadOutcome::Damaged;
    }
    if (loaded.Partial) {
        // Importing part of a damaged project would pass for a whole one.
        read_.reset();
        return LoadOutcome::Damaged;
    }

    tree_.BeginUpdate();
    TMyTreeNode* root = tree_.AddChildObject(nullptr, name, nullptr);
    // Only the root starts ticked, so DoInport's root test passes until the user unticks it. Every
    // part and item node starts unticked.
    root->SetStateIndex(kCheckedIndex);
    for (int p = 0; p < read_->Count(); ++p) {
        TPartOb* part = read_->GetObject(p);
        if (!part)
            continue;
        TMyTreeNode* partNode = tree_.AddChildObject(root, part->Mc, part);
        partNode->SetStateIndex(kUncheckedIndex);
        TGGList* items = part->GetGgList();
        if (!items || items->Count() == 0)
            continue;
        items->DoRefGGType();
        TMyTreeNode* head = nullptr;
        for (int i = 0; i < items->Count(); ++i) {
            TGGOb* item = items->GetObject(i);
            if (!item)
                continue;
            // A detail goes under the last head. Any other item closes that group and opens a new
            // one only if it is itself a head. Example: H, d1, X, d2 puts d1 under H, while X and
            // d2 sit under the part, since X is no head.
            const bool detailOfHead = head && item->GGType == ggDetail;
            TMyTreeNode* node = tree_.AddChildObject(detailOfHead ? head : partNode, item->Mc, item);
            node->SetStateIndex(kUncheckedIndex);
            if (!detailOfHead)
                head = item->GGType == ggHead ? node : nullptr;
        }
    }
    tree_.EndUpdate();
    root->Expand(false);
    return LoadOutcome::Loaded;
}

void TInportOther::btnOpenClick()
{
    ports::FileDialogSpec spec;
    spec.filter = gbk("计算式工程文件|*.qx");
    spec.defaultExt = "qx";
    spec.initialDir = AppPath + "工程文件/";
    const std::optional<std::string> file = prompts_.openFile(spec);
    std::error_code ec;
    // The error_code form of exists does not throw. A cancelled dialog or a missing file ends
    // quietly, and NotLoaded shows nothing more.
    if (!file || !std::filesystem::exists(*file, ec))
        return;
    if (LoadProjectFile(*file) == LoadOutcome::Damaged)
        ShowDamagedFile(prompts_);
}

bool TInportOther::DoInport()
{
    TMyTreeNode* root = tree_.GetCount() >= 2 ? tree_.GetNodeFromIndex(0) : nullptr;
    // When TargetPart is null, Target is non-null past this test, and InportIntoPart relies on
    // that to add a new part.
    if (!root || !read_ || (!Target && !TargetPart) || !IsTicked(root))
        return false;
    return InportToAPart ? InportIntoPart() : InportParts();
}

bool TInportOther::InportIntoPart()
{
    TPartOb* part = TargetPart;
    if (!part) {
        part = new TPartOb;
        part->SetMc(gbk("新建导入分部"));
        Target->AddOb(part);
    }
    if (!part->GGList)
        part->GGList = std::make_unique<TGGList>();
    TGGList& list = *part->GGList;
    int position = kNoPosition;
    if (CurrentItem) {
        // Copies are inserted right after the current item. After the last item the index equals
        // Count, so they are appended instead. Example: with four items and the current one at 1,
        // insertion starts at 2; with the current one at 3, the copies are appended.
        position = list.IndexOf(CurrentItem) + 1;
        if (position >= list.Count())
            position = kNoPosition;
    }
    const TMyTreeNode* root = tree_.GetNodeFromIndex(0);
    for (TMyTreeNode* partNode = root->GetFirstChild(); partNode; partNode = partNode->GetNextSibling())
        if (IsTicked(partNode))
            CopyCheckedNodes(partNode, list, position, true);
    return true;
}

bool TInportOther::InportParts()
{
    if (!Target)
        return false;
    const TMyTreeNode* root = tree_.GetNodeFromIndex(0);
    for (TMyTreeNode* partNode = root->GetFirstChild(); partNode; partNode = partNode->GetNextSibling()) {
        auto* part = dynamic_cast<TPartOb*>(partNode->Data);
        if (!part)
            continue;
        // IsRefer is cleared on the read part before any skip, so it is false when CopySelf runs
        // below.
        part->IsRefer = false;
        if (!HasItems(*part) && !KeepEmptyPart)
            continue;
        const TCheckState state = TCheckTree::StateOfIndex(partNode->StateIndex());
        if (state == csUnchecked)
            continue;
        auto* copy = static_cast<TPartOb*>(part->CopySelf());
        Target->AddOb(copy);
        // A grayed part keeps its own fields, but its item list is replaced by a fresh one holding
        // only the ticked items and details. A checked part keeps whatever list CopySelf gave it.
        if (state == csGrayed) {
            copy->GGList = std::make_unique<TGGList>();
            int position = kNoPosition;
            CopyCheckedNodes(partNode, *copy->GGList, position, true);
        }
    }
    return true;
}

} // namespace inport
