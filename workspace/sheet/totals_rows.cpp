#include "workspace/sheet/totals_rows.h"

#include "workspace/sheet/line_buffers.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/number_format.h"
#include "core/text/res_format.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sheet {

namespace {

bool IsTotalled(const TGGOb& item) { return item.GGType != ggDetail; }

// Rows match by name and unit as SameTextNoSpaces compares texts: blanks collapsed, ASCII letters without case.
std::string NameUnitKey(const THZOb& row)
{
    std::string key = cp936::toUpperAscii(CollapseSpaces(row.GG));
    key += '\0';
    key += cp936::toUpperAscii(CollapseSpaces(row.DW));
    return key;
}

bool PartIsAsked(int index, int partIndex) { return partIndex < 0 || index == partIndex; }

// The texts of a grid row built from an item; the quantity as general float text.
void FillFromItem(view::Grid& grid, int r, const TGGOb& item, bool quotaDirect)
{
    grid.setCell(hzcol::Number, r, std::to_string(r));
    grid.setCell(hzcol::LibType, r, item.DeLb);
    if (quotaDirect) {
        const std::string code = item.GetDeCode();
        grid.setCell(hzcol::Code, r, item.HasDeCode() ? item.GetLibCode() + code : code);
        std::string name = item.GetGgName();
        grid.setCell(hzcol::Name, r, name.empty() ? item.Mc : std::move(name));
    } else {
        grid.setCell(hzcol::Name, r, item.Mc);
    }
    grid.setCell(hzcol::Quantity, r, numtext::FloatToStr(item.JG));
    grid.setCell(hzcol::Unit, r, item.DW);
    grid.setCell(hzcol::Location, r, item.Part);
}

// The totals row of a built grid row; the quantity cell then shows the row's quantity in the result format.
THZOb* RowFromGrid(view::Grid& grid, int r, const TotalsOptions& options)
{
    auto* row = new THZOb();
    if (options.quotaDirect) {
        row->DEBH = grid.cell(hzcol::Code, r);
        row->DEMC = grid.cell(hzcol::Name, r);
    }
    row->DELB = grid.cell(hzcol::LibType, r);
    row->GG = grid.cell(hzcol::Name, r);
    row->SL = numtext::StrToFloatDef(grid.cell(hzcol::Quantity, r), 0);
    row->DW = grid.cell(hzcol::Unit, r);
    row->BW = grid.cell(hzcol::Location, r);
    return row;
}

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
    grid.setRowCount(std::max(2, CountTotalled(*project, partIndex) + 1));
    int next = 1;
    for (int i = 0; i < project->Count(); ++i) {
        TPartOb* part = project->GetObject(i);
        TGGList* items = PartIsAsked(i, partIndex) ? GetGgList(part) : nullptr;
        if (!items)
            continue;
        const int first = next;
        for (int k = 0; k < items->Count(); ++k)
            if (const TGGOb* item = items->GetObject(k); item && IsTotalled(*item))
                FillFromItem(grid, next++, *item, options.quotaDirect);
        if (options.rebuildLists)
            part->HZList = std::make_unique<THZList>();
        for (int r = first; r < next; ++r) {
            THZOb* row = RowFromGrid(grid, r, options);
            grid.setCell(hzcol::Quantity, r, numtext::FormatResValue(options.resFormat, row->SL));
            if (options.rebuildLists) {
                part->HZList->AddOb(row);
                grid.setRowObject(r, row);
            } else {
                delete row;
            }
        }
    }
}

void CarryOver(THZList& fresh, const THZList& kept)
{
    std::unordered_map<std::string, const THZOb*> firstKept;
    for (int k = 0; k < kept.Count(); ++k)
        if (const THZOb* old = kept.GetObject(k))
            firstKept.emplace(NameUnitKey(*old), old);
    for (int i = 0; i < fresh.Count(); ++i) {
        THZOb* row = fresh.GetObject(i);
        if (!row)
            continue;
        if (auto found = firstKept.find(NameUnitKey(*row)); found != firstKept.end()) {
            row->DEBH = found->second->DEBH;
            row->DEMC = found->second->DEMC;
            row->DELB = found->second->DELB;
        }
    }
    for (int i = 0; i < fresh.Count(); ++i) {
        THZOb* row = fresh.GetObject(i);
        const std::size_t bar = row ? FindSubText(row->GG, "|") : std::string::npos;
        if (bar == std::string::npos)
            continue;
        row->DEBH = row->GG.substr(0, bar);
        row->DEMC = row->GG.substr(bar + 1);
    }
}

void MergeSameRows(THZList& list)
{
    // Each row takes in the sum of the equal rows below it, from the last up, so the first of a group ends
    // with first + (second + (third + ...)).
    auto& items = list.Items();
    std::vector<std::string> keys(items.size());
    std::unordered_map<std::string, double> below;
    for (std::size_t i = items.size(); i-- > 0;) {
        auto* row = dynamic_cast<THZOb*>(items[i]);
        if (!row)
            continue;
        keys[i] = NameUnitKey(*row);
        if (auto pending = below.find(keys[i]); pending != below.end()) {
            row->SL += pending->second;
            pending->second = row->SL;
        } else {
            below.emplace(keys[i], row->SL);
        }
    }
    std::unordered_set<std::string> seen;
    std::vector<TZqOb*> kept;
    kept.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!dynamic_cast<THZOb*>(items[i]) || seen.insert(keys[i]).second)
            kept.push_back(items[i]);
        else
            delete items[i];
    }
    items = std::move(kept);
}

void ShowTotals(THZList& list, view::Grid& grid, const TotalsOptions& options)
{
    view::UpdateScope update(grid);
    if (grid.rowCount() > 1)
        grid.clearRows(1, grid.rowCount() - 1);
    grid.setRowCount(list.Count() + 1);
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

void RenumberTotals(view::Grid& grid)
{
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
        if (row && held.count(row) != 0 && linked.insert(row).second)
            ordered.push_back(row);
    }
    if (ordered.empty())
        return;
    items.erase(std::remove_if(items.begin(), items.end(), [&](TZqOb* ob) { return linked.count(ob) != 0; }),
                items.end());
    items.insert(items.end(), ordered.begin(), ordered.end());
}

} // namespace sheet
