/*
 * Lays out a part's items on the calculation sheet and keeps the values derived from them in step.
 * LayOut refreshes types and head totals, then gives each item its first grid row in BeRow, from
 * which ShowLaidOut writes the cells. Row lookups use a binary search while the items' row ranges
 * rise with their index, a fact cached against Version, and a linear scan otherwise.
 * RefreshTypesAt redoes the type walk for one changed item.
 */
#include "core/model/gg_list.h"

#include "core/model/variable_lookup.h"

#include "core/globals/global_var.h"
#include "core/model/item_eval.h"
#include "core/model/total_fit.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"
#include "core/view/progress_bar.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>

TGGList::~TGGList() = default;

namespace {

// A part with fewer rows still fills the sheet to this many.
constexpr int kMinItemGridRows = 27;
constexpr int kSpareRows = 4;
constexpr int kTrailingProgressSteps = 5;

// Note rows (odd) are hidden while the grid's tag is set.
int rowHeightFor(const view::Grid& grid, int row)
{
    if (row % 2 == 0)
        return JssRowHeight;
    return grid.tag() != 0 ? 0 : MemoRowHeight;
}

// Moves the bar and restores the grid however the filling ends.
class DisplayAllScope {
public:
    // Holds a ScopedDetach of OnSelectCell and OnRowChanging and an UpdateScope on the grid for
    // its lifetime; the destructor resets and hides the bar even when filling throws.
    DisplayAllScope(view::Grid& grid, view::ProgressBar& bar, bool show)
        : bar_(bar), detach_(grid.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging),
          update_(grid)
    {
        bar_.setVisible(show);
    }
    ~DisplayAllScope()
    {
        bar_.setPosition(0);
        bar_.setVisible(false);
    }
    DisplayAllScope(const DisplayAllScope&) = delete;
    DisplayAllScope& operator=(const DisplayAllScope&) = delete;

private:
    view::ProgressBar& bar_;
    view::ScopedDetach detach_;
    view::UpdateScope update_;
};

// The code part of a name (before "|", all of it without one) split into the text before the first "-" and
// the text up to the second "-".
struct SortKeys {
    std::string_view k1, k2;
};

// Example: "1-23-4|earth" gives k1 "1" and k2 "23"; "AB" with no dash gives "AB" for both.
SortKeys sortKeysOf(const std::string& mc)
{
    std::string_view code(mc);
    const std::size_t bar = FindSubText(code, "|");
    if (bar != std::string_view::npos)
        code = code.substr(0, bar);
    const std::size_t dash1 = code.find('-'); // '-' is never a trail byte
    if (dash1 == std::string_view::npos)
        return {code, code};
    const std::string_view rest = code.substr(dash1 + 1);
    return {code.substr(0, dash1), rest.substr(0, rest.find('-'))};
}

// Bytes compared with the single-byte letters a to z taken as capitals (a prefix comes first).
int compareKey(std::string_view a, std::string_view b)
{
    return cp936::compareTextAscii(a, b);
}

} // namespace

TGGOb* TGGList::GetObject(int index) const
{
    return index >= 0 ? GetObAs<TGGOb>(index) : nullptr;
}

TGGOb* TGGList::CopyObject(const TGGOb* item) const
{
    return static_cast<TGGOb*>(CopyOb(item));
}

void TGGList::LayOut()
{
    DoRefGGType();
    // The first item gets BeRow 2; one whose LayOutLines returns 4 puts the next item at BeRow 6.
    int b = 1;
    for (int i = 0; i < Count(); ++i)
        if (TGGOb* item = GetObject(i)) {
            item->BeRow = b + 1;
            b += item->LayOutLines();
        }
    rowsCheckedAt_ = 0; // laid out afresh
}

void TGGList::ShowLaidOut(view::Grid* grid, view::ProgressBar* bar, bool show) const
{
    if (!grid || !bar)
        return;
    DisplayAllScope scope(*grid, *bar, show);
    // Row 0 stays; every row below it is cleared before the refill.
    if (grid->rowCount() > 1)
        grid->clearRows(1, grid->rowCount() - 1);

    const std::string resFormat = ResFormat;
    const int count = Count();
    bar->setMaximum(count + kTrailingProgressSteps);
    int b = 1;
    for (int i = 0; i < count + kTrailingProgressSteps; ++i) {
        if (const TGGOb* item = GetObject(i)) {
            // b is the item's first row; its number, location, name, unit and result go on the
            // next row, BeRow.
            b = item->BeRow - 1;
            if (grid->rowCount() < b + 2)
                grid->setRowCount(b + 2);
            grid->setRowObject(b + 1, const_cast<TGGOb*>(item));
            grid->setCell(0, b + 1, std::to_string(i + 1));
            grid->setCell(1, b + 1, item->Part);
            grid->setCell(2, b + 1, item->ShownName());
            grid->setCell(3, b + 1, item->DW);
            grid->setCell(4, b + 1, numtext::FormatResValue(resFormat, item->JG));
            item->ShowLines(b, *grid);
            // Two rows per expression line, at least two: RowCout 3 takes rows b to b + 5.
            const int used = std::max(2, 2 * item->RowCout);
            for (int row = b; row < b + used; ++row)
                grid->setRowHeight(row, rowHeightFor(*grid, row));
            b += used;
        }
        bar->setPosition(i);
    }
    // Example: items ending at b = 20 leave 27 rows; items ending at b = 40 leave 44.
    grid->setRowCount(b < kMinItemGridRows ? kMinItemGridRows : b + kSpareRows);
    for (int row = b; row < grid->rowCount(); ++row)
        grid->setRowHeight(row, rowHeightFor(*grid, row));
}

void TGGList::DisplayAll(view::Grid* grid, view::ProgressBar* bar, bool show)
{
    if (!grid || !bar)
        return;
    LayOut();
    ShowLaidOut(grid, bar, show);
}

// Item k covers rows BeRow - 1 to BeRow + 2 * RowCout - 2, and each item must start below the one
// before. For example, BeRow 2 and RowCout 3 cover rows 1 to 6, so the next item needs BeRow 8 or
// more. The answer is kept until Version() changes.
bool TGGList::RowsRiseWithIndex() const
{
    if (rowsCheckedAt_ == Version())
        return rowsRise_;
    rowsCheckedAt_ = Version();
    rowsRise_ = false;
    long long lastRow = std::numeric_limits<long long>::min();
    for (const TZqOb* ob : Items()) {
        const auto* item = dynamic_cast<const TGGOb*>(ob);
        // A null entry, a non-item or an item without rows sends lookups to the linear scan.
        if (!item || item->RowCout < 1 || static_cast<long long>(item->BeRow) - 1 <= lastRow)
            return false;
        lastRow = static_cast<long long>(item->BeRow) + 2LL * item->RowCout - 2;
    }
    rowsRise_ = true;
    return true;
}

int TGGList::LastStartingAtOrBefore(long long row) const
{
    // Valid only while RowsRiseWithIndex holds, since the static_cast relies on every entry being
    // a TGGOb; gives -1 when the row lies above the first item.
    const auto& items = Items();
    const auto after = std::upper_bound(items.begin(), items.end(), row,
                                        [](long long r, const TZqOb* ob) {
                                            return r < static_cast<long long>(static_cast<const TGGOb*>(ob)->BeRow) - 1;
                                        });
    return static_cast<int>(after - items.begin()) - 1;
}

TGGOb* TGGList::OwnerOfRow(int row, bool fromLast) const
{
    if (RowsRiseWithIndex()) {
        // The rows of the items do not overlap, so the first owner is also the last.
        const int k = LastStartingAtOrBefore(row);
        if (k < 0)
            return nullptr;
        auto* item = static_cast<TGGOb*>(Items()[static_cast<std::size_t>(k)]);
        // A row below the found item's last row lies in a gap or past every item, and has no
        // owner.
        return static_cast<long long>(row) <= static_cast<long long>(item->BeRow) + 2LL * item->RowCout - 2 ? item
                                                                                                            : nullptr;
    }
    // Linear scan; where rows overlap, fromLast picks the last owner in list order, as DeleteByRow
    // asks.
    const int count = Count();
    for (int k = 0; k < count; ++k) {
        TGGOb* item = GetObject(fromLast ? count - 1 - k : k);
        if (item && row >= item->BeRow - 1 && row <= item->BeRow + 2 * item->RowCout - 2)
            return item;
    }
    return nullptr;
}

TGGOb* TGGList::GetObByRow(int row) const
{
    return OwnerOfRow(row, false);
}

// A last line longer than CharsPerLine takes one more row. A change of d rows moves every later
// BeRow by 2 * d, which keeps the layout right without another LayOut. For example, RowCout 2
// becoming 3 moves later items down 2 rows and returns 1.
int TGGList::RearrangePos(const std::vector<std::string>& lines, int index, bool keepCount)
{
    TGGOb* item = GetObject(index);
    if (lines.empty() || !item)
        return 0;
    int rows = static_cast<int>(lines.size());
    if (static_cast<long long>(lines.back().size()) > CharsPerLine)
        ++rows;
    if (!keepCount)
        item->jssCont = rows;
    const int change = rows - item->RowCout;
    item->RowCout = rows;
    if (change == 0)
        return 0;
    for (int i = index + 1; i < Count(); ++i)
        if (TGGOb* later = GetObject(i))
            later->BeRow += 2 * change;
    return change;
}

// Three passes, each won by the first match in list order: the name against "<" Mc ">" as given,
// then with full-width operators in ASCII form, then both sides through VariableKey.
const TGGOb* TGGList::FindBlItem(std::string_view name) const
{
    auto lookup = [this](std::string_view variable) -> const TGGOb* {
        for (int i = 0; i < Count(); ++i) {
            const TGGOb* item = GetObject(i);
            // The size test comes first so substr never reads past the name: "<A1>" matches only
            // an Mc of "A1".
            if (item && variable.size() == item->Mc.size() + 2 && variable.front() == '<' &&
                variable.back() == '>' && variable.substr(1, item->Mc.size()) == item->Mc)
                return item;
        }
        return nullptr;
    };
    if (const TGGOb* item = lookup(name))
        return item;

    // Full-width operators read as their ASCII forms.
    const std::string ascii = AsciiOperatorsForm(name);
    if (ascii != name)
        if (const TGGOb* item = lookup(ascii))
            return item;

    // The evaluator hands over the variable after folding full-width characters, so a name holding any of
    // them ("（", "＋", a full-width digit) is compared in that same form.
    if (name.size() < 2 || name.front() != '<' || name.back() != '>')
        return nullptr;
    const std::string wanted = VariableKey(name);
    for (int i = 0; i < Count(); ++i) {
        const TGGOb* item = GetObject(i);
        if (item && VariableKey("<" + item->Mc + ">") == wanted)
            return item;
    }
    return nullptr;
}

bool TGGList::FindBl(std::string_view name, double& value) const
{
    const TGGOb* item = FindBlItem(name);
    if (item)
        value = item->JG;
    return item != nullptr;
}

// Rebuilds a head from the detail items directly below it, up to the first non-detail or null
// entry. Its expressions are cleared, HzJss joins the formatted results with a full-width plus,
// and the sum is taken in long double. Details of 1.5 and 2 give JG 3.5. A non-head returns 0
// untouched.
double TGGList::DoTotleHzGG(int index)
{
    TGGOb* head = GetObject(index);
    if (!head || head->GetGgType(0) != ggHead)
        return 0;
    head->Jss.clear();
    head->HzJss.clear();
    head->JG = 0;
    static const std::string plus = cp936::gbk("＋");
    long double sum = 0;
    for (int i = index + 1; i < Count(); ++i) {
        const TGGOb* detail = GetObject(i);
        if (!detail || detail->GetGgType(0) != ggDetail)
            break;
        if (i > index + 1)
            head->HzJss += plus;
        head->HzJss += numtext::FormatResValue(ResFormat, detail->JG);
        sum += detail->JG;
    }
    // A total the head cannot hold (beyond the range of its double) is an error like an item's: 0, marked.
    const std::optional<double> total = TotalThatFits(sum);
    if (!total)
        head->State = gsFailed;
    else if (head->State == gsFailed)
        head->State = gsNotEvaluated;
    head->JG = total.value_or(0);
    return head->JG;
}

bool TGGList::DoRefGG(TGGOb* item)
{
    const int index = IndexOf(item);
    // False for an item not in this list or not a head.
    if (index < 0 || item->GetGgType(0) != ggHead)
        return false;
    item->JG = DoTotleHzGG(index);
    return true;
}

void TGGList::DefaultSort(bool ascending)
{
    // Only k1 and k2 count, so "1-2-5" and "1-2-9" compare equal and keep their order under the
    // stable sort. Descending swaps the arguments instead of reversing the result, which keeps
    // that order too.
    auto less = [](const TZqOb* a, const TZqOb* b) {
        const SortKeys ka = sortKeysOf(a->Mc);
        const SortKeys kb = sortKeysOf(b->Mc);
        const int c1 = compareKey(ka.k1, kb.k1);
        if (c1 != 0)
            return c1 < 0;
        return compareKey(ka.k2, kb.k2) < 0;
    };
    auto& items = Items();
    if (ascending)
        std::stable_sort(items.begin(), items.end(), less);
    else
        std::stable_sort(items.begin(), items.end(), [&less](const TZqOb* a, const TZqOb* b) { return less(b, a); });
}

void TGGList::DoRefGGType()
{
    // Stored types chain: a detail after an ordinary item, or first in the list, is stored as
    // ordinary, and so are the details after it. Ordinary, detail, detail is stored as three
    // ordinary items; head, detail, detail stays as it is.
    int previous = ggOrdinary;
    for (int i = 0; i < Count(); ++i) {
        TGGOb* item = GetObject(i);
        if (!item)
            continue;
        const int type = item->GetGgType(0);
        if (type == ggHead)
            DoTotleHzGG(i);
        else if (item->Jss.empty())
            item->JG = 0;
        item->GGType = (type == ggDetail && previous == ggOrdinary) ? ggOrdinary : type;
        previous = item->GGType;
    }
}

bool TGGList::RefreshTypesOf(const TGGOb* item)
{
    const int index = IndexOfItem(item);
    if (index < 0)
        return false;
    RefreshTypesAt(index);
    return true;
}

int TGGList::IndexOfItem(const TGGOb* item) const
{
    if (!item)
        return -1;
    if (RowsRiseWithIndex()) {
        // With rows rising, an item in the list is the last one starting at or before its own
        // first row; any other answer falls back to IndexOf.
        const int k = LastStartingAtOrBefore(static_cast<long long>(item->BeRow) - 1);
        if (k >= 0 && Items()[static_cast<std::size_t>(k)] == item)
            return k;
    }
    return IndexOf(item);
}

void TGGList::RefreshTypesAt(int index)
{
    // The walk of DoRefGGType, where only the item at the index can differ from what the last walk left:
    // the head above totals it first (with its result before the item's own refresh, as in the walk),
    // then the item, then the stored types below it until one stays as it was.
    int above = index - 1;
    // Skips up over stored details; a head found there may total the changed item as one of its
    // details.
    while (above >= 0 && GetObject(above) && GetObject(above)->GGType == ggDetail)
        --above;
    if (above >= 0 && GetObject(above) && GetObject(above)->GGType == ggHead)
        DoTotleHzGG(above);

    int previous = ggOrdinary;
    for (int i = index - 1; i >= 0; --i)
        if (const TGGOb* before = GetObject(i)) {
            previous = before->GGType;
            break;
        }
    for (int i = index; i < Count(); ++i) {
        TGGOb* item = GetObject(i);
        if (!item)
            continue;
        const int type = item->GetGgType(0);
        if (i == index) {
            if (type == ggHead)
                DoTotleHzGG(i);
            else if (item->Jss.empty())
                item->JG = 0;
        }
        const int stored = (type == ggDetail && previous == ggOrdinary) ? ggOrdinary : type;
        // Each stored type depends only on the item and the one before it, so once one comes out
        // unchanged, so does everything below it.
        if (i > index && stored == item->GGType)
            break;
        item->GGType = stored;
        previous = stored;
    }
}

void TGGList::DeleteByRow(const std::vector<int>& rows)
{
    // Each row is looked up after the deletions before it; a row with no owner is skipped.
    for (int row : rows)
        if (TGGOb* item = OwnerOfRow(row, true))
            DeleteOb(item);
}

void TGGList::CopyByRow(const std::vector<int>& rows, TGGList& target) const
{
    // An item covering several of the rows is copied once, in the order its first listed row
    // gives.
    target.Clear();
    std::set<const TGGOb*> copied;
    for (int row : rows) {
        const TGGOb* item = GetObByRow(row);
        if (!item || !copied.insert(item).second)
            continue;
        target.AddOb(item->CopySelf());
    }
}

void TGGList::ClearGgob()
{
    while (Count() > 0)
        DeleteAt(Count() - 1);
    Items().shrink_to_fit();
}

void TGGList::SetExpand(view::Grid& grid, TGGOb* item, bool expanded, bool collapseAll)
{
    // With collapseAll, every item's IsExpand is first set true; the grid changes only when
    // expanded is false.
    if (collapseAll)
        for (int i = 0; i < Count(); ++i)
            if (TGGOb* each = GetObject(i))
                each->IsExpand = true;
    if (!item)
        return;
    item->IsExpand = expanded;
    if (expanded)
        return;
    // The number cell gets a full-width minus before it, e.g. "－3" for the third item, and the
    // item's rows from BeRow to its last row get their heights from rowHeightFor again.
    grid.setCell(0, item->BeRow, cp936::gbk("－") + std::to_string(IndexOf(item) + 1));
    for (int row = item->BeRow; row <= item->BeRow + 2 * item->RowCout - 2; ++row)
        grid.setRowHeight(row, rowHeightFor(grid, row));
}

void LayOut(TGGList* list)
{
    if (list)
        list->LayOut();
}

void ShowLaidOut(const TGGList* list, view::Grid* grid, view::ProgressBar* bar, bool show)
{
    if (list) {
        list->ShowLaidOut(grid, bar, show);
        return;
    }
    // With no list, an empty one is shown, which still clears the grid and leaves 27 rows.
    const TGGList empty;
    empty.ShowLaidOut(grid, bar, show);
}

void DisplayAll(TGGList* list, view::Grid* grid, view::ProgressBar* bar, bool show)
{
    if (list) {
        list->DisplayAll(grid, bar, show);
        return;
    }
    TGGList empty;
    empty.DisplayAll(grid, bar, show);
}

TGGOb* GetObByRow(const TGGList* list, int row)
{
    return list ? list->GetObByRow(row) : nullptr;
}
