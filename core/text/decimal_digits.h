#pragma once
// A finite double as decimal digits, the common ground of every number-to-text conversion here. The digits
// are the shortest ones that read back as the same double, so 0.125 is "125" and 0.1 + 0.2 is
// "30000000000000004"; rounding works on these digits, halves away from zero. Nothing depends on the locale.

#include <string>

namespace numtext {

// Value = 0.Digits x 10^Exponent. Digits has no leading or trailing zeros; a zero value has empty Digits.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// value must be finite.
TDecimal ShortestDigits(double value);

// Keeps the first count digits (count may be 0 or negative: then the value rounds to zero or to one unit of
// the first dropped place), rounding the rest half away from zero; trailing zeros are dropped.
void RoundDigits(TDecimal& d, int count);

} // namespace numtext
