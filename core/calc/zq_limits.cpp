/*
 * Builds the bound on SQR's argument from the stored fields of an 80-bit value rather than from a
 * literal.
 */
#include "core/calc/zq_limits.h"

#include <cstring>

namespace zqcalc {

long double SqrBound()
{
    static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64,
                  "the evaluator needs the x87 80-bit extended format");
    constexpr std::uint64_t significand = 0xEAB388127BCCAFF8ull;
    constexpr std::uint16_t signAndExponent = 0x5FFE;
    long double bound = 0;
    // The significand fills the first eight bytes and the sign-and-exponent word the next two; any
    // padding keeps its zero.
    std::memcpy(&bound, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&bound) + sizeof significand, &signAndExponent,
                sizeof signAndExponent);
    return bound;
}

} // namespace zqcalc
