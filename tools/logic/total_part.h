#pragma once
// The totals-part wizard without its window: a new part that sums up chosen parts. Every item of those parts
// but the details becomes a copy whose expression is its result as text; items of the same name (blanks
// and letter case aside) may merge into one whose result is the sum and whose expression joins the results
// with "+", when their units are equal too (a quantity in m3 never adds to one in 10m3). The tree of the wizard holds the root "工程" and one node per part in project order.

#include "core/ports/prompts.h"

#include <memory>
#include <string>
#include <string_view>

class TAppList;
class TGGList;
class TMyCustomTreeView;
class TPartOb;

namespace view {
class ProgressBar;
}

namespace totalpart {

// The index of the first item that is no detail and whose name and unit match by SameTextNoSpaces; -1 for
// none.
int FindGGByMc(const TGGList& list, std::string_view name, std::string_view unit);

// The tree: root "工程", a node per part (text: its name), every node checked, the root expanded.
void FillTree(TMyCustomTreeView& tree, const TAppList& project);

struct TotalOptions {
    bool Merge = true; // "合并相同项"
    bool Sort = false; // "排序"
};

// The new part named name, built from the parts whose nodes under the tree's root are checked; nothing
// when it would hold no item. The bar, when given, counts the items of those parts.
std::unique_ptr<TPartOb> BuildTotalsPart(const TAppList& project, TMyCustomTreeView& tree, const std::string& name,
                                         const TotalOptions& options, view::ProgressBar* bar);

// "生成(&G)": asks the name (a cancelled box gives "汇总分部"), builds the part and appends it to the project
// as its last part. Nothing without a part node in the tree. True when a part was added.
bool btnGetClick(TAppList& project, TMyCustomTreeView& tree, ports::Prompts& prompts, const TotalOptions& options,
                 view::ProgressBar* bar);

} // namespace totalpart
