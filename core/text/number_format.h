#pragma once
// Number text that never depends on the locale: "." is always the decimal point, no thousands separators.
//
// FloatToStr(value), the general float-to-text conversion (15 significant digits):
//   - the value's shortest decimal digits are rounded to 15 significant digits, halves away from zero, and
//     trailing zeros are dropped: 1/3 gives "0.333333333333333", 0.1 + 0.2 gives "0.3";
//   - fixed notation when the rounded value v satisfies 1E-5 <= |v| < 1E15 (decimal exponent -5..14):
//     "123.5", "0.00001", "-2", "999999999999999";
//   - otherwise scientific notation: the digits with a "." after the first one when there are more, then "E",
//     a "-" for a negative exponent only, and the exponent without leading zeros: "1E20", "1.5E-7", "1E15";
//   - zero, negative zero included, gives "0"; not-a-number gives "NAN", infinities "INF" and "-INF".
//
// FormatFixed(value, decimals): the value rounded (its shortest decimal digits, halves away from zero) to that
// many decimals, at least one digit before the point: 0.125 with 2 gives "0.13", 2.5 with 0 gives "3". A result
// that rounds to zero has no sign ("0.00" for -0.001). Values of 1E18 and beyond have more integer digits than a
// double holds; they are written as FloatToStr writes them.
//
// TryStrToFloat(text): blanks around the number are allowed; then an optional sign, digits with an optional
// "." (at least one digit in all), an optional exponent "E" or "e" with an optional sign and digits. Anything
// else, a value beyond the range of a double, "INF" or "NAN" fails. The whole text must be consumed.
//
// TryStrToInt(text): blanks around the number are allowed; an optional sign, then decimal digits, or "$",
// "0x" or "0X" followed by hexadecimal digits. Decimal values must fit a 32-bit signed integer; hexadecimal
// values may use all 32 bits ("$FFFFFFFF" is -1).

#include <optional>
#include <string>
#include <string_view>

namespace numtext {

std::string FloatToStr(double value);
std::string FormatFixed(double value, int decimals);
std::optional<double> TryStrToFloat(std::string_view text);
std::optional<int> TryStrToInt(std::string_view text);

inline int StrToIntDef(std::string_view text, int def) { return TryStrToInt(text).value_or(def); }
inline double StrToFloatDef(std::string_view text, double def) { return TryStrToFloat(text).value_or(def); }

} // namespace numtext
