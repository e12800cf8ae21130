/*
 * Tests the splitting of constant-character entries, the loading of a sectioned ini file into tabs
 * and their entries, and the layout and captions of palette buttons. The file tests point the
 * global AppPath at a temporary folder in SetUp and restore it in TearDown, so a store built from
 * kConstCharFile reads or creates ConstChar.ini there. The layout tests pass a fixed text-width
 * function, so each expected button rectangle can be worked out by hand.
 */
#include "tools/logic/const_char.h"
#include "tools/logic/palette_layout.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using cp936::gbk;

namespace {

using Entries = std::vector<std::string>;

// Each case pairs an input with its expected entries: empty pieces between commas are dropped, a
// comma inside single or double quotes stays in its entry, and line breaks before an entry are
// removed.
TEST(SplitConstChars, SkipsEmptyEntriesKeepsQuotedCommasDropsLeadingLineBreaks)
{
    const struct {
        std::string value;
        Entries entries;
    } cases[] = {
        {"a,,b", {"a", "b"}},
        {"a,\"b,c\",d", {"a", "\"b,c\"", "d"}},
        {"'x,y',z", {"'x,y'", "z"}},
        {"\r\nm,\nn", {"m", "n"}},
        {"a, ,b", {"a", " ", "b"}}, // kept here; the layout gives a blank entry no button
        {"", {}},
        {",,", {}},
        {"a,\"open,b", {"a", "\"open,b"}}, // an unclosed quote runs to the end
        {gbk("①,②,③"), {gbk("①"), gbk("②"), gbk("③")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitConstChars(c.value), c.entries) << c.value;
}

// The expected entries hold whole double-byte characters, so a split made between a lead byte and
// its trail byte would fail this test.
TEST(SplitConstChars, NeverSplitsInsideADoubleByteCharacter)
{
    // The full-width comma is a character of its own, no separator.
    const std::string fullWidthComma = gbk("，");
    EXPECT_EQ(SplitConstChars(fullWidthComma + "," + gbk("×")), (Entries{fullWidthComma, gbk("×")}));
}

class ConstCharFile : public ::testing::Test {
protected:
    // The global path is saved before SetAppPath redirects it, and TearDown puts the saved value
    // back so later tests see the original folder.
    void SetUp() override
    {
        savedAppPath_ = AppPath;
        SetAppPath(folder_.path);
    }
    void TearDown() override { AppPath = savedAppPath_; }

    std::string inProgramFolder() const { return folder_.path + "/ConstChar.ini"; }
    // Binary mode keeps the \r\n line ends written by the tests unchanged on every platform.
    void write(const std::string& text) const { std::ofstream(inProgramFolder(), std::ios::binary) << text; }

    testing_support::TempFolder folder_{"calcora-constchar"};
    std::string savedAppPath_;
};

TEST_F(ConstCharFile, MissingFileIsCreatedEmptyInTheProgramFolder)
{
    // With no file in the program folder, construction creates an empty one, and lookups on it
    // give no sections and no entries.
    TConstChar store(kConstCharFile);
    EXPECT_EQ(store.FileName(), inProgramFolder());
    EXPECT_TRUE(std::filesystem::exists(inProgramFolder()));
    EXPECT_EQ(std::filesystem::file_size(inProgramFolder()), 0u);
    EXPECT_TRUE(store.GetSections().empty());
    EXPECT_TRUE(store.GetChars("any").empty());
}

TEST_F(ConstCharFile, SectionsAreTabsAndCharIsTheirEntries)
{
    // Section names are trimmed, so "[ 空 ]" is listed without its spaces and a lookup with spaces
    // around 数学 still finds that section; a section without a Char key yields no entries.
    write(gbk("[数学]\r\nChar=±,×,÷\r\n[ 空 ]\r\nOther=1\r\n[单位]\r\nChar=m,,m2, ,&\r\n"));
    TConstChar store(kConstCharFile);
    EXPECT_EQ(store.GetSections(), (Entries{gbk("数学"), gbk("空"), gbk("单位")}));
    EXPECT_EQ(store.GetChars(gbk(" 数学 ")), (Entries{gbk("±"), gbk("×"), gbk("÷")}));
    EXPECT_TRUE(store.GetChars(gbk("空")).empty());
    EXPECT_EQ(store.GetChars(gbk("单位")), (Entries{"m", "m2", " ", "&"}));
    // EmptyChars holds one empty string rather than being an empty list.
    EXPECT_EQ(store.EmptyChars(), Entries{""});
}

TEST_F(ConstCharFile, AnyOtherNameIsTakenAsItIs)
{
    const std::string other = folder_.path + "/mine.ini";
    // A name other than kConstCharFile is opened where it points, and no ConstChar.ini is created
    // in the program folder.
    std::ofstream(other) << "[t]\nChar=q\n";
    TConstChar store(other);
    EXPECT_EQ(store.GetChars("t"), Entries{"q"});
    EXPECT_FALSE(std::filesystem::exists(inProgramFolder()));
}

int FixedWidth(const std::string&) { return 10; } // 10 + 18 padding: 28 px buttons

TEST(LayoutPalette, WrapsBeforeTheRightEdgeInRowsOf20Pixels)
{
    const Entries six(6, "x");
    const std::vector<PaletteButton> expected = {
        {0, 2, 2, 28, 20}, {1, 30, 2, 28, 20}, {2, 58, 2, 28, 20},
        {3, 2, 22, 28, 20}, {4, 30, 22, 28, 20}, {5, 58, 22, 28, 20},
    };
    // Trace at panel 100: the usable width is 98 and buttons start at x=2, y=2, each 28 wide,
    // giving x = 2, 30, 58; a fourth at 86 would end at 114, past 98, so it wraps to the next row
    // at y=22.
    EXPECT_EQ(LayoutPalette(six, 100, FixedWidth), expected);
    // Exactly reaching the usable width (panel - 2) still fits.
    EXPECT_EQ(LayoutPalette(Entries(4, "x"), 116, FixedWidth).back(), (PaletteButton{3, 86, 2, 28, 20}));
}

TEST(LayoutPalette, BlankEntriesGiveNoButtonAndAWideButtonLeavesNoEmptyRow)
{
    const Entries entries = {" ", "a", "\t", "b"};
    const auto buttons = LayoutPalette(entries, 100, FixedWidth);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].entry, 1u);
    EXPECT_EQ(buttons[1].entry, 3u);

    const auto wide = LayoutPalette({"w", "x"}, 100, [](const std::string& t) { return t == "w" ? 200 : 10; });
    // A button wider than the panel still takes the first row at x=2 instead of wrapping and
    // leaving row 0 empty; its width is 200 + 18 = 218, and the next button wraps to y=22.
    EXPECT_EQ(wide[0], (PaletteButton{0, 2, 2, 218, 20}));
    EXPECT_EQ(wide[1], (PaletteButton{1, 2, 22, 28, 20}));
}

TEST(PaletteCaption, DoublesAmpersandsButNotInsideDoubleByteCharacters)
{
    // Each ASCII & is doubled, so one becomes two and two become four, while the bytes of a
    // double-byte character pass through unchanged.
    EXPECT_EQ(PaletteCaption("a&b&&"), "a&&b&&&&");
    EXPECT_EQ(PaletteCaption(gbk("×")), gbk("×"));
    EXPECT_EQ(PaletteStartText(), gbk("禾岚"));
}

} // namespace
