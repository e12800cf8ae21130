/*
 * Turns a double into TDecimal digits from the shortest scientific form that std::to_chars gives.
 * RoundDigits then cuts those digits with decimal carry, so callers format from digits and never
 * parse text again.
 */
#include "core/text/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace numtext {

TDecimal ShortestDigits(double value)
{
    TDecimal d;
    d.Negative = std::signbit(value);
    if (value == 0)
        return d;
    // Scientific form "d.ddde[+-]xx": the shortest digits that read back as the same value.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.Digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // The scientific form has one digit before the point, hence the +1: 0.125 is "1.25e-01", which
    // gives Digits "125" and Exponent 0.
    d.Exponent = exponent + 1;
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    return d;
}

void RoundDigits(TDecimal& d, int count)
{
    if (count >= static_cast<int>(d.Digits.size()))
        return;
    if (count < 0) {
        d.Digits.clear();
        return;
    }
    // Example: "1995" at count 3 carries to "200" and ends as "2" (0.1995 becomes 0.2). "999" at
    // count 2 becomes "100" with Exponent one higher, then "1".
    const bool up = d.Digits[static_cast<std::size_t>(count)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9')
            d.Digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
}

} // namespace numtext
