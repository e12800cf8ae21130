#pragma once
// Keeping the results of items that name variables ("<name>", the items of the reference part) in step
// with the variables' values. Whatever may change a value (an item of the reference part stored, renamed,
// deleted or inserted, another part made the reference part) is followed by SettleVariables, which
// evaluates again only the items whose expressions name a variable:
//   - the reference part's own such items first, in the order their variables need (each after the items
//     it names), passes repeated while a result still moves, at most one more than there are such items;
//   - an item of the reference part that names itself, directly or through others, is a cycle: it and
//     every item naming it end failed (state 2, result 0) instead of being evaluated for ever;
//   - then every other part's such items, once each.
// A summary head whose detail changed gets its total again. Texts are code page 936.
//
// TVariableTable is what an expression can read from the reference part: which part it is and its items'
// names, results and states in order (a state too: an item evaluated alone may leave the failed state of a
// cycle). While a table taken after the last settling still matches, nothing needs to be evaluated again.

#include <cstdint>
#include <string>
#include <vector>

class TAppList;
class TGGOb;
class TPartOb;
class TZqParser;

// The expression may name a variable: it holds "<" or its full-width form, which the evaluator folds.
bool NamesVariable(const std::string& jss);

struct TSettleResult {
    std::vector<TGGOb*> changed; // items whose result or state differ from before, in project order
    int cyclic = 0;              // items failed as part of, or naming, a cycle
};

// Evaluates the items naming variables as described above. The parser's variable event is the reference
// part's lookup for the time of the call (the same the sheet gives it) and is restored afterwards; with no
// reference part no variable is found. Nothing for no project.
TSettleResult SettleVariables(TZqParser& parser, TAppList* project, const TPartOb* refPart);

class TVariableTable {
public:
    // The reference part's variables as they are now (none: no reference part).
    void Take(const TPartOb* refPart);
    // Forgets what was taken: the next Matches is false.
    void Clear();
    // The reference part and its items' names, results and states are those taken.
    bool Matches(const TPartOb* refPart) const;

private:
    bool taken_ = false;
    const TPartOb* part_ = nullptr;
    struct Entry {
        std::string name;
        std::uint64_t bits; // the result's
        std::int32_t state;
    };
    std::vector<Entry> items_;
};
