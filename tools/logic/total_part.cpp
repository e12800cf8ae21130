/*
 * Builds a new part that totals the results of the ticked parts of a project. FillTree makes one
 * node per part, all ticked. BuildTotalsPart maps each ticked node back to its part by the node's
 * sibling index, so the tree must come from FillTree over the same project. Each non-detail item
 * becomes a copy whose expression is its result. With Merge, items of the same name and unit share
 * one entry whose expression joins the results with '+'. btnGetClick asks for the part's name and
 * adds the finished part to the project.
 */
#include "tools/logic/total_part.h"

#include "core/model/model.h"
#include "core/model/item_eval.h"
#include "core/model/total_fit.h"
#include "core/text/cp936.h"
#include "core/text/number_format.h"
#include "core/text/text_helpers.h"
#include "core/view/check_tree.h"
#include "core/view/progress_bar.h"
#include "core/view/tree_view.h"

#include <optional>
#include <unordered_map>

using cp936::gbk;

namespace totalpart {

namespace {

constexpr int kCheckedIndex = 2;

bool NodeChecked(const TMyTreeNode* node) { return TCheckTree::StateOfIndex(node->StateIndex()) == csChecked; }

int ItemCount(const TPartOb* part) { return part && part->GGList ? part->GGList->Count() : 0; }

// A copy whose expression is its result and whose note is empty.
TGGOb* TotalOf(const TGGList& from, const TGGOb& item)
{
    auto* copy = from.CopyObject(&item);
    copy->Jss = numtext::FloatToStr(item.JG);
    copy->Memo.clear();
    return copy;
}

} // namespace

// Details are never matched. The result is the index of the first match, or -1.
int FindGGByMc(const TGGList& list, std::string_view name, std::string_view unit)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TGGOb* item = list.GetObject(i);
        if (item && item->GGType != ggDetail && SameTextNoSpaces(item->Mc, name) && SameTextNoSpaces(item->DW, unit))
            return i;
    }
    return -1;
}

void FillTree(TMyCustomTreeView& tree, const TAppList& project)
{
    tree.Clear();
    tree.BeginUpdate();
    TMyTreeNode* root = tree.AddChildObject(nullptr, gbk("工程"), nullptr);
    root->SetStateIndex(kCheckedIndex);
    for (int p = 0; p < project.Count(); ++p) {
        const TPartOb* part = project.GetObject(p);
        // A node is added even for a null part, so each node's sibling index stays equal to its
        // part's index.
        TMyTreeNode* node = tree.AddChildObject(root, part ? part->Mc : std::string(), nullptr);
        node->SetStateIndex(kCheckedIndex);
    }
    tree.EndUpdate();
    root->Expand(false);
}

std::unique_ptr<TPartOb> BuildTotalsPart(const TAppList& project, TMyCustomTreeView& tree, const std::string& name,
                                         const TotalOptions& options, view::ProgressBar* bar)
{
    auto total = std::make_unique<TPartOb>();
    total->SetMc(name);
    TMyTreeNode* root = tree.GetCount() > 0 ? tree.GetNodeFromIndex(0) : nullptr;
    if (!root)
        return nullptr;

    int maximum = 0;
    std::unordered_map<TGGOb*, long double> wide; // merged totals, summed wider than their double
    // The progress maximum counts every item of every checked part, details included, which
    // matches the one step per item taken below. Example: checked parts of 5 and 3 items give 8.
    for (TMyTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling())
        if (NodeChecked(node))
            maximum += ItemCount(project.GetObject(node->GetIndex()));
    int position = 0;
    if (bar) {
        bar->setPosition(position);
        bar->setMaximum(maximum);
    }

    for (TMyTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling()) {
        if (!NodeChecked(node))
            continue;
        if (!total->GGList)
            total->GGList = std::make_unique<TGGList>();
        const TPartOb* part = project.GetObject(node->GetIndex());
        const TGGList* items = part ? part->GetGgList() : nullptr;
        if (!items)
            continue;
        TGGList& list = *total->GGList;
        for (int i = 0; i < items->Count(); ++i) {
            if (bar)
                bar->setPosition(++position);
            const TGGOb* item = items->GetObject(i);
            if (!item || item->GGType == ggDetail)
                continue;
            const int found = options.Merge ? FindGGByMc(list, item->Mc, item->DW) : -1;
            if (found < 0) {
                list.AddOb(TotalOf(*items, *item));
                continue;
            }
            TGGOb* merged = list.GetObject(found);
            // The first merge seeds the sum with the entry's own result. Example: results 3 and
            // then 4.5 give an expression of the first result, '+', and the second, with a sum of
            // 7.5 that is stored in JG after the loop.
            wide.try_emplace(merged, merged->JG).first->second += item->JG;
            merged->Jss.push_back('+');
            merged->Jss.append(numtext::FloatToStr(item->JG));
            merged->Memo.clear();
        }
    }
    // A merged total beyond the range of a double is an error like an item's: 0, marked.
    for (const auto& [merged, sum] : wide) {
        const std::optional<double> fits = TotalThatFits(sum);
        merged->JG = fits.value_or(0);
        if (!fits)
            merged->State = gsFailed;
    }
    // Nothing to total, such as only details or no ticked part, gives no part at all.
    if (ItemCount(total.get()) == 0)
        return nullptr;
    if (options.Sort)
        total->GGList->DefaultSort(true);
    return total;
}

bool btnGetClick(TAppList& project, TMyCustomTreeView& tree, ports::Prompts& prompts, const TotalOptions& options,
                 view::ProgressBar* bar)
{
    if (tree.GetCount() < 2)
        return false;
    const std::string name = prompts.inputBox(gbk("输入"), gbk("请输入汇总后的分部名称："), gbk("汇总分部"));
    std::unique_ptr<TPartOb> total = BuildTotalsPart(project, tree, name, options, bar);
    // A null result leaves the project unchanged. release hands ownership of the part to the
    // project.
    if (!total)
        return false;
    project.AddOb(total.release());
    return true;
}

} // namespace totalpart
