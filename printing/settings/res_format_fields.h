#pragma once
// The two numbers the layout dialog shows for the result format ResFormat ("%" width "." decimals "f"): the
// width is the text from its second character up to its first "." and the decimals the text between its
// first "." and its first "f", each read as an integer; a part that does not read gives width 0 and 2
// decimals. The numbers are kept within what the dialog offers (0 to 16 and 0 to 6).

#include <string>
#include <string_view>

namespace layoutscheme {

inline constexpr int kMaxResWidth = 16;
inline constexpr int kMaxResDecimals = 6;
inline constexpr int kDefaultResWidth = 0;
inline constexpr int kDefaultResDecimals = 2;

struct TResFields {
    int width = kDefaultResWidth;
    int decimals = kDefaultResDecimals;
    bool operator==(const TResFields&) const = default;
};

TResFields ResFormatFields(std::string_view format);

// "%" width "." decimals "f", e.g. "%3.1f".
std::string ResFormatText(const TResFields& fields);

} // namespace layoutscheme
