#pragma once
// TVariableIndex: the project's items naming variables, filed by the variables they name, and what has to be
// evaluated again when a variable changes. It lives beside the project (TAppList::Variables) and keeps the
// cost of a change to what the change reaches:
//   - the reference part's variables are found by name in constant time (TVariableLookup);
//   - SettleReference settles the reference part when anything an expression can read of it changed since
//     it last settled (see variable_settle.h), and notes which variables changed; nothing else is evaluated;
//   - SettlePart evaluates a part's items that name a variable changed since the part last settled (all of
//     them the first time), for the part about to be shown;
//   - SettleAll does that for every part: before totals, reports, exports and saving.
// A part's entry is read from its items the first time and again whenever its list changed (items added,
// removed or moved) or is another list; an item stored with a new expression tells the index (ItemStored);
// a part the project no longer holds leaves it (ForgetAbsentParts). A variable is filed
// under its key (VariableKey), which every spelling that can find the variable shares.

#include "core/model/variable_lookup.h"
#include "core/model/variable_settle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TAppList;
class TGGList;
class TGGOb;
class TPartOb;
class TZqParser;

// The keys of the variables an expression may name, each once, in no particular order: every "<" (or "＜")
// up to the next ">" (or "＞"), as the evaluator reads a variable; a "<" in a comment counts too.
std::vector<std::string> NamedVariableKeys(std::string_view jss);

class TVariableIndex {
public:
    // The variable of the reference part ("<" and ">" included) as an expression reads it: none when no item
    // has that name, or when the item is a cycle or reads one.
    const TGGOb* Find(const TPartOb* refPart, std::string_view variable);

    // The reference part settled when an item of it was stored, renamed, added, removed or moved, or another
    // part became the reference part, since it last settled; the changed items are the reference part's.
    TSettleResult SettleReference(TZqParser& parser, const TPartOb* refPart);
    // The part's items naming a variable that changed since the part last settled evaluated again (after the
    // reference part settled); the changed items are the part's. Nothing for the reference part itself.
    TSettleResult SettlePart(TZqParser& parser, const TPartOb* refPart, const TPartOb* part);
    // Every part of the project settled, each read anew from its items.
    TSettleResult SettleAll(TZqParser& parser, const TAppList* project, const TPartOb* refPart);

    // The item of the part was stored with a new expression and evaluated with the variables as they are.
    void ItemStored(const TPartOb* part, TGGOb* item);
    // Moves on each time the reference part settles anew (its items, their names, expressions, results or
    // states, or the part itself changed since it last settled).
    std::uint64_t Generation() const { return now_; }
    // Forgets the parts the project no longer holds, and what it knew of their items.
    void ForgetAbsentParts(const TAppList* project);
    // Every part is read anew from its items when it next settles: expressions may have changed anywhere
    // without telling (a tool rewrote them). An item then naming other variables is evaluated.
    void RereadParts();
    // Forgets everything: the next settling evaluates every item naming a variable.
    void Clear();

    // The part's items naming the variable, in the order the index holds them (none when the part was not
    // read yet).
    std::vector<TGGOb*> ItemsNaming(const TPartOb* part, std::string_view variable) const;

private:
    struct PartEntry {
        const TGGList* list = nullptr;
        std::uint64_t listIdentity = 0; // the list's: another list may lie where a freed one did
        std::uint64_t version = 0;
        std::unordered_map<std::string, std::vector<TGGOb*>> byKey;
        std::unordered_map<const TGGOb*, std::vector<std::string>> keysOf;
        std::vector<TGGOb*> unsettled;    // found by the last reading, not evaluated since
        std::uint64_t settledAt = 0;         // 0: never
    };

    static bool SameList(const PartEntry& entry, const TGGList& list);
    void Read(PartEntry& entry, const TGGList& list);
    static void File(PartEntry& entry, TGGOb* item, std::vector<std::string> keys);
    static void Unfile(PartEntry& entry, const TGGOb* item);
    // The lookup for the reference part as it is, built again when the part or its list changed.
    void KeepLookup(const TPartOb* refPart, bool rebuild);

    TVariableLookup lookup_;
    const TPartOb* lookupPart_ = nullptr;
    const TGGList* lookupList_ = nullptr;
    std::uint64_t lookupVersion_ = 0;
    bool lookupBuilt_ = false;

    TCyclicVariables cyclic_;
    TVariableTable settled_;                                // the reference part as it last settled
    std::unordered_map<std::string, std::uint64_t> changedAt_; // key → when its variable last changed
    std::uint64_t now_ = 1;
    std::unordered_map<const TPartOb*, PartEntry> parts_;
};
