/*
 * Formats a double as locale-free text with 15 significant digits. It takes the digits and
 * exponent from std::to_chars in scientific form, trims trailing zeros, then lays them out in
 * fixed or E notation depending on the magnitude.
 */
#include "plugin/legacy/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace impora {

std::string FloatToText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // d.dddddddddddddde[+-]x: the 15 significant digits and the decimal exponent, locale-free.
    char buffer[64];
    // Precision 14 after the point gives 15 significant digits; 1234.5 becomes
    // "1.23450000000000e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // Trailing zeros are dropped but one digit always stays, so that example keeps "12345".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The text after "e" (with its sign) is the decimal exponent, 3 in the example.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        if (exponent < 0) {
            // For a negative exponent the digits follow -exponent-1 zeros: 0.00012 (exponent -4)
            // becomes "0." + "000" + "12".
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // Digits left of the point number exponent + 1: 1234.5 has 4, giving "1234.5", while
            // 300 has digits "3" padded with two zeros to "300".
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    // Outside the fixed range there is one digit before the point, then "E" and the signed
    // exponent without padding: 1e20 gives "1E20" and 1.5e-7 gives "1.5E-7".
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

} // namespace impora
