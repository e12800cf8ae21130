#pragma once
// The evaluator's 80-bit constants and the bounds of its range checks. A bound itself passes.

#include <cstdint>
#include <limits>

namespace zqcalc {

inline constexpr long double DegToRad = 0.0174532925199432957692369076848861271344L;
inline constexpr long double RadToDeg = 57.2957795130823208767981548141051703324L;

// Bounds that were single-precision constants, exact as such.
inline constexpr long double ExpBound = 11356.0L;   // e^x and the exponent R*ln L of a power
inline constexpr long double RoundBound = 1.0e9L;   // ROUND and TRUNC
inline constexpr long double TrigBound = 9.0e18L;   // an angle in radians, exact in 80 bits

// Operands of MOD are rounded to 64-bit integers: [-2^63, 2^63).
inline constexpr long double Int64Limit = 9223372036854775808.0L;

// 10^2466 as the 80-bit value with exponent field 5FFE and significand EAB388127BCCAFF8 (hex).
long double SqrBound();

} // namespace zqcalc
