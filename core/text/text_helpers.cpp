/*
 * Searches, splits, trims and compares code page 936 text. FindSubText steps through the text one
 * character at a time with cp936::charLengthAt, so a match can only start at a character start.
 * GetDelimitedField and CountSubStr are built on it.
 */
#include "core/text/text_helpers.h"

#include "core/text/cp936.h"

#include <array>

std::size_t FindSubText(std::string_view text, std::string_view sub, std::size_t from)
{
    if (sub.empty())
        return std::string_view::npos;
    // from must be a character start; stepping by character length then keeps each later i at one.
    for (std::size_t i = from; i + sub.size() <= text.size(); i += cp936::charLengthAt(text, i)) {
        if (text.compare(i, sub.size(), sub) == 0)
            return i;
    }
    return std::string_view::npos;
}

std::string GetDelimitedField(std::string_view text, int n, std::string_view separator)
{
    // Example: "a|b|c" with n = 3 moves start to 2 and then 4, finds no further separator, and
    // gives "c". With n = 4 the separators run out and the result is empty. An n below 1 skips the
    // loop and gives the first field.
    std::size_t pos = FindSubText(text, separator);
    if (pos == std::string_view::npos)
        return std::string(text);
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        if (pos == std::string_view::npos)
            return {};
        start = pos + separator.size();
        pos = FindSubText(text, separator, start);
    }
    return std::string(text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
}

int CountSubStr(std::string_view text, std::string_view sub)
{
    if (text.empty())
        return -1;
    int count = 0;
    // The next search starts past the match, so "aaaa" holds "aa" twice, not three times. An empty
    // sub is never found, which gives 0.
    for (std::size_t pos = FindSubText(text, sub); pos != std::string_view::npos;
         pos = FindSubText(text, sub, pos + sub.size()))
        ++count;
    return count;
}

std::string TrimControls(std::string_view text)
{
    // Any byte up to 0x20 counts, so tabs and line breaks are trimmed as well as blanks.
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isControlOrBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string CollapseSpaces(std::string_view raw)
{
    const std::string text = TrimControls(raw);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Only runs of ' ' shrink; a tab or other control character inside the text stays.
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    return out;
}

bool SameTextNoSpaces(std::string_view a, std::string_view b)
{
    return cp936::sameTextAscii(CollapseSpaces(a), CollapseSpaces(b));
}

bool IsLibCode(std::string_view text)
{
    static constexpr std::array<std::string_view, 8> codes = {"JZ", "YL", "ZS", "XS", "SZ", "YB", "AZ", "TJ"};
    // The whole text must match after upper-casing: " JZ" and "JZX" are not codes.
    const std::string upper = cp936::toUpperAscii(text);
    for (const auto code : codes)
        if (upper == code)
            return true;
    return false;
}

bool HasInvalidFileChar(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); i += cp936::charLengthAt(text, i)) {
        // Only single-byte characters are checked, so a trail byte equal to '\\' or '|' is not a
        // match.
        if (cp936::charLengthAt(text, i) == 1 && InvalidFileChars.find(text[i]) != std::string_view::npos)
            return true;
    }
    return false;
}
