/*
 * Checks ParseResFormat and FormatResValue. ParseResFormat reads a printf-like "%W.Df" text into a
 * width and a decimal count, and returns an empty optional when the text is malformed.
 * FormatResValue formats a value with that width and count, and falls back to two decimals when
 * parsing fails.
 */
#include "core/text/res_format.h"

#include <gtest/gtest.h>

using namespace numtext;

TEST(ResFormat, ParsesWidthAndDecimals)
{
    struct Case {
        std::string text;
        int width, decimals;
    };
    // A missing decimal part gives 2 decimals, and a count above 18 is cut to 18 (%0.30f). The
    // width may have up to three digits, with a leading zero taken as part of it.
    const std::vector<Case> cases = {
        {"%0.2f", 0, 2}, {"%.2f", 0, 2}, {"%3.1f", 3, 1}, {"%f", 0, 2},     {"%10f", 10, 2},
        {"%16.6f", 16, 6}, {"%0.0f", 0, 0}, {"%08.3f", 8, 3}, {"%0.30f", 0, 18}, {"%999.2f", 999, 2},
    };
    for (const auto& c : cases) {
        const auto format = ParseResFormat(c.text);
        ASSERT_TRUE(format.has_value()) << c.text;
        EXPECT_EQ(format->Width, c.width) << c.text;
        EXPECT_EQ(format->Decimals, c.decimals) << c.text;
    }
}

TEST(ResFormat, MalformedTextsFallBackToTwoDecimals)
{
    // Only '%', optional width digits, an optional dot with one or two digits, then a lower-case
    // 'f' are accepted. Flags, '*', blanks, "%.f", other conversions and trailing text are all
    // rejected.
    for (const char* bad : {"", "%", "f", "%d", "%s", "%n", "%0.2", "0.2f", "%0.2fx", " %0.2f", "%0.2f ", "%-5.2f",
                            "%+0.2f", "%.f", "%1234.2f", "%0.123f", "%0.2e", "%0.2F", "%*.2f", "%0.2f%s", "%%"}) {
        EXPECT_FALSE(ParseResFormat(bad).has_value()) << bad;
        // Each rejected text formats 1234.5678 as 1234.57, the two-decimal fallback.
        EXPECT_EQ(FormatResValue(bad, 1234.5678), "1234.57") << bad;
    }
}

TEST(ResFormat, FormatsPaddedAndRoundedValues)
{
    // Rounding is half away from zero on the decimal value (0.125 gives 0.13). The width pads on
    // the left with blanks and counts the sign (-2.25 in width 6 gives "  -2.3"). A negative value
    // that rounds to zero prints without a sign.
    EXPECT_EQ(FormatResValue("%0.2f", 0.125), "0.13");
    EXPECT_EQ(FormatResValue("%0.2f", 37.5), "37.50");
    EXPECT_EQ(FormatResValue("%3.1f", 2.25), "2.3");
    EXPECT_EQ(FormatResValue("%6.1f", 2.25), "   2.3");
    EXPECT_EQ(FormatResValue("%6.1f", -2.25), "  -2.3");
    EXPECT_EQ(FormatResValue("%2.1f", 123.45), "123.5") << "the width is a minimum";
    EXPECT_EQ(FormatResValue("%5f", 1), " 1.00");
    EXPECT_EQ(FormatResValue("%0.0f", 2.5), "3");
    EXPECT_EQ(FormatResValue("%0.2f", -0.001), "0.00");
}
