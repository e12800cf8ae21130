/*
 * Converts doubles to locale-free text and parses decimal and hexadecimal text back into numbers.
 * Both writers take the value's shortest decimal digits from ShortestDigits, round them with
 * RoundDigits, and lay them out with fixed or scientific, reading the digits as 0.Digits ×
 * 10^Exponent. signed_ adds the sign last, so a result with no digits left never shows one. The
 * two parsers trim blanks and check the text against their own grammar before std::from_chars,
 * which sees only the unsigned part of the number.
 */
#include "core/text/number_format.h"

#include "core/text/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace numtext {

namespace {

// Significant digits kept by FloatToStr. It also sets the fixed range: Exponent -4 to 15 means
// 1E-5 <= |v| < 1E15.
constexpr int GeneralPrecision = 15;
// A fixed-point text has at most this many integer digits; beyond it the general form is used.
constexpr int MaxFixedIntegerDigits = 18;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs are trimmed; any other control character stays and makes the parsers fail.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::string> nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    return std::nullopt;
}

// Example: Digits "15" with Exponent -6 (0.15 × 10^-6) gives "1.5E-7". A single digit gets no
// point, as in "1E20".
std::string scientific(const TDecimal& d)
{
    std::string out(1, d.Digits[0]);
    if (d.Digits.size() > 1) {
        out += '.';
        out.append(d.Digits, 1);
    }
    out += 'E';
    out += std::to_string(d.Exponent - 1);
    return out;
}

// Digits placed around the decimal point with at least one integer digit; decimals < 0 means "as many as the
// digits need".
std::string fixed(const TDecimal& d, int decimals)
{
    std::string out;
    const int n = static_cast<int>(d.Digits.size());
    // Example: Digits "1235" with Exponent 3 gives the integer part "123". With Exponent 5 the
    // missing places are zeros, giving "12350".
    if (d.Exponent <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            out += i < n ? d.Digits[static_cast<std::size_t>(i)] : '0';
    }
    const int available = n - d.Exponent; // digits after the point
    // available is zero or negative when the digits end at or before the point: Digits "2" with
    // Exponent 1 gives 0. The general form (decimals -1) then has no point, as in "-2".
    const int count = decimals < 0 ? std::max(available, 0) : decimals;
    if (count == 0)
        return out;
    out += '.';
    for (int k = 0; k < count; ++k) {
        const int i = d.Exponent + k; // index into Digits of the k-th decimal
        // Indices below 0 are zeros between the point and the first digit, and those past n are
        // trailing zeros asked for by decimals. Example: Digits "1", Exponent -4, count 5 gives
        // "0.00001".
        out += (i >= 0 && i < n) ? d.Digits[static_cast<std::size_t>(i)] : '0';
    }
    return out;
}

std::string signed_(bool negative, std::string digits)
{
    if (negative)
        digits.insert(digits.begin(), '-');
    return digits;
}

} // namespace

std::string FloatToStr(double value)
{
    if (auto special = nonFiniteText(value))
        return *special;
    TDecimal d = ShortestDigits(value);
    RoundDigits(d, GeneralPrecision);
    // No digits means zero; "0" is returned before signed_, so no sign appears.
    if (d.Digits.empty())
        return "0";
    // Example: 1E15 has Digits "1" and Exponent 16, fails the test, and is written "1E15".
    const bool useFixed = d.Exponent >= -4 && d.Exponent <= GeneralPrecision;
    return signed_(d.Negative, useFixed ? fixed(d, -1) : scientific(d));
}

std::string FormatFixed(double value, int decimals)
{
    if (auto special = nonFiniteText(value))
        return *special;
    // Negative decimals are clamped to 0, which also keeps fixed out of its "as many as needed"
    // mode.
    decimals = std::max(decimals, 0);
    TDecimal d = ShortestDigits(value);
    // Keeps all integer digits plus decimals as significant digits. Example: 0.125 (Digits "125",
    // Exponent 0) with 2 keeps 2 digits, "13", which gives "0.13".
    RoundDigits(d, d.Exponent + decimals);
    // Rounding left no digits, so the value is zero at this precision and the sign is dropped:
    // -0.001 with 2 gives "0.00".
    if (d.Digits.empty())
        return fixed(TDecimal{}, decimals);
    // 1E18 has Exponent 19, so it goes to the general form.
    if (d.Exponent > MaxFixedIntegerDigits)
        return FloatToStr(value);
    return signed_(d.Negative, fixed(d, decimals));
}

std::optional<double> TryStrToFloat(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return pos - start;
    };
    bool negative = false;
    // The sign is consumed here and applied after conversion, so from_chars (which rejects a
    // leading '+') only sees the number from numberStart.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t mantissaDigits = digitsFrom(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    // An empty text or a lone "." has no mantissa digit and fails.
    if (mantissaDigits == 0)
        return std::nullopt;
    // An exponent needs at least one digit after its optional sign: "1E" and "1E+" fail.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom(i) == 0)
            return std::nullopt;
    }
    // Trailing text fails. Because the grammar is checked first, "INF" and "NAN" never reach
    // from_chars.
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(text.data() + numberStart, text.data() + text.size(), value,
                                   std::chars_format::general);
    // A value beyond a double's range comes back as an error and fails.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> TryStrToInt(std::string_view text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The "$" and "0x" prefixes come after the sign: "-$10" gives -16.
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Rejects a bare prefix or sign and a second sign, such as "+-5" or "$-1".
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    // Read as an unsigned 64-bit value before the range checks; text beyond 64 bits fails as out
    // of range.
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    // Hexadecimal keeps 32-bit patterns: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    // "-$80000000" stays INT32_MIN, because negating it would overflow.
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        const auto asSigned = static_cast<std::int32_t>(bits);
        if (!negative)
            return asSigned;
        return asSigned == INT32_MIN ? std::optional<int>(INT32_MIN) : std::optional<int>(-asSigned);
    }
    // A minus allows one more: "-2147483648" gives INT32_MIN, while "2147483648" fails.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit)
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

} // namespace numtext
