#pragma once
// Conversion of a number's text (digits, at most one ".", an optional exponent "E", sign and digits) to
// an 80-bit value. "." is the decimal point whatever the program's locale is.

#include <cstddef>
#include <string_view>

namespace zqcalc {

enum class TNumberStatus {
    Ok,
    Invalid,    // the text is no number; FailIndex is the 0-based index of the first character not used
    OutOfRange, // the value lies beyond the 80-bit range
};

struct TNumberResult {
    TNumberStatus Status = TNumberStatus::Ok;
    long double Value = 0;
    std::size_t FailIndex = 0;
};

TNumberResult ConvertNumber(std::string_view text);

} // namespace zqcalc
