/*
 * Checks ConvertNumber against std::from_chars on long double: decimal texts must give identical
 * values, bad texts give Invalid with the index where they stop being numbers, and exponents
 * beyond the long double range give OutOfRange above and zero below.
 */
#include "core/calc/zq_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

using namespace zqcalc;

TEST(ZqNumber, PlainDecimalsRoundExactlyAsTheGeneralConversion)
{
    // The quick path for short decimals must give the same 80 bits as the full conversion.
    for (const std::string text :
         {"0.1", "0.3", "2.675", "123456789.123456789", "9999999999999999999", "0.000000000000000000000000001",
          "1234567890123456789", "0.1234567890123456789", "5.", "0.0", "00000000000000000000000000012.5"}) {
        long double expected = 0;
        // The standard conversion's result is the reference value.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const TNumberResult r = ConvertNumber(text);
        EXPECT_EQ(r.Status, TNumberStatus::Ok) << text;
        EXPECT_EQ(r.Value, expected) << text;
    }
}

TEST(ZqNumber, ReportsWhereATextStopsBeingANumber)
{
    struct Bad {
        const char* Text;
        std::size_t FailIndex;
    };
    // "1.5.3" fails at index 3, the second point; an exponent with no digits fails at the "E"
    // itself, index 1 in "1E+" and 3 in "0.5E+".
    for (const Bad b : {Bad{"1.5.3", 3}, Bad{"1E+", 1}, Bad{"1E", 1}, Bad{"0.5E+", 3}}) {
        const TNumberResult r = ConvertNumber(b.Text);
        EXPECT_EQ(r.Status, TNumberStatus::Invalid) << b.Text;
        EXPECT_EQ(r.FailIndex, b.FailIndex) << b.Text;
    }
    EXPECT_EQ(ConvertNumber("1E5000").Status, TNumberStatus::OutOfRange);
    const TNumberResult tiny = ConvertNumber("1E-5000");
    // Underflow is not an error: the text converts to 0.
    EXPECT_EQ(tiny.Status, TNumberStatus::Ok);
    EXPECT_EQ(tiny.Value, 0);
    // A value just below the top of the range still converts exactly.
    EXPECT_EQ(ConvertNumber("1.18E4932").Value, 1.18E4932L);
}
