#pragma once
// The reference part's variables found by name in constant time, with the matching of TGGList::FindBl: the
// first item in list order whose "<" + Mc + ">" equals the variable; else, the full-width operators of the
// variable read as their ASCII forms, the first equal to that; else the first equal to it once both are in
// the form the evaluator hands a variable over in (full-width characters folded). Texts are code page 936.
//
// VariableKey is that last form. Every variable that can find an item has the item's key, so the key is
// what an item naming a variable is filed under.

#include <string>
#include <string_view>
#include <unordered_map>

class TGGList;
class TGGOb;

// The text with the full-width operators "＋－×÷［］" as their ASCII forms, walking characters so that no
// trail byte is touched.
std::string AsciiOperatorsForm(std::string_view text);
// The text as the evaluator reads it: full-width characters folded to ASCII, and the full-width operators as
// their ASCII forms ("×" and "÷" have no fold of their own).
std::string VariableKey(std::string_view variable);

class TVariableLookup {
public:
    // The items of the list as they are now (none: no list). Renaming, adding, removing or moving an item
    // needs a new Build.
    void Build(const TGGList* list);
    void Clear();
    // The item the variable ("<" and ">" included) takes its value from; none when no item has that name.
    const TGGOb* Find(std::string_view variable) const;
    bool Empty() const { return exact_.empty(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, const TGGOb*, Hash, std::equal_to<>>;
    Map exact_;  // Mc → the first item of that name
    Map folded_; // VariableKey("<" + Mc + ">") → the first item of that key
};
