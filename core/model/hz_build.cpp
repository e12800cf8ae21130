/*
 * Builds a part's totals rows from its items, keeps the numbers and names the user entered across
 * a rebuild, merges equal rows, and tests whether a stored list still matches. BuildTotals makes
 * one row per non-detail item through NewTotalsRow. RetotalPart carries the old list's values over
 * with CarryOver, strips library codes in quota-direct mode, and replaces the part's list.
 * BringTotalsUpToDate rebuilds only when SameTotals finds a difference. CarryOver, MergeSameRows
 * and SameTotals all match rows by the key that NameUnitKey builds.
 */
#include "core/model/hz_build.h"

#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/hz_list.h"
#include "core/model/hz_rows.h"
#include "core/model/part_ob.h"
#include "core/model/total_fit.h"
#include "core/text/cp936.h"
#include "core/text/number_format.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Rows match by name and unit as SameTextNoSpaces compares texts: blanks collapsed, ASCII letters without case.
std::string NameUnitKey(const THZOb& row)
{
    std::string key = cp936::toUpperAscii(CollapseSpaces(row.GG));
    // The NUL byte separates name and unit, so name "AB" with unit "C" never matches name "A" with
    // unit "BC".
    key += '\0';
    key += cp936::toUpperAscii(CollapseSpaces(row.DW));
    return key;
}

void TakeUnlessEmpty(std::string& to, const std::string& from)
{
    if (!from.empty())
        to = from;
}

// Each name and unit's total, 0 for one beyond the range of a double (as a merge leaves it).
std::map<std::string, double> TotalsByNameAndUnit(const THZList& list)
{
    // Sums are kept in long double so that TotalThatFits can detect a total beyond double range
    // before it is narrowed.
    std::map<std::string, long double> sums;
    for (int k = 0; k < list.Count(); ++k)
        if (const THZOb* row = list.GetObject(k))
            sums[NameUnitKey(*row)] += row->SL;
    std::map<std::string, double> totals;
    for (const auto& [key, sum] : sums)
        totals.emplace(key, TotalThatFits(sum).value_or(0));
    return totals;
}

// Uses a relative tolerance of 1e-9 with a floor of 1. For example, 1000 and 1000.0000005 differ
// by 5e-7, which is within 1e-6, so they count as equal; near zero the tolerance is an absolute
// 1e-9.
bool SameQuantity(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

} // namespace

THZOb* NewTotalsRow(const TGGOb& item, bool quotaDirect)
{
    auto* row = new THZOb();
    row->DELB = item.DeLb;
    if (quotaDirect) {
        const std::string code = item.GetDeCode();
        // The library code placed in front here is the one DropLibCode takes out again when it
        // equals the row's HzLibCode.
        row->DEBH = item.HasDeCode() ? item.GetLibCode() + code : code;
        std::string name = item.GetGgName();
        // When the name part is empty, as in Mc "1-2|", the quota name becomes the whole Mc.
        row->DEMC = name.empty() ? item.Mc : std::move(name);
        row->GG = row->DEMC;
        DropLibCode(*row);
    } else {
        row->GG = item.Mc;
    }
    // Round-trips the result through text, so SL holds what the float text reads back rather than
    // the exact double.
    row->SL = numtext::StrToFloatDef(numtext::FloatToStr(item.JG), 0);
    row->DW = item.DW;
    row->BW = item.Part;
    return row;
}

std::unique_ptr<THZList> BuildTotals(const TGGList& items, bool quotaDirect)
{
    auto list = std::make_unique<THZList>();
    for (int k = 0; k < items.Count(); ++k)
        if (const TGGOb* item = items.GetObject(k); item && item->GGType != ggDetail)
            list->AddOb(NewTotalsRow(*item, quotaDirect));
    return list;
}

void DropLibCode(THZOb& row)
{
    const std::string code = HzLibCode(row);
    if (code.empty())
        return;
    if (const std::size_t at = FindSubText(row.DEBH, code); at != std::string::npos)
        row.DEBH.erase(at, code.size());
}

void CarryOver(THZList& fresh, const THZList& kept)
{
    // emplace keeps the first kept row for each key; later duplicates are ignored.
    std::unordered_map<std::string, const THZOb*> firstKept;
    for (int k = 0; k < kept.Count(); ++k)
        if (const THZOb* old = kept.GetObject(k))
            firstKept.emplace(NameUnitKey(*old), old);
    for (int i = 0; i < fresh.Count(); ++i) {
        THZOb* row = fresh.GetObject(i);
        if (!row)
            continue;
        if (auto found = firstKept.find(NameUnitKey(*row)); found != firstKept.end()) {
            // A value the user never gave (or a row built in the other mode left empty) keeps the new one.
            TakeUnlessEmpty(row->DEBH, found->second->DEBH);
            TakeUnlessEmpty(row->DEMC, found->second->DEMC);
            TakeUnlessEmpty(row->DELB, found->second->DELB);
        }
    }
    // This pass runs after the carry-over, so a name holding "|" overrides any number and quota
    // name that were carried over.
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
    // Summed wider than a double: a group whose sum does not fit one is an error like an item's, 0 and marked.
    // A row a merge marked before has no sum to add: its group stays failed.
    struct Pending {
        long double sum = 0;
        bool failed = false;
    };
    auto& items = list.Items();
    std::vector<std::string> keys(items.size());
    std::unordered_map<std::string, Pending> below;
    // Walks from the bottom up. For keys A(1), B, A(2), A(3): index 3 starts a group at 3, index 2
    // becomes 5, index 0 becomes 6. The middle rows hold partial sums but are freed below.
    for (std::size_t i = items.size(); i-- > 0;) {
        auto* row = dynamic_cast<THZOb*>(items[i]);
        if (!row)
            continue;
        keys[i] = NameUnitKey(*row);
        if (auto pending = below.find(keys[i]); pending != below.end()) {
            Pending& group = pending->second;
            group.sum += row->SL;
            // Once a group has failed, it stays failed for every row above.
            group.failed = group.failed || row->SumFailed;
            const std::optional<double> total = TotalThatFits(group.sum);
            row->SumFailed = group.failed || !total;
            row->SL = row->SumFailed ? 0 : *total;
        } else {
            // The lowest row of a key opens its group with its own quantity and flag.
            below.emplace(keys[i], Pending{row->SL, row->SumFailed});
        }
    }
    std::unordered_set<std::string> seen;
    std::vector<TZqOb*> kept;
    kept.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Rows that are not THZOb are always kept. Among the rest, the first row of each key
        // survives and every later one is deleted here.
        if (!dynamic_cast<THZOb*>(items[i]) || seen.insert(keys[i]).second)
            kept.push_back(items[i]);
        else
            delete items[i];
    }
    // The survivors keep their original order.
    items = std::move(kept);
}

bool SameTotals(const THZList& a, const THZList& b)
{
    const auto sa = TotalsByNameAndUnit(a);
    const auto sb = TotalsByNameAndUnit(b);
    if (sa.size() != sb.size())
        return false;
    // Both maps are ordered by key, so walking them in step compares the same name and unit pairs.
    for (auto ia = sa.begin(), ib = sb.begin(); ia != sa.end(); ++ia, ++ib)
        if (ia->first != ib->first || !SameQuantity(ia->second, ib->second))
            return false;
    return true;
}

void RetotalPart(TPartOb& part, bool quotaDirect)
{
    if (!part.GGList)
        return;
    std::unique_ptr<THZList> fresh = BuildTotals(*part.GGList, quotaDirect);
    // The carry-over runs before the library codes are dropped, so carried numbers are stripped
    // too.
    if (part.HZList)
        CarryOver(*fresh, *part.HZList);
    if (quotaDirect)
        for (int k = 0; k < fresh->Count(); ++k)
            DropLibCode(*fresh->GetObject(k));
    part.HZList = std::move(fresh);
}

bool BringTotalsUpToDate(TPartOb& part, bool quotaDirect)
{
    if (!part.GGList)
        return false;
    // The fresh list is built only to compare against; RetotalPart builds it again.
    if (part.HZList && SameTotals(*part.HZList, *BuildTotals(*part.GGList, quotaDirect)))
        return false;
    RetotalPart(part, quotaDirect);
    return true;
}

void BringStoredTotalsUpToDate(TAppList& project, bool quotaDirect)
{
    for (int p = 0; p < project.Count(); ++p)
        if (TPartOb* part = project.GetObject(p); part && part->HZList)
            BringTotalsUpToDate(*part, quotaDirect);
}
