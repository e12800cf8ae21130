/*
 * Settles the reference part's items in dependency order and keeps a snapshot of it to tell what
 * changed. SettleReferenceList evaluates each variable-naming item once through IndexedReading to
 * learn what it reads, and makes each summary head wait for its details. It then evaluates and
 * totals items as their waits reach zero; whatever never comes free is cyclic. TVariableReading
 * evaluates other parts' items against those results. TVariableTable is the snapshot
 * TVariableIndex compares and stamps with.
 */
#include "core/model/variable_settle.h"

#include "core/calc/zq_parser.h"
#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/item_eval.h"
#include "core/model/part_ob.h"
#include "core/model/variable_index.h"
#include "core/model/variable_lookup.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>

namespace {

constexpr std::string_view kWideLess = "\xA3\xBC"; // ＜

// Above this many changed items a list refreshes in one walk rather than around each item.
constexpr std::size_t kRefreshOneByOne = 8;

struct Outcome {
    std::uint64_t bits;
    std::int32_t state;
    bool operator==(const Outcome&) const = default;
};

// Results are compared as bits, so a result whose bits are unchanged, NaN included, counts as
// unchanged.
Outcome OutcomeOf(const TGGOb& item) { return {std::bit_cast<std::uint64_t>(item.JG), item.State}; }

void Fail(TGGOb& item)
{
    item.State = gsFailed;
    item.JG = 0;
}

// The parser reads the variables through the lookup and tells the indexes of the items it read.
class IndexedReading {
public:
    // Swaps its own handler into the parser and restores the saved one on destruction. The handler
    // captures this, which is why copying is deleted.
    IndexedReading(TZqParser& parser, const TVariableLookup& lookup,
                   const std::unordered_map<const TGGOb*, int>& indexOf)
        : parser_(parser), saved_(std::move(parser.OnGetVar))
    {
        parser.OnGetVar = [this, &lookup, &indexOf](TZqParser&, std::string_view name, long double& value, bool& found) {
            const TGGOb* item = lookup.Find(name);
            // A name the lookup does not know leaves value and found untouched.
            if (!item)
                return;
            value = item->JG;
            found = true;
            if (reads_)
                if (auto it = indexOf.find(item); it != indexOf.end())
                    reads_->push_back(it->second);
        };
    }
    ~IndexedReading() { parser_.OnGetVar = std::move(saved_); }
    IndexedReading(const IndexedReading&) = delete;
    IndexedReading& operator=(const IndexedReading&) = delete;

    // Evaluates the item; reads, when given, become the indexes of what it read, each once.
    void Evaluate(TGGOb& item, std::vector<int>* reads)
    {
        reads_ = reads;
        EvaluateItem(parser_, item);
        reads_ = nullptr;
        if (reads) {
            // Sorted and unique, so an item read twice adds one wait, not two.
            std::sort(reads->begin(), reads->end());
            reads->erase(std::unique(reads->begin(), reads->end()), reads->end());
        }
    }

private:
    TZqParser& parser_;
    TZqParser::TGetVarEvent saved_;
    std::vector<int>* reads_ = nullptr;
};

} // namespace

// A byte test for any ASCII or full-width "<" anywhere in the expression.
bool NamesVariable(const std::string& jss)
{
    return jss.find('<') != std::string::npos || jss.find(kWideLess) != std::string::npos;
}

struct TVariableReading::Saved {
    TZqParser::TGetVarEvent event;
};

TVariableReading::TVariableReading(TZqParser& parser, const TVariableLookup& lookup, const TCyclicVariables& cyclic)
    : parser_(parser), saved_(new Saved{std::move(parser.OnGetVar)})
{
    // A cyclic item only sets metCycle_; found stays false, so its result is never used as a
    // value.
    parser.OnGetVar = [this, &lookup, &cyclic](TZqParser&, std::string_view name, long double& value, bool& found) {
        const TGGOb* item = lookup.Find(name);
        if (!item)
            return;
        if (cyclic.count(item)) {
            metCycle_ = true;
            return;
        }
        value = item->JG;
        found = true;
    };
}

TVariableReading::~TVariableReading()
{
    parser_.OnGetVar = std::move(saved_->event);
    delete saved_;
}

bool TVariableReading::Evaluate(TGGOb& item)
{
    metCycle_ = false;
    EvaluateItem(parser_, item);
    if (metCycle_)
        Fail(item);
    return metCycle_;
}

TSettleResult SettleReferenceList(TZqParser& parser, TGGList& refs, const TVariableLookup& lookup, TCyclicVariables& cyclic)
{
    TSettleResult result;
    // Rebuilt from nothing: only what this settling finds remains cyclic.
    cyclic.clear();
    const int n = refs.Count();
    std::vector<TGGOb*> items(static_cast<std::size_t>(n));
    std::unordered_map<const TGGOb*, int> indexOf;
    indexOf.reserve(static_cast<std::size_t>(n));
    std::vector<Outcome> before(items.size());
    std::vector<bool> names(items.size(), false);
    // Items, outcomes and naming flags are taken before anything is evaluated, so changes are
    // measured against the list as it came in.
    for (int i = 0; i < n; ++i) {
        TGGOb* item = refs.GetObject(i);
        items[static_cast<std::size_t>(i)] = item;
        if (!item)
            continue;
        indexOf.emplace(item, i);
        before[static_cast<std::size_t>(i)] = OutcomeOf(*item);
        names[static_cast<std::size_t>(i)] = NamesVariable(item->Jss);
    }

    // Who waits for whom: an item for the items it reads, a head for its details.
    std::vector<int> pending(items.size(), 0);
    std::vector<std::vector<int>> waiting(items.size());
    IndexedReading reading(parser, lookup, indexOf);
    std::vector<int> reads;
    for (int i = 0; i < n; ++i) {
        TGGOb* item = items[static_cast<std::size_t>(i)];
        if (!item)
            continue;
        // This evaluation only learns dependencies, because the values read may still be stale. An
        // item reading itself waits for itself. Example: A reads B, B reads A and C reads A, so
        // each has a pending count of 1, none becomes ready, and all three end up cyclic.
        if (names[static_cast<std::size_t>(i)]) {
            reads.clear();
            reading.Evaluate(*item, &reads);
            for (int r : reads) {
                waiting[static_cast<std::size_t>(r)].push_back(i);
                ++pending[static_cast<std::size_t>(i)];
            }
        } else if (item->GetGgType(0) == ggHead) {
            for (int d = i + 1; d < n && items[static_cast<std::size_t>(d)] &&
                                items[static_cast<std::size_t>(d)]->GetGgType(0) == ggDetail;
                 ++d) {
                waiting[static_cast<std::size_t>(d)].push_back(i);
                ++pending[static_cast<std::size_t>(i)];
            }
        }
    }

    std::vector<int> ready;
    ready.reserve(items.size());
    for (int i = 0; i < n; ++i)
        if (pending[static_cast<std::size_t>(i)] == 0)
            ready.push_back(i);
    // ready grows while it is walked, so it is indexed rather than iterated.
    for (std::size_t k = 0; k < ready.size(); ++k) {
        const int i = ready[k];
        if (TGGOb* item = items[static_cast<std::size_t>(i)]) {
            // Everything this item reads is now settled, so this evaluation gives its final
            // result.
            if (names[static_cast<std::size_t>(i)])
                reading.Evaluate(*item, nullptr);
            else if (item->GetGgType(0) == ggHead)
                refs.DoTotleHzGG(i);
        }
        for (int w : waiting[static_cast<std::size_t>(i)])
            if (--pending[static_cast<std::size_t>(w)] == 0)
                ready.push_back(w);
    }
    // What never got its turn waits for itself, or for something that does.
    for (int i = 0; i < n; ++i)
        if (pending[static_cast<std::size_t>(i)] > 0) {
            TGGOb* item = items[static_cast<std::size_t>(i)];
            // A head in a cycle joins cyclic but keeps its result; only variable-naming items are
            // failed and counted.
            cyclic.insert(item);
            if (names[static_cast<std::size_t>(i)])
                Fail(*item);
        }
    // Types are refreshed before outcomes are compared, so whatever the refresh changes is
    // reported too.
    refs.DoRefGGType();
    for (int i = 0; i < n; ++i)
        if (TGGOb* item = items[static_cast<std::size_t>(i)]; item && !(OutcomeOf(*item) == before[static_cast<std::size_t>(i)]))
            result.changed.push_back(item);
    for (const TGGOb* item : cyclic)
        if (NamesVariable(item->Jss))
            ++result.cyclic;
    return result;
}

void RefreshTypesAfter(TGGList& list, const std::vector<TGGOb*>& changed)
{
    if (changed.empty())
        return;
    if (changed.size() > kRefreshOneByOne) {
        list.DoRefGGType();
        return;
    }
    // The items are refreshed one by one, with a whole walk whenever RefreshTypesOf reports false.
    for (const TGGOb* item : changed)
        if (!list.RefreshTypesOf(item))
            list.DoRefGGType();
}

TSettleResult SettleVariables(TZqParser& parser, TAppList* project, const TPartOb* refPart)
{
    if (!project)
        return {};
    // A fresh index has no part settled, so every variable-naming item of every part is evaluated.
    TVariableIndex everything;
    return everything.SettleAll(parser, project, refPart);
}

// Snapshot in list order, skipping null items. A null part gives an empty snapshot, which
// NamesMatch accepts only for a null part.
void TVariableTable::Take(const TPartOb* refPart, const TCyclicVariables& cyclic)
{
    std::vector<Entry> taken;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    for (int i = 0; refs && i < refs->Count(); ++i)
        if (const TGGOb* item = refs->GetObject(i))
            taken.push_back(Entry{item, item->Mc, KeyAt(taken.size(), *item), item->Jss, item->Part,
                                  std::bit_cast<std::uint64_t>(item->JG), item->State, cyclic.count(item) != 0});
    items_ = std::move(taken);
    taken_ = true;
    part_ = refPart;
}

void TVariableTable::Clear()
{
    taken_ = false;
    part_ = nullptr;
    items_.clear();
}

TCyclicVariables TVariableTable::Cyclic() const
{
    TCyclicVariables cyclic;
    for (const Entry& e : items_)
        if (e.cyclic)
            cyclic.insert(e.item);
    return cyclic;
}

// NamesMatch has already checked the count and that no item is null, so items_[i] lines up with
// the list; cyclic flags are not compared.
bool TVariableTable::Matches(const TPartOb* refPart) const
{
    if (!NamesMatch(refPart))
        return false;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    for (int i = 0; refs && i < refs->Count(); ++i) {
        const TGGOb* item = refs->GetObject(i);
        const Entry& e = items_[static_cast<std::size_t>(i)];
        if (item->Jss != e.jss || item->Part != e.location || std::bit_cast<std::uint64_t>(item->JG) != e.bits ||
            item->State != e.state)
            return false;
    }
    return true;
}

bool TVariableTable::NamesMatch(const TPartOb* refPart) const
{
    // Example: a snapshot of 3 items fails against a list now holding 4 on the count alone.
    if (!taken_ || refPart != part_)
        return false;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    const int count = refs ? refs->Count() : 0;
    if (static_cast<std::size_t>(count) != items_.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const TGGOb* item = refs->GetObject(i);
        const Entry& e = items_[static_cast<std::size_t>(i)];
        if (!item || item != e.item || item->Mc != e.name)
            return false;
    }
    return true;
}

// Reuses the stored key when the same item with the same name sits at that index, sparing a
// VariableKey.
std::string TVariableTable::KeyAt(std::size_t index, const TGGOb& item) const
{
    if (index < items_.size() && items_[index].item == &item && items_[index].name == item.Mc)
        return items_[index].key;
    return VariableKey("<" + item.Mc + ">");
}

std::vector<std::string> TVariableTable::ChangedKeys(const TPartOb* refPart, const TCyclicVariables& cyclic) const
{
    std::vector<std::string> keys;
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    if (NamesMatch(refPart)) {
        // The same items by the same names: a key changed when one of its items did.
        for (int i = 0; refs && i < refs->Count(); ++i) {
            const TGGOb* item = refs->GetObject(i);
            const Entry& e = items_[static_cast<std::size_t>(i)];
            if (std::bit_cast<std::uint64_t>(item->JG) != e.bits || item->State != e.state ||
                (cyclic.count(item) != 0) != e.cyclic)
                keys.push_back(e.key);
        }
        // Two items can share a key, so each key is listed once.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
    // For each key, what a variable of that key may read: the names, results and states of its items in order.
    struct Seen {
        std::string name;
        std::uint64_t bits;
        std::int32_t state;
        bool cyclic;
        bool operator==(const Seen&) const = default;
    };
    // The whole ordered list per key is compared, since which item a spelling finds depends on
    // names and order. Example: renaming a to b reports both the key of "<a>" and that of "<b>".
    std::unordered_map<std::string, std::vector<Seen>> was;
    std::unordered_map<std::string, std::vector<Seen>> now;
    // Another reference part: what its variables read is compared with what the last one's read.
    if (taken_)
        for (const Entry& e : items_)
            was[e.key].push_back(Seen{e.name, e.bits, e.state, e.cyclic});
    for (int i = 0; refs && i < refs->Count(); ++i)
        if (const TGGOb* item = refs->GetObject(i))
            now[KeyAt(static_cast<std::size_t>(i), *item)].push_back(
                Seen{item->Mc, std::bit_cast<std::uint64_t>(item->JG), item->State, cyclic.count(item) != 0});
    for (const auto& [key, seen] : now)
        if (auto it = was.find(key); it == was.end() || it->second != seen)
            keys.push_back(key);
    // Keys only the old snapshot had count as changed too: no item has them now.
    for (const auto& [key, seen] : was)
        if (!now.count(key))
            keys.push_back(key);
    return keys;
}
