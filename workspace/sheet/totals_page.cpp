/*
 * Drives the sheet's totals grid for either the selected part or the whole project. GetTotal
 * settles every part and fills the grid through the totals_rows functions. It then records what
 * the grid shows (shownPart_, shownProject_) and the variables generation it was built at.
 * FollowItems checks a command's changes against that record and only marks the page stale;
 * EnsureCurrent or Rebuild later builds it again, and RetotalPartAt carries user-typed codes from
 * the old list into the new one. The grid handlers attached in AttachTo confirm that a row's
 * linked object still belongs to the current part's list before they use it.
 */
#include "workspace/sheet/totals_page.h"

#include "workspace/sheet/item_search.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/totals_rows.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "core/view/column_align.h"
#include "core/view/grid_model.h"
#include "core/view/tree_view.h"

#include <memory>

namespace sheet {

TotalsOptions TotalsPage::Options(bool rebuildLists) const { return {IsZtde, ResFormat, rebuildLists}; }

// -1 when there is no project, no current part, or the current part is not in the project's list.
int TotalsPage::CurPartIndex() const { return CurAppList && S.CurPart ? CurAppList->IndexOf(S.CurPart) : -1; }

// Null unless the current part is in the project, so the handlers that use it skip their work.
THZList* TotalsPage::CurTotals() const { return CurPartIndex() >= 0 ? S.CurPart->GetHZList() : nullptr; }

bool TotalsPage::ProjectSelected() const
{
    const TMyTreeNode* node = tree_.GetSelected();
    // Level 0 is the tree's root node, so this is true only when that root is selected.
    return node && tree_.NodeLevel(node) == 0;
}

void TotalsPage::AttachTo(view::GridModel& totals)
{
    auto& o = totals.options();
    o.rangeSelect = true;
    o.editing = true;
    o.tabs = true; // Tab ends an edit and goes on to the next cell, where typing goes on
    o.sortOnHeaderClick = true;
    // Numeric sorting puts "10" after "9" instead of after "1".
    totals.setSortKind(hzcol::Number, view::SortKind::Numeric);
    totals.setSortKind(hzcol::Quantity, view::SortKind::Numeric);
    auto& e = totals.events();
    e.OnCanEditCell = [this](int col, int row, bool& canEdit) { sgTatolCanEditCell(col, row, canEdit); };
    e.OnCellValidate = [this](int col, int row, std::string& value, bool& valid) {
        sgTatolCellValidate(col, row, value, valid);
    };
    e.OnDblClickCell = [this](int col, int row) { sgTatolDblClickCell(col, row); };
    e.OnClickSort = [this](int col) { sgTatolClickSort(col); };
    e.OnGetAlignment = [this](int col, int row, view::Align& align) { sgTatolGetAlignment(col, row, align); };
    e.OnGetCellColor = [this](int col, int row, TColor& brush, TColor& font) {
        sgTatolGetCellColor(col, row, brush, font);
    };
}

void TotalsPage::GetTotal(int partIndex)
{
    if (!totalsGrid_)
        return;
    // Every part is settled first so the totals read results at the current variable values.
    SettleWholeProject(S, evaluator_);
    // Only a single part (partIndex >= 0) gets a new stored list; the project view (-1) fills the
    // grid and leaves every part's list as it is.
    sheet::GetTotal(CurAppList, *totalsGrid_, partIndex, Options(partIndex >= 0));
    shownPart_ = partIndex >= 0 && CurAppList ? CurAppList->GetObject(partIndex) : nullptr;
    shownProject_ = partIndex < 0;
    stale_ = false;
    // Kept so FollowItems can tell whether the reference part settled anew since this build.
    builtAtVariables_ = VariablesGeneration();
}

bool TotalsPage::FollowItems(const TProjectChanges::Record& changes, const std::vector<TGGOb*>& settledShown)
{
    // A variable that changed reaches the parts naming it when they settle, which a rebuild does first.
    const bool variables = VariablesGeneration() != builtAtVariables_;
    // The project view reacts to a change in any part, a variable move or any settled item. A part
    // view reacts to a change touching that part or a variable move, and to settled items only
    // when it is also the current part, since settledShown holds the current part's items. With
    // nothing shown the page never goes stale.
    const bool reached = shownProject_ ? !changes.Empty() || variables || !settledShown.empty()
                         : shownPart_  ? changes.Touches(shownPart_) || variables ||
                                            (shownPart_ == S.CurPart && !settledShown.empty())
                                       : false;
    if (!reached)
        return false;
    stale_ = true;
    // True only when the totals page is active, so the caller rebuilds at once; otherwise the page
    // stays stale until EnsureCurrent.
    return W.ActivePage == SheetPage::Totals;
}

void TotalsPage::EnsureCurrent()
{
    if (stale_)
        Rebuild();
}

void TotalsPage::Rebuild()
{
    if (shownProject_) {
        GetTotal(-1);
        return;
    }
    // The part is found again by pointer because its index may have changed since it was built.
    const int index = CurAppList && shownPart_ ? CurAppList->IndexOf(shownPart_) : -1;
    if (index >= 0) {
        RetotalPartAt(index);
        return;
    }
    // The part is gone: nothing of it stays in the grid.
    if (totalsGrid_ && totalsGrid_->rowCount() > 1)
        totalsGrid_->clearRows(1, totalsGrid_->rowCount() - 1);
    shownPart_ = nullptr;
    // With shownPart_ null and shownProject_ false, FollowItems never marks the page stale again
    // until the next build.
    stale_ = false;
}

void TotalsPage::Reformat()
{
    if (!totalsGrid_)
        return;
    // The project view has no stored list and is rebuilt. A part's stored list is shown again as
    // it is, so merges and typed codes stay; nothing is settled or re-totalled here.
    if (shownProject_)
        GetTotal(-1);
    else if (const int index = CurAppList && shownPart_ ? CurAppList->IndexOf(shownPart_) : -1; index >= 0)
        if (THZList* list = CurAppList->GetObject(index)->GetHZList())
            ShowTotals(*list, *totalsGrid_, Options(false));
}

void TotalsPage::ShowTotalsPage(bool)
{
    libraryChoice_ = CurDekName;
    if (const int index = CurPartIndex(); index >= 0) {
        PanelEnabled = true;
        // A part that already has a list is re-totalled with its codes carried over; one without a
        // list is built fresh.
        if (S.CurPart->GetHZList())
            btnReTotalClick();
        else
            GetTotal(index);
    } else if (ProjectSelected()) {
        // The operations panel is disabled for the project view. When neither a part nor the
        // project is selected, the grid is left untouched.
        GetTotal(-1);
        PanelEnabled = false;
    }
}

void TotalsPage::btnReTotalClick() { RetotalPartAt(CurPartIndex()); }

void TotalsPage::RetotalPartAt(int index)
{
    TPartOb* part = CurAppList ? CurAppList->GetObject(index) : nullptr;
    if (!part || !totalsGrid_)
        return;
    // The old list is moved out before GetTotal replaces it, so it stays alive for CarryOver.
    std::unique_ptr<THZList> kept = std::move(part->HZList);
    GetTotal(index);
    // A part with no items gets no new list from GetTotal, so it ends with no list and the old one
    // is freed here.
    if (kept && part->GetHZList()) {
        CarryOver(*part->GetHZList(), *kept);
        // Shown again so the grid holds the carried-over codes, with its rows linked to the new
        // list.
        ShowTotals(*part->GetHZList(), *totalsGrid_, Options(true));
    }
}

void TotalsPage::btnMargeClick()
{
    THZList* list = CurTotals();
    if (!list || !totalsGrid_)
        return;
    // Merging changes the rows, so the grid is refilled from the list.
    MergeSameRows(*list);
    ShowTotals(*list, *totalsGrid_, Options(true));
}

void TotalsPage::pmiGetTotalClick()
{
    if (!GetTotalPart || !CurAppList)
        return;
    SettleWholeProject(S, evaluator_);
    if (!GetTotalPart())
        return;
    // The new part's expressions are its results written as numbers: evaluated, they give the results and
    // states a recalculation gives (a failed item's 0 is a plain 0 there, and the text holds 15 digits).
    if (TPartOb* made = CurAppList->GetObject(CurAppList->Count() - 1); made && made->GGList)
        EvaluateList(evaluator_.Parser(), *made->GGList);
    parts_.DispTv();
    // More than one node means there is at least one node besides the root; the last node is
    // selected.
    if (const int count = tree_.GetCount(); count > 1)
        tree_.SetSelected(tree_.GetNodeFromIndex(count - 1));
}

void TotalsPage::sgTatolCanEditCell(int col, int row, bool& canEdit) const
{
    // Row 0 is the header; only the Code and Name columns of data rows are editable.
    canEdit = row >= 1 && (col == hzcol::Code || col == hzcol::Name);
}

void TotalsPage::sgTatolCellValidate(int col, int row, std::string& value, bool&)
{
    if (!totalsGrid_)
        return;
    // Only a row of the part's list as it stands: a list rebuilt since (saving brings it up to date) freed
    // the rows the grid was linked to.
    THZList* list = CurTotals();
    TZqOb* object = totalsGrid_->rowObject(row);
    if (!list || !object || list->IndexOf(object) < 0)
        return;
    // Grid rows link to TZqOb; only a THZOb row holds the code and name fields written below.
    auto* linked = dynamic_cast<THZOb*>(object);
    if (!linked)
        return;
    if (col == hzcol::Code) {
        // The supplementary library counts only when it is both loaded and present.
        const CodeLibraries libraries{CurDek, CurDekName, BcDek, BcDekLoaded && BcDek};
        StoreTotalsCode(*linked, value, libraries, *totalsGrid_, row);
    } else if (col == hzcol::Name) {
        // The grid already shows the typed name; only the linked row needs it.
        linked->DEMC = value;
    }
}

void TotalsPage::sgTatolDblClickCell(int col, int row)
{
    // Only a non-empty quantity cell of a data row starts the jump.
    if (!totalsGrid_ || col != hzcol::Quantity || row < 1 || totalsGrid_->cell(col, row).empty())
        return;
    // The name is read before the page switch, then searched for on the Items page.
    const std::string wanted = totalsGrid_->cell(hzcol::Name, row);
    W.ActivePage = SheetPage::Items;
    parts_.ShowPage(true);
    search_.SearchFor(wanted);
}

void TotalsPage::sgTatolClickSort(int)
{
    if (!totalsGrid_)
        return;
    // After the grid has sorted itself, the Number column is renumbered in the new order and the
    // current part's list is reordered to match.
    RenumberTotals(*totalsGrid_);
    if (THZList* list = CurTotals())
        ReorderLikeGrid(*list, *totalsGrid_);
}

void TotalsPage::sgTatolGetAlignment(int col, int row, view::Align& align) const
{
    align = view::QuantityColumnAlign({hzcol::Number, hzcol::Unit, hzcol::Quantity}, col, row);
}

void TotalsPage::sgTatolGetCellColor(int col, int row, TColor&, TColor& font) const
{
    // Without a current part's list, CurTotals gives null and the font is left unchanged.
    if (totalsGrid_)
        TotalsCellFont(CurTotals(), *totalsGrid_, col, row, font);
}

} // namespace sheet
