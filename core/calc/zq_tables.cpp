/*
 * Builds, at compile time, the LR action and goto tables for the grammar in the header, and
 * answers lookups into them. buildActions gives each state a default action plus exceptions
 * through setRow. buildGotos records, for each left-hand-side group, the state to enter after a
 * reduction. productionInfo ties each production number to its pop count and its group. A parser
 * asks ActionFor with its state and token; after a Reduce it pops ProductionLength entries and
 * asks GotoState with the state that was uncovered.
 */
#include "core/calc/zq_tables.h"

#include <array>
#include <initializer_list>

namespace zqcalc {
namespace {

using ActionRow = std::array<TAction, TokenKinds>;
using ActionTable = std::array<ActionRow, StateCount>;

// Each helper packs a kind with its one-byte argument, which is a state, a production or an error
// code depending on the kind.
constexpr TAction shift(std::uint8_t s) { return {TActionKind::Shift, s}; }
constexpr TAction reduce(std::uint8_t p) { return {TActionKind::Reduce, p}; }
constexpr TAction error(std::uint8_t code) { return {TActionKind::Error, code}; }

struct Cell {
    std::uint8_t Token;
    TAction Action;
};

// The default goes in first so the listed cells overwrite it; a token listed twice keeps its last
// action.
constexpr void setRow(ActionTable& t, std::uint8_t state, TAction otherwise, std::initializer_list<Cell> cells)
{
    for (auto& a : t[state])
        a = otherwise;
    for (const Cell& c : cells)
        t[state][c.Token] = c.Action;
}

constexpr ActionTable buildActions()
{
    // Value-initialised, so every cell of a state that no setRow call names keeps Kind None.
    ActionTable t{};
    // States that expect an operand.
    for (std::uint8_t s : {0, 9, 12, 13, 14, 15, 16, 20, 40})
        setRow(t, s, error(3),
               {{tkNumber, shift(10)}, {tkFunction, shift(11)}, {tkMinus, shift(5)}, {tkOpen, shift(9)},
                {tkErrorMark, {TActionKind::ErrorMark, 0}}});
    setRow(t, 1, error(4), {{tkEnd, {TActionKind::Accept, 0}}, {tkPlus, shift(12)}, {tkMinus, shift(13)}});
    // Worked trace for "2^3": state 0 shifts the number to 10. At "^", state 10 reduces by 15 and
    // the goto from 0 gives 8, which reduces by 12 to 6, then by 10 to 4. State 4 then shifts "^"
    // to 16.
    setRow(t, 2, reduce(3), {{tkTimes, shift(14)}, {tkDivide, shift(15)}});
    setRow(t, 3, reduce(6), {{tkMod, shift(40)}});
    setRow(t, 4, reduce(8), {{tkPower, shift(16)}});
    // After a unary minus: no second minus.
    setRow(t, 5, error(3), {{tkNumber, shift(10)}, {tkFunction, shift(11)}, {tkOpen, shift(9)}});
    setRow(t, 6, reduce(10), {});
    setRow(t, 8, reduce(12), {});
    setRow(t, 10, reduce(15), {});
    setRow(t, 11, error(5), {{tkOpen, shift(20)}});
    setRow(t, 17, reduce(9), {});
    setRow(t, 19, error(6), {{tkPlus, shift(12)}, {tkMinus, shift(13)}, {tkClose, shift(27)}});
    // States 21 and 22 hold "E + T" and "E - T": a following "*" or "/" is shifted first so
    // products bind tighter, and any other token reduces.
    setRow(t, 21, reduce(1), {{tkTimes, shift(14)}, {tkDivide, shift(15)}});
    setRow(t, 22, reduce(2), {{tkTimes, shift(14)}, {tkDivide, shift(15)}});
    setRow(t, 23, reduce(4), {});
    setRow(t, 24, reduce(5), {});
    setRow(t, 25, reduce(7), {});
    setRow(t, 27, reduce(14), {});
    setRow(t, 28, error(6), {{tkPlus, shift(12)}, {tkMinus, shift(13)}, {tkClose, shift(29)}});
    setRow(t, 29, reduce(16), {});
    // Reached only by the goto from 40 on F, that is after "F MOD F". In "2*7 MOD 3", the 7
    // becomes F in state 23, which reduces by 4 before MOD is used; state 2 then reduces by 3, and
    // state 1 meets MOD with error 4.
    setRow(t, 80, reduce(ProdMod), {});
    return t;
}

constexpr ActionTable Actions = buildActions();

// Goto rows: one per group of productions with the same left side.
enum GotoGroup : std::uint8_t { gE, gT, gF, gS, gR, gAtom, GroupCount };

using GotoTable = std::array<std::array<std::uint8_t, StateCount>, GroupCount>;

struct Edge {
    std::initializer_list<std::uint8_t> From;
    std::uint8_t To;
};

constexpr void setGoto(GotoTable& t, GotoGroup g, std::initializer_list<Edge> edges)
{
    for (const Edge& e : edges)
        for (std::uint8_t s : e.From)
            t[g][s] = e.To;
}

constexpr GotoTable buildGotos()
{
    // Every cell starts as NoState, so a (group, state) pair that is not listed reports that no
    // goto exists.
    GotoTable t{};
    for (auto& row : t)
        for (auto& s : row)
            s = NoState;
    setGoto(t, gE, {{{0}, 1}, {{9}, 19}, {{20}, 28}});
    setGoto(t, gT, {{{0, 9, 20}, 2}, {{12}, 21}, {{13}, 22}});
    setGoto(t, gF, {{{0, 9, 12, 13, 20}, 3}, {{14}, 23}, {{15}, 24}, {{16}, 25}, {{40}, 80}});
    setGoto(t, gS, {{{0, 9, 12, 13, 14, 15, 16, 20, 40}, 4}});
    setGoto(t, gR, {{{0, 9, 12, 13, 14, 15, 16, 20, 40}, 6}, {{5}, 17}});
    setGoto(t, gAtom, {{{0, 5, 9, 12, 13, 14, 15, 16, 20, 40}, 8}});
    return t;
}

constexpr GotoTable Gotos = buildGotos();

struct ProductionInfo {
    std::uint8_t Length;
    GotoGroup Group;
};

// Unlisted production numbers (0, 11, 13, and anything above 16 other than ProdMod) give length 0
// and the GroupCount marker, which GotoState turns into NoState.
constexpr ProductionInfo productionInfo(std::uint8_t p)
{
    switch (p) {
    case 1: case 2: return {3, gE};
    case 3: return {1, gE};
    case 4: case 5: return {3, gT};
    case 6: return {1, gT};
    case 7: case ProdMod: return {3, gF};
    case 8: return {1, gF};
    case 9: return {2, gS};
    case 10: return {1, gS};
    case 12: return {1, gR};
    case 14: return {3, gAtom};
    case 15: return {1, gAtom};
    case 16: return {4, gAtom};
    default: return {0, GroupCount};
    }
}

constexpr TAction NoAction{};

} // namespace

// An out-of-range state or token gets a reference to NoAction (Kind None) instead of indexing past
// the table; the reference stays valid because both are namespace-scope constants.
const TAction& ActionFor(std::uint8_t state, std::uint8_t token)
{
    if (state >= StateCount || token >= TokenKinds)
        return NoAction;
    return Actions[state][token];
}

std::uint8_t GotoState(std::uint8_t production, std::uint8_t uncovered)
{
    const ProductionInfo info = productionInfo(production);
    if (info.Group == GroupCount || uncovered >= StateCount)
        return NoState;
    return Gotos[info.Group][uncovered];
}

std::uint8_t ProductionLength(std::uint8_t production) { return productionInfo(production).Length; }

} // namespace zqcalc
