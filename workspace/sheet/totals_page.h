#pragma once
// The sheet's totals page: the totals of the selected part (kept as the part's totals list, with the codes
// the user gives) or of the whole project, re-totalled on entry, merged, edited in the number and name columns,
// sorted by a header click with the list following, and the jump from a quantity back to its item.

#include "workspace/sheet/sheet_part.h"

#include "core/model/project_changes.h"
#include "core/view/grid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TGGOb;
class THZList;
class TPartOb;

namespace sheet {

class PartsTree;
class ItemSearch;
class SheetEvaluator;

struct TotalsOptions;

class TotalsPage : public SheetPart {
public:
    TotalsPage(PartsTree& parts, ItemSearch& search, SheetState& state, SheetWindowState& window,
            TMyCustomTreeView& tree, SheetEvaluator& evaluator, view::GridModel* const& totalsGrid)
        : SheetPart(state), W(window), parts_(parts), search_(search), tree_(tree), evaluator_(evaluator),
          totalsGrid_(totalsGrid)
    {
    }

    // ---- what the window shows
    bool PanelEnabled = false;  // the operations under the grid: only for a part
    // The library the library combo selects (without case); empty for none.
    const std::string& LibraryChoice() const { return libraryChoice_; }
    // The combo's library chosen: on the page, or for it when the group of libraries changes.
    void ChooseLibrary(const std::string& name) { libraryChoice_ = name; }

    // The totals-part wizard: true when it added a part. Unset, its command is unavailable.
    std::function<bool()> GetTotalPart;
    bool TotalsPartAvailable() const { return static_cast<bool>(GetTotalPart); }

    // Gives the totals grid its options and attaches the handlers below to it.
    void AttachTo(view::GridModel& totals);

    // Builds into the totals grid: a part (its list rebuilt, rows linked) or, with -1, the project's view.
    void GetTotal(int partIndex);
    void ShowTotalsPage(bool selectFirst);
    // At the end of a command, before anything is told, what it changed in the items and what settling the
    // part shown changed: when that reaches the items the page totals (its part's, or any part's for the
    // project's totals), the page is to be built again as entering it builds it, codes carried over and merges
    // gone; true when it is the page in view (Rebuild now), else it is built before anything next reads it.
    bool FollowItems(const TProjectChanges::Record& changes, const std::vector<TGGOb*>& settledShown);
    // The page built again for what it shows, every part settled first (a part gone leaves it empty).
    void Rebuild();
    // The rows shown written again in the result format as it is now, merges and codes kept.
    void Reformat();
    // The page as it would be built now, when a change reached its items since it was built: before the
    // exports read it.
    void EnsureCurrent();
    void btnReTotalClick();
    void btnMargeClick();
    void pmiGetTotalClick();

    void sgTatolCanEditCell(int col, int row, bool& canEdit) const;
    void sgTatolCellValidate(int col, int row, std::string& value, bool& valid);
    void sgTatolDblClickCell(int col, int row);
    void sgTatolClickSort(int col);
    void sgTatolGetAlignment(int col, int row, view::Align& align) const;
    // A failed quantity of the part's totals in the error colour (TotalsCellFont).
    void sgTatolGetCellColor(int col, int row, TColor& brush, TColor& font) const;

private:
    std::string libraryChoice_;
    TotalsOptions Options(bool rebuildLists) const;
    int CurPartIndex() const;
    THZList* CurTotals() const;
    bool ProjectSelected() const;
    // The part's totals list rebuilt from its items with the codes of the list before carried over, and shown.
    void RetotalPartAt(int index);

    // What the grid holds the totals of: a part, the project, or nothing; and whether a change reached it.
    const TPartOb* shownPart_ = nullptr;
    bool shownProject_ = false;
    bool stale_ = false;
    std::uint64_t builtAtVariables_ = 0; // VariablesGeneration when it was built
    SheetWindowState& W; // what the window shows that this part decides
    PartsTree& parts_;
    ItemSearch& search_;
    TMyCustomTreeView& tree_; // the parts tree
    SheetEvaluator& evaluator_; // the evaluator
    view::GridModel* const& totalsGrid_; // the totals grid, none until the window gives one
};

} // namespace sheet
