/*
 * Splits item names at their bar and turns quota codes into fixed-width sort keys compared by raw
 * bytes; the header's stable sort builds on KeyLess.
 */
#include "printing/reports/quota_key.h"

#include "core/text/text_helpers.h"

#include <cstring>

namespace printrows {

namespace {

constexpr std::size_t kLeftDigits = 2;
constexpr std::size_t kRightDigits = 3;

// Text longer than width is kept whole: padLeft("123", 2) gives "123".
std::string padLeft(std::string_view text, std::size_t width)
{
    std::string out;
    if (text.size() < width)
        out.assign(width - text.size(), '0');
    out += text;
    return out;
}

} // namespace

QuotaName SplitQuotaName(std::string_view mc)
{
    const std::size_t bar = FindSubText(mc, "|");
    if (bar == std::string_view::npos)
        return {false, {}, std::string(mc)};
    return {true, std::string(mc.substr(0, bar)), std::string(mc.substr(bar + 1))};
}

std::string QuotaSortKey(std::string_view mc)
{
    const QuotaName q = SplitQuotaName(mc);
    if (!q.hasBar)
        return std::string(mc);
    // '-' is never a trail byte, so a byte search finds characters only.
    if (mc.find('-') == std::string_view::npos)
        return q.code;
    // The dash search above covers the whole name, so "12|a-b" reaches here with code "12": the
    // empty left part gives "00", the right gives "012", and the key is "00012".
    const std::size_t dash = q.code.find('-');
    const std::string_view code = q.code;
    const std::string_view left = dash == std::string::npos ? std::string_view{} : code.substr(0, dash);
    const std::string_view right = dash == std::string::npos ? code : code.substr(dash + 1);
    return padLeft(left, kLeftDigits) + padLeft(right, kRightDigits);
}

bool KeyLess(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    // memcmp is skipped for an empty key so it never gets a possibly null data pointer; with an
    // equal shared prefix the shorter key comes first.
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    return c != 0 ? c < 0 : a.size() < b.size();
}

} // namespace printrows
