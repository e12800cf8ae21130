/*
 * Tests the on-screen keyboard and symbol tables. Each keyboard button's caption must send the
 * expected key number, and no two buttons may share a cell in the grid. Each symbol caption must
 * convert from UTF-8 into a non-empty string in the code page.
 */
#include "tools/logic/screen_keys.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

TEST(ScreenKeys, EachKeyboardButtonPressesItsKeyInItsOwnPlace)
{
    // Caption and the Windows virtual-key number the button sends.
    const std::map<std::string, int> expected = {
        {"1", 97},       {"2", 98},     {"3", 99},     {"4", 100},    {"5", 101},     {"6", 102},
        {"7", 103},      {"8", 104},    {"9", 105},    {"0", 96},     {"＋", 107},    {".", 110},
        {"Enter", 13},   {"ESC", 27},   {"÷", 111},    {"×", 106},    {"－", 109},    {"<=", 8},
        {"Delete", 46},  {"↑", 38},     {"←", 37},     {"→", 39},     {"↓", 40},      {"Home", 36},
        {"End", 35},     {"PgDown", 34}, {"PgUp", 33},
    };
    std::map<std::string, int> got;
    std::set<std::pair<int, int>> taken;
    for (const screen_keys::KeyButton& k : screen_keys::KeyboardButtons()) {
        got[k.caption] = k.key;
        // A button covers width cells from its column in its row; inserting a cell that is already
        // taken fails and reports an overlap.
        for (int c = k.col; c < k.col + k.width; ++c)
            EXPECT_TRUE(taken.insert({k.row, c}).second) << k.caption << " overlaps another button";
    }
    // Comparing whole maps also catches a caption that is missing or one that is not expected.
    EXPECT_EQ(got, expected);
}

TEST(ScreenKeys, EverySymbolIsTypedInTheCodePage)
{
    int count = 0;
    for (auto row : screen_keys::SymbolRows()) {
        for (const screen_keys::SymbolButton& s : row) {
            ++count;
            const auto text = cp936::fromUtf8(s.caption);
            ASSERT_TRUE(text.has_value()) << s.caption;
            EXPECT_FALSE(text->empty()) << s.caption;
        }
    }
    // Only the total is checked, 55 being 17 + 16 + 12 + 10; the size of each row is not.
    EXPECT_EQ(count, 17 + 16 + 12 + 10);
}
