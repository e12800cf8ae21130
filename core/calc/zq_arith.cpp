/*
 * Each operator computes in long double, writes result and returns false for a math error: a
 * non-finite result, a zero divisor, a non-positive base, an exponent beyond ExpBound, or a Modulo
 * operand outside the 64-bit range.
 */
#include "core/calc/zq_arith.h"

#include "core/calc/zq_limits.h"

#include <cmath>
#include <cstdint>

namespace zqcalc {
namespace {

bool finite(long double v, long double& result)
{
    // result is written even when v is not finite.
    result = v;
    return std::isfinite(v);
}

bool toInt64(long double v, std::int64_t& out)
{
    // Ties round to even, so 2.5 becomes 2 and 3.5 becomes 4; the negated range test below also
    // rejects NaN.
    const long double rounded = roundevenl(v);
    if (!(rounded >= -Int64Limit && rounded < Int64Limit))
        return false;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

} // namespace

bool Add(long double l, long double r, long double& result) { return finite(l + r, result); }
bool Subtract(long double l, long double r, long double& result) { return finite(l - r, result); }
bool Multiply(long double l, long double r, long double& result) { return finite(l * r, result); }

bool Divide(long double l, long double r, long double& result)
{
    if (r == 0)
        return false;
    return finite(l / r, result);
}

bool Power(long double l, long double r, long double& result)
{
    // The negated test rejects NaN as well as zero and negative bases.
    if (!(l > 0))
        return false;
    const long double exponent = r * std::log(l);
    if (exponent < -ExpBound || exponent > ExpBound)
        return false;
    // The exact power function rather than e^(R*ln L): 10^3 must be 1000, not 999.999...
    return finite(std::pow(l, r), result);
}

bool Modulo(long double l, long double r, long double& result)
{
    // e.g. 7.5 MOD 2 rounds to 8 MOD 2, which is 0; -7 MOD 3 gives -1.
    std::int64_t a = 0, b = 0;
    if (!toInt64(l, a) || !toInt64(r, b) || b == 0)
        return false;
    // The machine's division traps on INT64_MIN / -1; every x MOD -1 is 0.
    result = b == -1 ? 0 : static_cast<long double>(a % b);
    return true;
}

} // namespace zqcalc
