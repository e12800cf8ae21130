/*
 * Checks the oneline cleaning of text typed or pasted into a single-line field. CleanEdited
 * compares the text before and after an edit to find what came in. In that part, runs of line
 * breaks and control characters are dropped under Breaks::Join, or become one blank each under
 * Breaks::Blank. What was already held is kept, and the caret moves back by the units removed. The
 * tests run it on code page 936 bytes, on UTF-16 units, and with a predicate that also drops units
 * a field does not admit.
 */
#include "core/text/cp936.h"
#include "core/text/one_line.h"

#include <gtest/gtest.h>

using oneline::Breaks;

namespace {

// One edit case, with the expected cleaned text and the caret position in it.
struct EditCase {
    const char* what;
    std::string before;
    std::string after;
    int caret; // in `after`, where the edit left it
    Breaks rule;
    std::string cleaned;
    int cleanedCaret;
};

} // namespace

TEST(OneLine, WhatCameInIsCleanedAndTheRestKept)
{
    // Two double-byte characters, four bytes in code page 936, so in the hz row the caret of 9
    // counts bytes: 4 + 1 + 4.
    const std::string hz = cp936::gbk("墙体");
    // Example: "2" becomes "2+4\n+5" with the caret at 6. The inserted "+4\n+5" loses its break
    // under Join, giving "2+4+5", and the caret moves back by one to 5. A break at the end of what
    // came in is dropped rather than turned into a blank, so pasting only "\r\n" between a and b
    // leaves "ab" with the caret at 1. A break already held in `before` stays.
    const std::vector<EditCase> cases = {
        {"expression: pieces joined", "2", "2+4\n+5", 6, Breaks::Join, "2+4+5", 5},
        {"expression: a spreadsheet cell's line ends", "2", "2+6\r\n+7\r\n", 9, Breaks::Join, "2+6+7", 5},
        {"expression: pasted in the middle", "2*3", "2+4\n*3", 4, Breaks::Join, "2+4*3", 3},
        {"expression: digits across a break join", "", "12\n34", 5, Breaks::Join, "1234", 4},
        {"name: one blank for each run", "nm", "nm\r\n\tx", 6, Breaks::Blank, "nm x", 4},
        {"name: the break at the end goes", "", "C20\r\n", 5, Breaks::Blank, "C20", 3},
        {"name: a tab at the start of what came in is a blank", "a", "\txa", 2, Breaks::Blank, " xa", 2},
        {"name: every control character and DEL", "", "a\x01\x1f\x7f" "b", 5, Breaks::Blank, "a b", 3},
        {"note: double-byte text kept whole", hz, hz + "\n" + hz, 9, Breaks::Blank, hz + " " + hz, 9},
        {"the caret reads which copy came in", "ab", "ab\nb", 3, Breaks::Blank, "abb", 2},
        {"a run inside what came in is one blank", "xy", "x1\n\n2y", 5, Breaks::Blank, "x1 2y", 4},
        {"a selection replaced by a text with breaks", "abc", "a1\n2c", 4, Breaks::Join, "a12c", 3},
        {"a line break already held stays", "a\nb", "a\nbc", 4, Breaks::Blank, "a\nbc", 4},
        {"a typed blank is not a break", "a", "a ", 2, Breaks::Join, "a ", 2},
        {"nothing came in: unchanged", "a\tb", "a\tb", 3, Breaks::Blank, "a\tb", 3},
        {"only breaks pasted: nothing", "ab", "a\r\nb", 3, Breaks::Blank, "ab", 1},
    };
    // The caret is passed by reference and updated in place, so each row works on its own copy.
    for (const EditCase& c : cases) {
        int caret = c.caret;
        const std::string out = oneline::CleanEdited<char>(c.before, c.after, c.rule, caret);
        EXPECT_EQ(out, c.cleaned) << c.what;
        EXPECT_EQ(caret, c.cleanedCaret) << c.what;
    }
}

// With char16_t, U+2028, U+2029 and the C1 control U+0085 count as breaks. Under Blank the
// separator, next-line control and tab inside become blanks and the separator at the end is
// dropped, giving "a b c d" with the caret at 7.
TEST(OneLine, Utf16UnitsCountTheSeparatorsAndC1Controls)
{
    // What an edit control holds: a paragraph separator from a rich text copy, a next-line control, a tab.
    const std::u16string after = u"a\u2029b\u0085c\td\u2028";
    // Before is empty and the caret is at the end, so the whole of `after` counts as what came in.
    int caret = static_cast<int>(after.size());
    EXPECT_EQ(oneline::CleanEdited<char16_t>(u"", after, Breaks::Blank, caret), u"a b c d");
    EXPECT_EQ(caret, 7);
    caret = static_cast<int>(after.size());
    // Join drops all four, leaving "abcd".
    EXPECT_EQ(oneline::CleanEdited<char16_t>(u"", after, Breaks::Join, caret), u"abcd");
    // A character beyond the basic plane is two units, neither of them a control.
    const std::u16string wide = u"\U00020000\n";
    // CleanInserted takes only the inserted text and the rule, with no before text or caret.
    EXPECT_EQ(oneline::CleanInserted<char16_t>(wide, Breaks::Blank), u"\U00020000");
}

// With an admits predicate, any unit that cp936::holdsUnit rejects is removed from what came in,
// just like a break.
TEST(OneLine, UnitsTheFieldDoesNotAdmitAreLeftOut)
{
    const auto admits = [](char16_t c) { return cp936::holdsUnit(c); };
    struct Case {
        const char* what;
        std::u16string before, after;
        int caret;
        std::u16string cleaned;
        int cleanedCaret;
    };
    // Example: "3+1" becomes "3+😀xกy1" with the caret at 7. The five units inserted (two
    // surrogates, x, ก, y) lose three, giving "3+xy1" with the caret at 4. Rejected units between
    // breaks join the break run and become one blank. A rejected U+FFFD already in `before` stays.
    const Case cases[] = {
        {"an emoji typed", u"i4", u"i4\U0001F600", 4, u"i4", 2},
        {"pasted in the middle: the rest kept", u"3+1", u"3+\U0001F600x\u0E01y1", 7, u"3+xy1", 4},
        {"a letter of another script before a break at the end", u"", u"ab\n\u0E01", 4, u"ab", 2},
        {"between breaks: one run", u"", u"a\n\U0001F600\nb", 6, u"a b", 3},
        {"a foreign character already held stays", u"\uFFFDa", u"\uFFFDab", 3, u"\uFFFDab", 3},
    };
    for (const Case& c : cases) {
        int caret = c.caret;
        EXPECT_EQ(oneline::CleanEdited<char16_t>(c.before, c.after, Breaks::Blank, caret, admits), c.cleaned) << c.what;
        EXPECT_EQ(caret, c.cleanedCaret) << c.what;
    }
}
