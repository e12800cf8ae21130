#pragma once
// Virtual keys of the punctuation keys the expression editor reacts to (a US layout's positions).

namespace sheet::key {
inline constexpr int Digit8 = '8', Digit9 = '9';
inline constexpr int OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE, OemSlash = 0xBF;
inline constexpr int OemBracketOpen = 0xDB, OemQuote = 0xDE;
} // namespace sheet::key
