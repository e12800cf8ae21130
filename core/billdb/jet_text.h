#pragma once
// Text rules of the bill-item library's database engine, applied to code page 936 text: comparisons ignore
// the case of ASCII letters, and lengths are counted in characters, not bytes.

#include <string>
#include <string_view>

namespace jettext {

// Number of characters of a code page 936 text (a double-byte character counts once).
std::size_t charCount(std::string_view text);

// The first n characters of text (all of it when it is shorter).
std::string_view leftChars(std::string_view text, std::size_t n);

// text = value, ignoring case.
bool equalsNoCase(std::string_view text, std::string_view value);

// The first n characters of text equal prefix, n being the number of characters of prefix.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace jettext
