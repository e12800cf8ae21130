#include "core/billdb/jet_text.h"

#include "core/text/cp936.h"

namespace jettext {

std::size_t charCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += cp936::charLengthAt(text, i))
        ++count;
    return count;
}

std::string_view leftChars(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    for (; i < text.size() && n > 0; --n)
        i += cp936::charLengthAt(text, i);
    return text.substr(0, i);
}

bool equalsNoCase(std::string_view text, std::string_view value)
{
    return cp936::sameTextAscii(text, value);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return cp936::sameTextAscii(leftChars(text, charCount(prefix)), prefix);
}

namespace {

// Length of the UTF-8 sequence that starts at pos, 1 for a byte that starts none.
std::size_t utf8LengthAt(std::string_view s, std::size_t pos)
{
    const auto b = static_cast<unsigned char>(s[pos]);
    const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (pos + len > s.size())
        return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[pos + k]) & 0xC0) != 0x80)
            return 1;
    return len;
}

} // namespace

std::string utf8ToCp936Lossy(std::string_view utf8)
{
    if (auto whole = cp936::fromUtf8(utf8))
        return *whole;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = utf8LengthAt(utf8, i);
        const auto one = cp936::fromUtf8(utf8.substr(i, len));
        out += one ? *one : std::string("?");
        i += len;
    }
    return out;
}

} // namespace jettext
