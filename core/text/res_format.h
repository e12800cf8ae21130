#pragma once
// The display format of quantities (the global ResFormat), e.g. "%0.2f", "%.2f", "%3.1f". Its text comes from
// the settings file, so it is parsed here and never handed to printf.
//
// Grammar: "%", an optional minimum field width (1 to 3 digits), optionally "." and the number of decimals
// (1 or 2 digits; more than 18 counts as 18), then "f", and nothing else. Without "." the value has 2 decimals.
// Any other text, the empty one included, means "%0.2f".
//
// The value is written by FormatFixed (number_format.h: rounded on its shortest decimal digits, halves away
// from zero, "." as the decimal point) and padded with blanks on the left up to the field width.

#include <optional>
#include <string>
#include <string_view>

namespace numtext {

struct TResFormat {
    int Width = 0;
    int Decimals = 2;
};

// Nothing when the text does not follow the grammar.
std::optional<TResFormat> ParseResFormat(std::string_view text);

// The parsed format, or "%0.2f" for a text that does not parse.
TResFormat ResFormatOrDefault(std::string_view text);

std::string FormatValue(const TResFormat& format, double value);

// value as the format text shows it (falling back to "%0.2f").
std::string FormatResValue(std::string_view formatText, double value);

} // namespace numtext
