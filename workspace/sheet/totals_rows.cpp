/*
 * Fills and maintains the totals grid and the parts' totals lists. GetTotal counts the non-detail
 * items to size the grid, builds each requested part's list with BuildTotals, and writes its rows
 * with one running number across parts. ShowTotals redisplays one stored list. Grid rows link to
 * list rows by pointer, and TotalsCellFont and ReorderLikeGrid use a linked pointer only after
 * finding it in the list.
 */
#include "workspace/sheet/totals_rows.h"

#include "workspace/sheet/line_text.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace sheet {

namespace {

// Items of type ggDetail are left out of the totals.
bool IsTotalled(const TGGOb& item) { return item.GGType != ggDetail; }

// A negative partIndex asks for every part.
bool PartIsAsked(int index, int partIndex) { return partIndex < 0 || index == partIndex; }

int CountTotalled(TAppList& project, int partIndex)
{
    int n = 0;
    for (int i = 0; i < project.Count(); ++i) {
        TGGList* items = PartIsAsked(i, partIndex) ? GetGgList(project.GetObject(i)) : nullptr;
        for (int k = 0; items && k < items->Count(); ++k)
            if (const TGGOb* item = items->GetObject(k); item && IsTotalled(*item))
                ++n;
    }
    return n;
}

} // namespace

void GetTotal(TAppList* project, view::Grid& grid, int partIndex, const TotalsOptions& options)
{
    view::UpdateScope update(grid);
    if (grid.rowCount() > 1)
        grid.clearRows(1, grid.rowCount() - 1);
    if (!project) {
        grid.setRowCount(2);
        return;
    }
    // At least two rows, so a data row exists even with nothing totalled; for example, three
    // totalled items give 4 rows.
    grid.setRowCount(std::max(2, CountTotalled(*project, partIndex) + 1));
    int next = 1;
    for (int i = 0; i < project->Count(); ++i) {
        TPartOb* part = project->GetObject(i);
        TGGList* items = PartIsAsked(i, partIndex) ? GetGgList(part) : nullptr;
        if (!items)
            continue;
        std::unique_ptr<THZList> built = BuildTotals(*items, options.quotaDirect);
        // next runs on across parts, so the project view numbers its rows 1..n without restarting.
        for (int k = 0; k < built->Count(); ++k, ++next) {
            THZOb* row = built->GetObject(k);
            const THZRowTexts texts = HzRowTexts(*row, next, options.quotaDirect, options.resFormat);
            for (int c = 0; c < hzcol::Count; ++c)
                grid.setCell(c, next, texts[c]);
            // Without rebuildLists the built list is destroyed at the end of this iteration, so
            // linking to its rows would leave dangling pointers.
            if (options.rebuildLists)
                grid.setRowObject(next, row);
        }
        // Moving the new list in frees the part's previous list, and grid rows still linked to it
        // then point at freed rows.
        if (options.rebuildLists)
            part->HZList = std::move(built);
    }
}

void ShowTotals(THZList& list, view::Grid& grid, const TotalsOptions& options)
{
    view::UpdateScope update(grid);
    if (grid.rowCount() > 1)
        grid.clearRows(1, grid.rowCount() - 1);
    // One row per list entry plus the header; an empty list leaves only the header, unlike
    // GetTotal's minimum of two rows.
    grid.setRowCount(list.Count() + 1);
    // The stored numbers lose their library code before the texts are made from them.
    if (options.quotaDirect)
        for (int k = 0; k < list.Count(); ++k)
            if (THZOb* row = list.GetObject(k))
                DropLibCode(*row);
    const auto rows = HzRowsTexts(list, options.quotaDirect, options.resFormat);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        for (int c = 0; c < hzcol::Count; ++c)
            grid.setCell(c, k + 1, rows[k][c]);
        grid.setRowObject(k + 1, list.GetObject(k));
    }
}

void StoreTotalsCode(THZOb& row, std::string_view typed, const CodeLibraries& libraries, view::Grid& grid, int r)
{
    const std::string code = Trim(typed);
    TDEOb* found = libraries.current ? FindDe(libraries.current, code, libraries.currentName) : nullptr;
    // The supplementary library is searched only after the current library misses.
    if (!found && libraries.supplementaryLoaded)
        found = FindDe(libraries.supplementary, code, cp936::gbk("补充定额"));
    if (found) {
        row.DEBH = found->DEBH;
        row.DEMC = found->DEMC;
        row.DELB = found->DELB;
        grid.setCell(hzcol::Name, r, row.DEMC);
        grid.setCell(hzcol::LibType, r, row.DELB);
    } else {
        row.DEBH = code;
        row.DEMC.clear();
        grid.setCell(hzcol::Name, r, std::string());
    }
}

void TotalsCellFont(const THZList* list, const view::Grid& grid, int col, int row, TColor& font)
{
    // Header rows and rows outside the grid are ignored.
    if (!list || col != hzcol::Quantity || row < grid.fixedRows() || row >= grid.rowCount())
        return;
    const TZqOb* linked = grid.rowObject(row);
    if (!linked || list->IndexOf(linked) < 0)
        return;
    if (const auto* total = dynamic_cast<const THZOb*>(linked); total && HzQuantityFailed(*total))
        font = ErrorClr;
}

void RenumberTotals(view::Grid& grid)
{
    // For example, after a sort the data rows read 1, 2, 3 from the top down.
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setCell(hzcol::Number, r, std::to_string(r));
}

void ReorderLikeGrid(THZList& list, const view::Grid& grid)
{
    auto& items = list.Items();
    const std::unordered_set<const TZqOb*> held(items.begin(), items.end());
    std::vector<TZqOb*> ordered;
    std::unordered_set<const TZqOb*> linked;
    for (int r = 1; r < grid.rowCount(); ++r) {
        TZqOb* row = grid.rowObject(r);
        // insert().second skips a list row that more than one grid row links to.
        if (row && held.count(row) != 0 && linked.insert(row).second)
            ordered.push_back(row);
    }
    if (ordered.empty())
        return;
    // For example, list [A, B, C] with grid rows C, A becomes [B, C, A].
    items.erase(std::remove_if(items.begin(), items.end(), [&](TZqOb* ob) { return linked.count(ob) != 0; }),
                items.end());
    items.insert(items.end(), ordered.begin(), ordered.end());
}

} // namespace sheet
