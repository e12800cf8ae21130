#include "core/text/cp936.h"
#include "core/text/wrap_text.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using cp936::gbk;
using Lines = std::vector<std::string>;

namespace {

struct WrapCase {
    std::string text;
    int width;
    bool textMode;
    Lines lines;
};

std::string join(const Lines& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line;
    return out;
}

} // namespace

TEST(WrapText, CutsLinesAsTheExamplesShow)
{
    const std::vector<WrapCase> cases = {
        {"1234567890", 4, true, {"1234", "5678", "90"}},
        {"", 4, true, {""}},
        {"", 4, false, {""}},
        {"1234", 4, true, {"1234"}},
        {"12+345678", 6, false, {"12+", "345678"}},
        {"12+345678", 6, true, {"12+345", "678"}},
        // A character whose lead byte is the Width-th byte moves whole to the next line.
        {gbk("ab混凝土"), 5, true, {gbk("ab混"), gbk("凝土")}},
        {gbk("ab混凝土"), 5, false, {gbk("ab混"), gbk("凝土")}},
        // A blank at the end of the chunk or just after it: Width bytes.
        {"ab cdefgh", 3, false, {"ab ", "cde", "fgh"}},
        {"abc defgh", 3, false, {"abc", " ", "def", "gh"}},
        {"abc defgh", 3, true, {"abc", " de", "fgh"}},
        // Expression mode breaks after a full-width operator or an ASCII operator, else at Width.
        {gbk("1＋23456"), 5, false, {gbk("1＋"), "23456"}},
        {"1[2]3456", 5, false, {"1[2]", "3456"}},
        {"abcdefgh", 3, false, {"abc", "def", "gh"}},
        // The byte after the chunk starts a double-byte character: Width bytes.
        {"abc" + gbk("混"), 3, false, {"abc", gbk("混")}},
        {gbk("混凝"), 2, true, {gbk("混"), gbk("凝")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cp936::toUtf8Lossy(c.text) + " width " + std::to_string(c.width));
        Lines lines{"stale"};
        ASSERT_TRUE(WrapText(c.text, c.width, &lines, c.textMode));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(WrapTextList(c.text, c.width, c.textMode), c.lines);
    }
}

TEST(WrapText, RefusesNarrowWidthsAndMissingListsWithoutTouchingAnything)
{
    Lines lines{"kept"};
    EXPECT_FALSE(WrapText(gbk("混凝土"), 1, &lines, true)) << "a width of 1 cannot hold a double-byte character";
    EXPECT_FALSE(WrapText("abc", 0, &lines, false));
    EXPECT_FALSE(WrapText("abc", -3, &lines, false));
    EXPECT_EQ(lines, Lines{"kept"});
    EXPECT_FALSE(WrapText("abc", 4, nullptr, true));
    EXPECT_TRUE(WrapTextList("abc", 1, true).empty());
}

TEST(WrapText, NeverSplitsACharacterAndJoinsBackToTheText)
{
    // Random code page 936 texts: ASCII letters, digits, blanks and operators mixed with double-byte characters
    // (full-width operators, and trail bytes that look like '[', ']', '|' or letters).
    std::mt19937 random(20240611);
    const std::string asciiPool = "abcXYZ0123456789 +-*/[]|.";
    const std::string wideOps = gbk("＋－×÷［］");
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::set<std::size_t> boundaries{0};
        const int length = pick(60);
        for (int k = 0; k < length; ++k) {
            const int kind = pick(4);
            if (kind == 0) {
                text += asciiPool[static_cast<std::size_t>(pick(static_cast<int>(asciiPool.size())))];
            } else if (kind == 1) {
                text += wideOps.substr(static_cast<std::size_t>(pick(6)) * 2, 2);
            } else {
                text += static_cast<char>(0x81 + pick(0xFE - 0x81 + 1));
                const int trail = kind == 2 ? 0x40 + pick(0x3F) : 0x80 + pick(0x7F);
                text += static_cast<char>(trail);
            }
            boundaries.insert(text.size());
        }
        const int width = 2 + pick(15);
        const bool textMode = pick(2) == 0;
        SCOPED_TRACE("round " + std::to_string(round));
        const Lines lines = WrapTextList(text, width, textMode);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(join(lines), text);
        std::size_t offset = 0;
        for (const auto& line : lines) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width));
            EXPECT_TRUE(!line.empty() || text.empty()) << "an empty line only for an empty text";
            offset += line.size();
            EXPECT_TRUE(boundaries.count(offset)) << "a line ends inside a double-byte character";
        }
    }
}
