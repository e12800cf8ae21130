/*
 * Files each part's variable-naming items by variable key and settles them against the reference
 * part. SettleReference evaluates the reference list through SettleReferenceList, stamps each key
 * whose items now read differently with a new generation (now_), and snapshots the part in
 * settled_. SettlePart then evaluates a part's items filed under keys stamped after that part's
 * settledAt. Both paths share lookup_ and cyclic_, which KeepLookup keeps current. SettlePart
 * relies on SettleReference having run for the current state, as SettleAll arranges.
 */
#include "core/model/variable_index.h"

#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/part_ob.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace {

constexpr std::string_view kWideLess = "\xA3\xBC";    // ＜
constexpr std::string_view kWideGreater = "\xA3\xBE"; // ＞

} // namespace

// Walks whole code page 936 characters, comparing each with the ASCII and full-width brackets. A
// "<" inside an open variable belongs to it, a ">" with none open is ignored, and an unclosed
// variable runs to the end: "<a><b" gives the keys of "<a>" and "<b". Sorting and unique leave
// each key once and give Read a stable list to compare.
std::vector<std::string> NamedVariableKeys(std::string_view jss)
{
    std::vector<std::string> keys;
    std::size_t start = std::string_view::npos;
    for (std::size_t pos = 0; pos < jss.size();) {
        const std::size_t len = cp936::charLengthAt(jss, pos);
        const std::string_view ch = jss.substr(pos, len);
        if (start == std::string_view::npos) {
            if (ch == "<" || ch == kWideLess)
                start = pos;
        } else if (ch == ">" || ch == kWideGreater) {
            keys.push_back(VariableKey(jss.substr(start, pos + len - start)));
            start = std::string_view::npos;
        }
        pos += len;
    }
    if (start != std::string_view::npos)
        keys.push_back(VariableKey(jss.substr(start)));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Returns early when the lookup was built for this part, this list and its current version.
// SettleReference forces a rebuild whenever the snapshot's names do not match, since a rename need
// not move the list's version.
void TVariableIndex::KeepLookup(const TPartOb* refPart, bool rebuild)
{
    const TGGList* refs = refPart ? refPart->GetGgList() : nullptr;
    if (!rebuild && lookupBuilt_ && refPart == lookupPart_ && refs == lookupList_ &&
        (!refs || refs->Version() == lookupVersion_))
        return;
    lookup_.Build(refs);
    // The list moved on. When it still holds the items as they last settled, at their places and with their
    // expressions, results and states (a sort that kept the order, a writable access that changed nothing),
    // the cycles found then are still the cycles: the next settling finds nothing to do, so they are kept.
    // Otherwise items may have left the list and their memory may hold new items: what is a cycle is known
    // again when the reference part next settles, which it does since it no longer matches.
    if (refPart != lookupPart_ || refs != lookupList_ || !refs || refs->Version() != lookupVersion_)
        cyclic_ = settled_.Matches(refPart) ? settled_.Cyclic() : TCyclicVariables{};
    // Recorded only after the cyclic_ check, which compares against the previous part, list and
    // version.
    lookupPart_ = refPart;
    lookupList_ = refs;
    lookupVersion_ = refs ? refs->Version() : 0;
    lookupBuilt_ = true;
}

// A cyclic item is hidden, so an expression never takes a failed item's 0 as a value.
const TGGOb* TVariableIndex::Find(const TPartOb* refPart, std::string_view variable)
{
    KeepLookup(refPart, false);
    const TGGOb* item = lookup_.Find(variable);
    return item && cyclic_.count(item) ? nullptr : item;
}

TSettleResult TVariableIndex::SettleReference(TZqParser& parser, const TPartOb* refPart)
{
    TSettleResult result;
    // When the snapshot matches (same items, names, expressions, locations, results and states),
    // there is nothing to do and the generation stays as it is.
    if (settled_.Matches(refPart))
        return result;
    // A name may have changed without the list changing: the lookup is built anew then.
    KeepLookup(refPart, !settled_.NamesMatch(refPart));
    if (TGGList* refs = refPart ? refPart->GetGgList() : nullptr)
        result = SettleReferenceList(parser, *refs, lookup_, cyclic_);
    else
        cyclic_.clear();
    // The new generation is above every part's settledAt, so SettlePart treats keys stamped now as
    // newer.
    ++now_;
    // ChangedKeys compares against the snapshot still held in settled_, so it must run before Take
    // replaces it.
    for (const std::string& key : settled_.ChangedKeys(refPart, cyclic_))
        changedAt_[key] = now_;
    settled_.Take(refPart, cyclic_);
    return result;
}

TSettleResult TVariableIndex::SettlePart(TZqParser& parser, const TPartOb* refPart, const TPartOb* part)
{
    TSettleResult result;
    TGGList* list = part ? part->GetGgList() : nullptr;
    if (!list || part == refPart)
        return result;
    // operator[] creates an empty entry the first time. An entry read from another list (pointer
    // or identity) starts over, and settledAt 0 makes every filed item due.
    PartEntry& entry = parts_[part];
    if (!SameList(entry, *list))
        entry = PartEntry{};
    if (!SameList(entry, *list) || entry.version != list->Version())
        Read(entry, *list);

    // Moved out and cleared, so the items Read queued are evaluated once.
    std::vector<TGGOb*> due = std::move(entry.unsettled);
    entry.unsettled.clear();
    for (const auto& [key, items] : entry.byKey) {
        const auto changed = changedAt_.find(key);
        // Example: a part settled at generation 4 takes the items under a key stamped 5, and none
        // under a key stamped 4 or never stamped.
        if (entry.settledAt == 0 || (changed != changedAt_.end() && changed->second > entry.settledAt))
            due.insert(due.end(), items.begin(), items.end());
    }
    if (!due.empty()) {
        // An item naming several changed variables lies under each key; sorting and unique
        // evaluate it once.
        std::sort(due.begin(), due.end());
        due.erase(std::unique(due.begin(), due.end()), due.end());
        KeepLookup(refPart, false);
        TVariableReading reading(parser, lookup_, cyclic_);
        for (TGGOb* item : due) {
            const double jg = item->JG;
            const std::int32_t state = item->State;
            if (reading.Evaluate(*item))
                ++result.cyclic;
            // Compared by bit pattern, so a NaN that keeps its bits is no change, while 0 turning
            // into -0 is one.
            if (std::bit_cast<std::uint64_t>(item->JG) != std::bit_cast<std::uint64_t>(jg) || item->State != state)
                result.changed.push_back(item);
        }
        RefreshTypesAfter(*list, result.changed);
    }
    // Stamped even when nothing was due, so the keys changed so far are not taken again.
    entry.settledAt = now_;
    return result;
}

TSettleResult TVariableIndex::SettleAll(TZqParser& parser, const TAppList* project, const TPartOb* refPart)
{
    // Settled first, so each part reads the newest results and changedAt_ holds the keys that
    // changed.
    TSettleResult result = SettleReference(parser, refPart);
    if (!project)
        return result;
    // Read anew: an expression may have changed on a way that did not tell.
    ForgetAbsentParts(project);
    // With every version at 0, each entry is read again, and Read queues the items whose variables
    // differ from those last filed.
    RereadParts();
    for (int p = 0; p < project->Count(); ++p) {
        const TPartOb* part = project->GetObject(p);
        if (!part)
            continue;
        TSettleResult own = SettlePart(parser, refPart, part);
        result.cyclic += own.cyclic;
        result.changed.insert(result.changed.end(), own.changed.begin(), own.changed.end());
    }
    return result;
}

// Acts only on an entry that was already read and is current with its list. The item is refiled
// under its new keys, or left unfiled when it names none. It is not queued for evaluation.
void TVariableIndex::ItemStored(const TPartOb* part, TGGOb* item)
{
    const auto it = parts_.find(part);
    if (!item || it == parts_.end())
        return;
    PartEntry& entry = it->second;
    // An entry older than its list is read anew when next needed.
    if (!part->GetGgList() || !SameList(entry, *part->GetGgList()) || entry.version != entry.list->Version())
        return;
    Unfile(entry, item);
    if (NamesVariable(item->Jss))
        File(entry, item, NamedVariableKeys(item->Jss));
}

void TVariableIndex::ForgetAbsentParts(const TAppList* project)
{
    if (parts_.empty())
        return;
    std::unordered_set<const TPartOb*> present;
    for (int p = 0; project && p < project->Count(); ++p)
        present.insert(project->GetObject(p));
    std::erase_if(parts_, [&](const auto& entry) { return !present.count(entry.first); });
}

void TVariableIndex::RereadParts()
{
    for (auto& [part, entry] : parts_)
        entry.version = 0; // no list has version 0
}

bool TVariableIndex::SameList(const PartEntry& entry, const TGGList& list)
{
    return entry.list == &list && entry.listIdentity == list.Identity();
}

// With lookupBuilt_ false the next KeepLookup builds, and with settled_ empty the next
// SettleReference runs and stamps every key it finds. With parts_ empty, each part then evaluates
// all its filed items.
void TVariableIndex::Clear()
{
    lookup_.Clear();
    lookupBuilt_ = false;
    lookupPart_ = nullptr;
    lookupList_ = nullptr;
    cyclic_.clear();
    settled_.Clear();
    changedAt_.clear();
    parts_.clear();
}

std::vector<TGGOb*> TVariableIndex::ItemsNaming(const TPartOb* part, std::string_view variable) const
{
    const auto it = parts_.find(part);
    if (it == parts_.end())
        return {};
    const auto items = it->second.byKey.find(VariableKey(variable));
    return items == it->second.byKey.end() ? std::vector<TGGOb*>{} : items->second;
}

void TVariableIndex::Read(PartEntry& entry, const TGGList& list)
{
    std::unordered_map<const TGGOb*, std::vector<std::string>> before = std::move(entry.keysOf);
    entry.keysOf.clear();
    entry.byKey.clear();
    entry.unsettled.clear();
    for (int i = 0; i < list.Count(); ++i) {
        TGGOb* item = list.GetObject(i);
        if (!item || !NamesVariable(item->Jss))
            continue;
        // The keys come sorted and unique, so comparing them with the last reading does not depend
        // on order. On the first reading (settledAt 0) nothing is queued, because every filed item
        // is due then anyway.
        std::vector<std::string> keys = NamedVariableKeys(item->Jss);
        // An item new to the part, or naming other variables than when it was read, was not settled here.
        if (entry.settledAt != 0)
            if (const auto was = before.find(item); was == before.end() || was->second != keys)
                entry.unsettled.push_back(item);
        File(entry, item, std::move(keys));
    }
    entry.list = &list;
    entry.listIdentity = list.Identity();
    entry.version = list.Version();
}

void TVariableIndex::File(PartEntry& entry, TGGOb* item, std::vector<std::string> keys)
{
    for (const std::string& key : keys)
        entry.byKey[key].push_back(item);
    entry.keysOf[item] = std::move(keys);
}

void TVariableIndex::Unfile(PartEntry& entry, const TGGOb* item)
{
    const auto it = entry.keysOf.find(item);
    if (it == entry.keysOf.end())
        return;
    for (const std::string& key : it->second)
        if (auto filed = entry.byKey.find(key); filed != entry.byKey.end()) {
            std::erase(filed->second, item);
            if (filed->second.empty())
                entry.byKey.erase(filed);
        }
    entry.keysOf.erase(it);
}
