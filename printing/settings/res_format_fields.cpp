#include "printing/settings/res_format_fields.h"

#include "core/text/number_format.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace layoutscheme {

namespace {

// The class library's Copy: 1-based start (below 1 counts as 1), nothing for a count of 0 or below.
std::string_view CopyText(std::string_view text, long start, long count)
{
    start = std::max(start, 1L);
    if (count <= 0 || start > static_cast<long>(text.size()))
        return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// 1-based position of the first c, 0 when there is none.
long Pos(std::string_view text, char c)
{
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

} // namespace

TResFields ResFormatFields(std::string_view format)
{
    const long dot = Pos(format, '.');
    const long f = Pos(format, 'f');
    TResFields fields;
    const std::optional<int> width = numtext::TryStrToInt(CopyText(format, 2, dot - 2));
    const std::optional<int> decimals = numtext::TryStrToInt(CopyText(format, dot + 1, f - dot - 1));
    fields.width = width.value_or(kDefaultResWidth);
    fields.decimals = decimals.value_or(kDefaultResDecimals);
    if (fields.width < 0 || fields.width > kMaxResWidth || fields.decimals < 0 || fields.decimals > kMaxResDecimals)
        return TResFields{};
    return fields;
}

std::string ResFormatText(const TResFields& fields)
{
    char text[32];
    std::snprintf(text, sizeof text, "%%%d.%df", fields.width, fields.decimals);
    return text;
}

} // namespace layoutscheme
