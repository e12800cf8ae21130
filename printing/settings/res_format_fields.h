#pragma once
// The two numbers the layout dialog shows for the result format ResFormat ("%" width "." decimals "f"): the
// width is the text from its second character up to its first "." and the decimals the text between its
// first "." and its first "f", each read as an integer; a part that does not read gives width 0 and 2
// decimals; a part outside what the dialog offers (0 to 16 and 0 to 6) makes the whole text count as missing
// (width 0, 2 decimals).

#include "ground/display_settings.h"

#include <string>
#include <string_view>

namespace layoutscheme {

inline constexpr int kMaxResWidth = mainwin::kMaxResFormatWidth;
inline constexpr int kMaxResDecimals = mainwin::kMaxResFormatDecimals;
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
