/*
 * Parses the printf-like ResFormat text by hand into a width and a decimal count, then writes
 * values with FormatFixed plus blank padding on the left. ResFormatOrDefault and FormatResValue
 * fall back to the TResFormat defaults when parsing fails.
 */
#include "core/text/res_format.h"

#include "core/text/number_format.h"

#include <algorithm>

namespace numtext {

namespace {

constexpr int MaxDecimals = 18;

// Reads 1 to maxDigits decimal digits at pos; nothing when there is no digit or too many.
std::optional<int> readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits)
{
    // Fails as soon as a digit past maxDigits is read, so value stays below 1000 and cannot
    // overflow: "%1234f" fails on its width.
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        if (++pos - start > maxDigits)
            return std::nullopt;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<TResFormat> ParseResFormat(std::string_view text)
{
    if (text.empty() || text.front() != '%')
        return std::nullopt;
    std::size_t pos = 1;
    TResFormat format;
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const auto width = readNumber(text, pos, 3);
        if (!width)
            return std::nullopt;
        format.Width = *width;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const auto decimals = readNumber(text, pos, 2);
        if (!decimals)
            return std::nullopt;
        // Decimals are capped: "%.99f" formats with 18.
        format.Decimals = std::min(*decimals, MaxDecimals);
    }
    // pos + 1 == size is tested first, so text[pos] is in range. "%.2" and "%.2fx" both fail.
    if (pos + 1 != text.size() || text[pos] != 'f')
        return std::nullopt;
    return format;
}

TResFormat ResFormatOrDefault(std::string_view text)
{
    return ParseResFormat(text).value_or(TResFormat{});
}

std::string FormatValue(const TResFormat& format, double value)
{
    std::string text = FormatFixed(value, format.Decimals);
    // Padding only widens: a text longer than Width is kept whole, and a minus sign counts toward
    // the width.
    if (static_cast<int>(text.size()) < format.Width)
        text.insert(0, static_cast<std::size_t>(format.Width) - text.size(), ' ');
    return text;
}

std::string FormatResValue(std::string_view formatText, double value)
{
    return FormatValue(ResFormatOrDefault(formatText), value);
}

} // namespace numtext
