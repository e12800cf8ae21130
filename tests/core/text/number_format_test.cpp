/*
 * Checks the numtext helpers that turn numbers into text and back. FloatToStr writes a double with
 * at most fifteen significant digits, and switches to an E form outside a fixed range. FormatFixed
 * rounds to a given number of decimals, half away from zero. TryStrToFloat and TryStrToInt return
 * an empty optional for any text they reject, and StrToIntDef returns a default instead. The same
 * results are expected under a locale that uses a decimal comma. Each test is a table checked in
 * one loop, with the expected text streamed so that a failing row names itself.
 */
#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace numtext;

TEST(FloatToStr, WritesFifteenSignificantDigitsInFixedOrScientificForm)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The rows mark the edges of the fixed form. 1E14 and 999999999999999 still print as digits,
    // while 1E15, and 999999999999999.9 which rounds up to it at fifteen digits, print as 1E15. On
    // the small side 0.00001 stays fixed and 0.000001 becomes 1E-6. Rounding to fifteen digits
    // turns 2/3 into ...667 and 0.1 + 0.2 (binary 0.30000000000000004) into 0.3. Negative zero
    // prints as 0, and NaN and the infinities print as NAN and INF with a sign.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1E20, "1E20"},
        {1.5E-7, "1.5E-7"},
        {-1.5E-7, "-1.5E-7"},
        {1E14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1E15, "1E15"},
        {999999999999999.9, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {0.0001234, "0.0001234"},
        {1E-320, "1E-320"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::nan(""), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    // The expected text goes into the failure message, so a failing row can be told from the
    // others.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value), text) << text;
}

TEST(FormatFixed, RoundsTheShortestDigitsHalfAwayFromZero)
{
    // One row: the value, the number of decimals asked for, and the text expected.
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    // Rounding follows the shortest decimal text of the value, not its binary value: 2.675 and
    // 1.005 are stored just below the half, yet they give 2.68 and 1.01. A negative value that
    // rounds to zero loses its sign (-0.001 gives 0.00). A carry can add a digit (9.995 gives
    // 10.00), 1E20 falls back to the E form, and a negative decimals count acts as zero (1.5 gives
    // 2).
    const std::vector<Case> cases = {
        {0.125, 2, "0.13"},       {2.675, 2, "2.68"},   {1.005, 2, "1.01"},   {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},            {-2.5, 0, "-3"},      {0.5, 0, "1"},        {0.4999, 0, "0"},
        {0.005, 2, "0.01"},       {0.0049, 2, "0.00"},  {0.0006, 2, "0.00"},  {-0.001, 2, "0.00"},
        {9.995, 2, "10.00"},      {0.995, 2, "1.00"},   {37.5, 2, "37.50"},   {12, 3, "12.000"},
        {123456789.125, 2, "123456789.13"},             {1E17, 1, "100000000000000000.0"},
        {1E20, 2, "1E20"},        {0, 2, "0.00"},       {1.5, -1, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
}

// Only a dot is taken as the decimal point. Blanks around the number, a sign, and a missing
// integer or fraction part are accepted. The words inf and nan, hexadecimal, exponents out of
// range such as 1e400, and inner or trailing junk all give an empty optional.
TEST(NumberText, ParsesFloatsWithADot)
{
    const std::vector<std::pair<std::string, double>> good = {
        {"1.5", 1.5}, {" -2e3 ", -2000}, {"+.5", 0.5}, {"5.", 5}, {"0", 0}, {"1E-7", 1E-7}, {"11", 11},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToFloat(text), value) << text;
    for (const char* bad : {"", " ", ".", "-", "1,5", "1e", "1e+", "inf", "nan", "0x10", "1e400", "1 2", "1.5x", "++1"})
        EXPECT_FALSE(TryStrToFloat(bad).has_value()) << bad;
}

TEST(NumberText, IgnoresALocaleWithADecimalComma)
{
    // Runs under every such locale that is installed (often none on a build machine), then under "C".
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "C"}) {
        // setlocale returns null for a locale that is not installed, and that locale is skipped.
        if (!std::setlocale(LC_ALL, name))
            continue;
        // Tags any failure with the locale it ran under.
        SCOPED_TRACE(name);
        EXPECT_EQ(FloatToStr(1.5), "1.5");
        EXPECT_EQ(FormatFixed(1.25, 1), "1.3");
        EXPECT_EQ(TryStrToFloat("1.5"), 1.5);
        EXPECT_FALSE(TryStrToFloat("1,5").has_value());
    }
    // Leaves the process in the C locale for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// Hexadecimal is read after a 0x, 0X or $ prefix, with any sign placed before the $. Up to eight
// hex digits are taken as a 32-bit pattern, so $FFFFFFFF gives -1. Decimal text must fit in int
// exactly: 2147483648 is rejected while -2147483648 is accepted, and leading zeros are allowed.
TEST(NumberText, ParsesIntegersInDecimalAndHexadecimal)
{
    const std::vector<std::pair<std::string, int>> good = {
        {"12", 12},          {"-12", -12},          {"+7", 7},         {" 7 ", 7},
        {"0x1F", 31},        {"0XfF", 255},         {"$FF", 255},      {"-$10", -16},
        {"$FFFFFFFF", -1},   {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"007", 7},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(TryStrToInt(text), value) << text;
    // Rejected as well: a second sign, a sign after the prefix, a prefix without digits, nine hex
    // digits, inner blanks and words.
    for (const char* bad : {"", "abc", "1.5", "2147483648", "-2147483649", "0x", "$", "--1", "+-1", "0x-1",
                            "$100000000", "1 2", "true"})
        EXPECT_FALSE(TryStrToInt(bad).has_value()) << bad;
    // StrToIntDef returns its default when the text does not parse.
    EXPECT_EQ(StrToIntDef("x", 42), 42);
}
