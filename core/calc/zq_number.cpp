#include "core/calc/zq_number.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace zqcalc {
namespace {

// Powers of ten up to 10^27 are exact in 80 bits (5^27 < 2^64).
constexpr int ExactPowers = 28;

constexpr long double powerOfTen(int n)
{
    long double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr auto buildPowers()
{
    struct {
        long double P[ExactPowers];
    } t{};
    for (int i = 0; i < ExactPowers; ++i)
        t.P[i] = powerOfTen(i);
    return t;
}
constexpr auto Powers = buildPowers();

// Plain decimals of at most 19 significant digits and 27 decimals: the digits are an exact integer and
// the power of ten is exact, so one division rounds correctly, exactly as the general conversion does.
bool convertPlainDecimal(std::string_view text, long double& value)
{
    std::uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const char c : text) {
        if (c == '.') {
            if (seenPoint)
                return false;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        seenDigit = true;
        if (seenPoint)
            ++decimals;
        if (digits == 0 && c == '0')
            continue;
        if (++significant > 19)
            return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!seenDigit || decimals >= ExactPowers)
        return false;
    value = static_cast<long double>(digits) / Powers.P[decimals];
    return true;
}

bool hasNegativeExponent(std::string_view text)
{
    const std::size_t e = text.find_first_of("Ee");
    return e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
}

} // namespace

TNumberResult ConvertNumber(std::string_view text)
{
    TNumberResult r;
    if (convertPlainDecimal(text, r.Value))
        return r;
    const char* first = text.data();
    const char* last = first + text.size();
    long double v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::invalid_argument || ptr != last) {
        r.Status = TNumberStatus::Invalid;
        r.FailIndex = ec == std::errc::invalid_argument ? 0 : static_cast<std::size_t>(ptr - first);
        return r;
    }
    if (ec == std::errc::result_out_of_range) {
        // Too small for 80 bits is as good as 0 for a quantity; too large is beyond the range.
        if (hasNegativeExponent(text))
            return r;
        r.Status = TNumberStatus::OutOfRange;
        return r;
    }
    r.Value = v;
    return r;
}

} // namespace zqcalc
