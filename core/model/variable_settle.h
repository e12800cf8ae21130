#pragma once
// Keeping the results of items that name variables ("<name>", the items of the reference part) in step
// with the variables' values.
//
// The reference part settles as a whole, in one pass in the order its items need: an item after the items it
// names, and a summary head after its details, since a variable that is a head has its details' total. An
// item that reaches itself that way (naming itself, naming items that name it, or naming the head above it,
// whose total it is part of) is a cycle: it and every item naming it end failed (state 2, result 0) instead
// of being evaluated for ever. Each item naming a variable is evaluated twice, once to learn what it names
// and once in order; so the cost follows the items and the variables they name.
//
// Another part's item naming a variable reads the reference part's values; one naming a variable of a
// cycle fails. SettleVariables settles the reference part and then every other part's items naming a
// variable, once each; TVariableIndex (variable_index.h) does the same part by part, as far as needed.
// A summary head whose detail changed gets its total again. Texts are code page 936.
//
// TVariableTable is what an expression can read from the reference part: which part it is and its items'
// names, expressions, locations (which make summary heads), results and states in order (a state too: an
// item evaluated alone may leave the failed state of a cycle). While a table taken after the last settling still matches, nothing needs to be
// evaluated again.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TAppList;
class TGGList;
class TGGOb;
class TPartOb;
class TVariableLookup;
class TZqParser;

// The expression may name a variable: it holds "<" or its full-width form, which the evaluator folds.
bool NamesVariable(const std::string& jss);

struct TSettleResult {
    std::vector<TGGOb*> changed; // items whose result or state differ from before, in project order
    int cyclic = 0;              // items failed as part of, or naming, a cycle
};

// The reference part's variables that are cycles or read one: an item naming one of them fails.
using TCyclicVariables = std::unordered_set<const TGGOb*>;

// While it lives, the parser's variable event reads the variables through the lookup, a variable in the
// cycle set being no variable; the parser's own event comes back at the end.
class TVariableReading {
public:
    TVariableReading(TZqParser& parser, const TVariableLookup& lookup, const TCyclicVariables& cyclic);
    ~TVariableReading();
    TVariableReading(const TVariableReading&) = delete;
    TVariableReading& operator=(const TVariableReading&) = delete;

    // Evaluates an item of a part other than the reference part; true when it named a variable of a cycle.
    bool Evaluate(TGGOb& item);

private:
    struct Saved;
    TZqParser& parser_;
    Saved* saved_;
    bool metCycle_ = false;
};

// Settles the items of the reference part's list as described above; cyclic becomes its items that are
// cycles or read one. The changed items are the list's; cyclic counts them.
TSettleResult SettleReferenceList(TZqParser& parser, TGGList& refs, const TVariableLookup& lookup, TCyclicVariables& cyclic);

// Stored types and head totals of a list after the items changed (one walk when many did).
void RefreshTypesAfter(TGGList& list, const std::vector<TGGOb*>& changed);

// Settles the reference part and then evaluates every other part's items naming variables. The parser's
// variable event is restored afterwards; with no reference part no variable is found. Nothing for no project.
TSettleResult SettleVariables(TZqParser& parser, TAppList* project, const TPartOb* refPart);

class TVariableTable {
public:
    // The reference part's variables as they are now (none: no reference part), with which of them are
    // cycles or read one.
    void Take(const TPartOb* refPart, const TCyclicVariables& cyclic);
    // Forgets what was taken: the next Matches is false.
    void Clear();
    // The reference part and its items' names, expressions, locations, results and states are those taken.
    bool Matches(const TPartOb* refPart) const;
    // The reference part holds the items taken, by the names taken.
    bool NamesMatch(const TPartOb* refPart) const;
    // The variable keys (VariableKey of "<" + name + ">") whose items differ between what was taken and the
    // reference part now in anything an expression naming them reads: their names, results and states, and
    // whether they are cycles or read one (a variable can enter a cycle and keep its value). Also when
    // another part is the reference part now; every key of the reference part when nothing was taken. In
    // no order.
    std::vector<std::string> ChangedKeys(const TPartOb* refPart, const TCyclicVariables& cyclic) const;
    // The items taken as cycles or reading one.
    TCyclicVariables Cyclic() const;

private:
    // The key of the item at the index, from what was taken when it stood there by that name.
    std::string KeyAt(std::size_t index, const TGGOb& item) const;

    bool taken_ = false;
    const TPartOb* part_ = nullptr;
    struct Entry {
        const TGGOb* item;
        std::string name;
        std::string key; // VariableKey of "<" + name + ">"
        std::string jss;
        std::string location; // with the expression, it makes the item a summary head or not
        std::uint64_t bits; // the result's
        std::int32_t state;
        bool cyclic;
    };
    std::vector<Entry> items_;
};
