/*
 * Implements PrintRow's bounded field access and the blank trimming used on report texts.
 */
#include "printing/reports/print_row.h"

namespace printrows {

namespace {
// The cast to unsigned char keeps bytes at 0x80 and above, such as GBK lead bytes, from comparing
// as negative and being trimmed.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
} // namespace

const std::string& PrintRow::field(int n) const
{
    static const std::string kEmpty;
    return n >= 1 && n <= separators() ? fields[n - 1] : kEmpty;
}

std::string TrimRightBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string TrimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return TrimRightBlanks(text);
}

} // namespace printrows
