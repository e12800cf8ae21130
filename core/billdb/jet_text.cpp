/*
 * Counts and cuts code page 936 text by characters, stepping through it with cp936::charLengthAt,
 * and compares texts with cp936::sameTextAscii.
 */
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
    // Cutting by characters never splits a double-byte character of text: prefix "AB" is compared
    // with the first two characters of text.
    return cp936::sameTextAscii(leftChars(text, charCount(prefix)), prefix);
}


} // namespace jettext
