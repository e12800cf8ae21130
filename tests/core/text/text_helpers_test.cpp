/*
 * Checks string helpers that work in code page 936. GetDelimitedField picks the nth field of a
 * separated text, and CountSubStr counts matches that do not overlap. CollapseSpaces and
 * SameTextNoSpaces deal with blanks, IsLibCode recognises two-letter library codes, and
 * HasInvalidFileChar looks for characters not allowed in file names. The searching helpers walk
 * the text character by character. A separator or forbidden byte that is the trail byte of a
 * double-byte character is therefore never matched.
 */
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <gtest/gtest.h>

using cp936::gbk;

TEST(GetDelimitedField, ReturnsTheNthFieldOrTheWholeTextWithoutSeparator)
{
    struct Case {
        std::string text;
        int n;
        std::string separator;
        std::string field;
    };
    // An n below 1 acts as 1, and an n past the last field gives an empty text. A text without the
    // separator, or an empty separator, comes back whole whatever n is.
    const std::vector<Case> cases = {
        {"a,b,c", 1, ",", "a"}, {"a,b,c", 2, ",", "b"},  {"a,b,c", 3, ",", "c"},  {"a,b,c", 4, ",", ""},
        {"a,b,c", 0, ",", "a"}, {"a,b,c", -2, ",", "a"}, {"x", 1, ",", "x"},      {"x", 5, ",", "x"},
        {"a-b-c", 2, "-", "b"}, {"a,,c", 2, ",", ""},    {"a,", 2, ",", ""},      {"abc", 2, "", "abc"},
        {"1::2::3", 3, "::", "3"},
        {gbk("甲‖乙‖"), 2, gbk("‖"), gbk("乙")},
        {gbk("甲‖乙‖"), 3, gbk("‖"), ""},
    };
    for (const auto& c : cases) {
        // Converts the bytes to UTF-8 for the failure trace.
        SCOPED_TRACE(cp936::toUtf8Lossy(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(GetDelimitedField(c.text, c.n, c.separator), c.field);
    }
}

TEST(GetDelimitedField, MatchesSeparatorsOnlyAtCharacterStarts)
{
    // "啊" (B0 A1) followed by a character with lead byte AC: the bytes A1 AC of "‖" straddle the two.
    const std::string straddle = "\xB0\xA1\xAC\xA1";
    const std::string bar = gbk("‖");
    ASSERT_EQ(bar, "\xA1\xAC");
    // The bytes A1 AC inside straddle are skipped, so the whole of straddle is the first field.
    EXPECT_EQ(GetDelimitedField(straddle + bar + "x", 1, bar), straddle);
    EXPECT_EQ(GetDelimitedField(straddle + bar + "x", 2, bar), "x");
    EXPECT_EQ(CountSubStr(straddle + bar, bar), 1);
    EXPECT_EQ(GetDelimitedField("\x81|a|b", 2, "|"), "b") << "'|' as a trail byte is no separator";
}

// An empty text gives -1, even with an empty pattern, while an empty pattern in a non-empty text
// gives 0. "aaa" holds "aa" once because matches do not overlap.
TEST(CountSubStr, CountsFromTheLeftWithoutOverlap)
{
    EXPECT_EQ(CountSubStr("abab", "ab"), 2);
    EXPECT_EQ(CountSubStr("", "a"), -1);
    EXPECT_EQ(CountSubStr("", ""), -1);
    EXPECT_EQ(CountSubStr("abc", ""), 0);
    EXPECT_EQ(CountSubStr("aaa", "aa"), 1);
    EXPECT_EQ(CountSubStr("abc", "x"), 0);
}

TEST(CollapseSpaces, TrimsAndReducesRunsOfBlanks)
{
    // Tabs, CR, LF and blanks are trimmed at both ends, but inside only runs of blanks are
    // reduced.
    EXPECT_EQ(CollapseSpaces("  a   b  "), "a b");
    EXPECT_EQ(CollapseSpaces("\t\r a b\n"), "a b");
    EXPECT_EQ(CollapseSpaces("a\t\tb"), "a\t\tb") << "only blanks are reduced inside";
    EXPECT_EQ(CollapseSpaces("   "), "");
    EXPECT_EQ(CollapseSpaces(gbk(" 混凝土  C20 ")), gbk("混凝土 C20"));
    // These checks match comparing the collapsed texts without regard to ASCII case. "ab" and "a
    // b" differ because one inner blank is kept.
    EXPECT_TRUE(SameTextNoSpaces("Ab  c", " ab c"));
    EXPECT_FALSE(SameTextNoSpaces("ab", "a b"));
    EXPECT_FALSE(SameTextNoSpaces(gbk("ａ"), gbk("Ａ"))) << "full-width letters keep their case";
}

TEST(TextTests, LibraryCodesAndInvalidFileCharacters)
{
    // Library codes are the eight pairs listed, in any letter case. Any other length, a leading
    // blank or any other pair fails.
    for (const char* code : {"JZ", "YL", "ZS", "XS", "SZ", "YB", "AZ", "TJ", "tj", "Az"})
        EXPECT_TRUE(IsLibCode(code)) << code;
    for (const char* other : {"", "J", "JZZ", " JZ", "QD"})
        EXPECT_FALSE(IsLibCode(other)) << other;

    EXPECT_TRUE(HasInvalidFileChar("a/b"));
    for (const char c : std::string("\\/:*?<>|"))
        EXPECT_TRUE(HasInvalidFileChar(gbk("工程") + c)) << c;
    EXPECT_FALSE(HasInvalidFileChar(gbk("工程一")));
    EXPECT_FALSE(HasInvalidFileChar("\x81\x5C\x81\x7C")) << "'\\' and '|' as trail bytes are part of a character";
}
