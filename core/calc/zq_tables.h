#pragma once
// The evaluator's grammar as data: token kinds, the shift-reduce action table and the goto table.
//
//   1  E -> E + T      4  T -> T * F      7  F -> S ^ F     9  S -> - R     12  R -> atom
//   2  E -> E - T      5  T -> T / F      8  F -> S        10  S -> R       14  atom -> ( E )
//   3  E -> T          6  T -> F        100  F -> F MOD F                   15  atom -> number
//                                                                          16  atom -> function ( E )
// MOD sits in F so that it binds tighter than "*" and "/" on its left only: a term that has just been
// multiplied or divided takes no MOD ("2*7 MOD 3" is rejected), so stored expressions keep their values.

#include <cstdint>

namespace zqcalc {

enum TZqToken : std::uint8_t {
    tkPlus = 0,
    tkMinus = 1,
    tkTimes = 2,
    tkDivide = 3,
    tkPower = 4,
    tkOpen = 5,
    tkClose = 6,
    tkNumber = 7,
    tkFunction = 8,
    tkEnd = 9,
    tkBad = 10,
    tkErrorMark = 11,
    tkMod = 12,
};
inline constexpr int TokenKinds = 13;

enum class TActionKind : std::uint8_t {
    None,      // a state that never occurs
    Shift,     // Arg: the new state
    Reduce,    // Arg: the production, 100 stored as ProdMod
    Accept,
    Error,     // Arg: the syntax error code
    ErrorMark, // "!" where an operand was expected: a math error that ends the parse
};

struct TAction {
    TActionKind Kind = TActionKind::None;
    std::uint8_t Arg = 0;
};

inline constexpr int StateCount = 81;
inline constexpr std::uint8_t ProdMod = 100;
inline constexpr std::uint8_t NoState = 0xFF;

// The action for a state and the token just scanned.
const TAction& ActionFor(std::uint8_t state, std::uint8_t token);

// The state after reducing by a production, from the state the pops uncovered; NoState if none.
std::uint8_t GotoState(std::uint8_t production, std::uint8_t uncovered);

// Entries a production pops.
std::uint8_t ProductionLength(std::uint8_t production);

} // namespace zqcalc
