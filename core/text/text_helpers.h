#pragma once
// Small helpers on code page 936 texts. Searches match only at character starts: a trail byte may equal
// '|', '\\' or an ASCII letter, and a two-byte separator such as "‖" may seem to appear across two
// neighbouring characters.

#include <cstddef>
#include <string>
#include <string_view>

// Position of the first occurrence of sub at or after from (a character start) that starts at a character
// start of text; npos when there is none. An empty sub is never found.
std::size_t FindSubText(std::string_view text, std::string_view sub, std::size_t from = 0);

// The n-th field (from 1; below 1 counts as 1) of text split at every occurrence of separator; empty when text
// has fewer fields. When separator does not occur in text (or is empty) the result is text, whatever n is.
std::string GetDelimitedField(std::string_view text, int n, std::string_view separator);

// -1 for an empty text; 0 for an empty sub; otherwise the occurrences of sub, counted from the left without
// overlap.
int CountSubStr(std::string_view text, std::string_view sub);

// text without leading and trailing blanks and control characters (bytes up to 0x20).
std::string TrimControls(std::string_view text);

// TrimControls of text, every run of blanks inside reduced to one blank.
std::string CollapseSpaces(std::string_view text);

// CollapseSpaces of both are equal, ASCII letters compared without case.
bool SameTextNoSpaces(std::string_view a, std::string_view b);

// text in upper case is one of the library codes "JZ", "YL", "ZS", "XS", "SZ", "YB", "AZ", "TJ".
bool IsLibCode(std::string_view text);

// The characters not allowed in a file name.
inline constexpr std::string_view InvalidFileChars = "\\/:*?<>|";

// text holds one of InvalidFileChars as a character of its own (not as the trail byte of a double-byte one).
bool HasInvalidFileChar(std::string_view text);
