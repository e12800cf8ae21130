#pragma once
// The sheet's totals page: the totals of the selected part (kept as the part's totals list, with the codes
// the user gives) or of the whole project, re-totalled on entry, merged, edited in the number and name columns,
// sorted by a header click with the list following, and the jump from a quantity back to its item.

#include "workspace/sheet/sheet_part.h"

#include "core/view/grid.h"

#include <functional>
#include <string>

class THZList;

namespace sheet {

class PartsTree;
class ItemSearch;

struct TotalsOptions;

class TotalsPage : public SheetPart {
public:
    TotalsPage(PartsTree& parts, ItemSearch& search, SheetState& state, SheetWindowState& window, SheetContext& context)
        : SheetPart(state, context), W(window), parts_(parts), search_(search)
    {
    }

    // ---- what the window shows
    bool PanelEnabled = false;  // the operations under the grid: only for a part
    std::string LibraryChoice;  // the library the library combo selects (without case)

    // The totals-part wizard: true when it added a part. Unset, its command is unavailable.
    std::function<bool()> GetTotalPart;
    bool TotalsPartAvailable() const { return static_cast<bool>(GetTotalPart); }

    // Gives the totals grid its options and attaches the handlers below to it.
    void AttachTo(view::GridModel& totals);

    // Builds into the totals grid: a part (its list rebuilt, rows linked) or, with -1, the project's view.
    void GetTotal(int partIndex);
    void ShowTotalsPage(bool selectFirst);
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
    TotalsOptions Options(bool rebuildLists) const;
    int CurPartIndex() const;
    THZList* CurTotals() const;
    bool ProjectSelected() const;
    SheetWindowState& W; // what the window shows that this part decides
    PartsTree& parts_;
    ItemSearch& search_;
};

} // namespace sheet
