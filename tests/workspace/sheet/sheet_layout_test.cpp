/*
 * Tests the sheet's layout helpers on their own, with no controller or grid. They cover font names
 * and sizes turned into row heights, the column width limit, the auto-save interval, and editor
 * offsets read from an ini file. The cases pin where each helper stops accepting input: it then
 * returns nothing or falls back to defaults.
 */
#include "sheet_support.h"

#include "workspace/sheet/sheet_layout.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"

#include <climits>
#include <fstream>

using cp936::gbk;
using sheet::GridFontChoice;

namespace {

// Points to pixels at 96 dpi, rounded to nearest: 12 pt is exactly 16 px, and 11 pt gives 1092 /
// 72 = 15.
int Height96(int size) { return (size * 96 + 36) / 72; }

// Named sizes come from a fixed table: "大" gives 35 and 28, where measuring 18 pt (24 px) would
// give 24 × 1.5 + 3 = 39. Numbers are measured: 72 pt is 96 px, so 96 × 1.5 + 3 = 147 and 147 ×
// 6/7 = 126.
TEST(GridFontSize, NamesAndNumbersGiveTheTableOrTheMeasuredHeights)
{
    struct Case {
        const char* name;
        GridFontChoice want;
    } cases[] = {
        {"", {9, 21, 18}},    {"默认", {9, 21, 18}}, {"大", {18, 35, 28}}, {"中", {11, 24, 21}},
        {"小", {8, 18, 15}},  {"12", {12, 27, 23}},  {"9", {9, 21, 18}},   {"72", {72, 147, 126}},
    };
    for (const Case& c : cases) {
        const auto got = sheet::GridFontFor(gbk(c.name), Height96);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->size, c.want.size) << c.name;
        EXPECT_EQ(got->jssRowHeight, c.want.jssRowHeight) << c.name;
        EXPECT_EQ(got->memoRowHeight, c.want.memoRowHeight) << c.name;
    }
    // A unit suffix, zero, a negative and 99999 all give nothing, while 72 is accepted.
    for (const char* other : {"特大", "12pt", "0", "-3", "99999"})
        EXPECT_FALSE(sheet::GridFontFor(gbk(other), Height96)) << other;
}

TEST(GridFontSize, HalvesRoundAwayFromZero)
{
    // 7 px x 1.5 = 10.5 -> 11, + 3 = 14; 14 x 6/7 = 12 exactly. 5 px: 7.5 -> 8, + 3 = 11; 11 x 6/7 = 9.43 -> 9.
    EXPECT_EQ(sheet::GridFontFor("1", [](int) { return -7; })->jssRowHeight, 14);
    const auto five = sheet::GridFontFor("1", [](int) { return 5; });
    EXPECT_EQ(five->jssRowHeight, 11);
    EXPECT_EQ(five->memoRowHeight, 9);
}

// 900 − 38 − 20 = 842 with the flag set, 180 less (662) without it, and a too-narrow window gives
// 0 rather than a negative width.
TEST(ColumnLimit, TreeHiddenGivesTheTreeWidthToo)
{
    EXPECT_EQ(sheet::ColumnWidthLimit(900, 38, true, 180), 842);
    EXPECT_EQ(sheet::ColumnWidthLimit(900, 38, false, 180), 662);
    EXPECT_EQ(sheet::ColumnWidthLimit(10, 38, true, 180), 0);
}

TEST(AutoSaveInterval, OnlyOneToHundredTwentyMinutesRun)
{
    EXPECT_FALSE(sheet::AutoSaveIntervalMs(0));
    EXPECT_EQ(sheet::AutoSaveIntervalMs(1), 60000);
    EXPECT_EQ(sheet::AutoSaveIntervalMs(120), 7200000);
    EXPECT_FALSE(sheet::AutoSaveIntervalMs(121));
    EXPECT_FALSE(sheet::AutoSaveIntervalMs(INT_MAX));
    EXPECT_FALSE(sheet::AutoSaveIntervalMs(-5));
}

// A temporary folder named by process id keeps runs apart. Without the file the offsets default to
// 1, 2, 3 and 3. A section overrides only the keys it names. Values of ±51 and INT_MAX fall back
// to defaults while −50 is kept.
TEST(EditorOffsets, FileSectionPerFontSizeWithDefaults)
{
    const auto dir = std::filesystem::temp_directory_path() / ("offsets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string app = dir.string() + "/";
    auto defaults = sheet::ReadEditorOffsets(app, 9);
    EXPECT_EQ(defaults.JTop, 1);
    EXPECT_EQ(defaults.MTop, 2);
    EXPECT_EQ(defaults.JLeft, 3);
    EXPECT_EQ(defaults.MLeft, 3);
    std::ofstream(dir / "调整.ini") << "[12]\nJTop=4\nMLeft=6\n";
    const auto twelve = sheet::ReadEditorOffsets(app, 12);
    EXPECT_EQ(twelve.JTop, 4);
    EXPECT_EQ(twelve.MTop, 2);
    EXPECT_EQ(twelve.JLeft, 3);
    EXPECT_EQ(twelve.MLeft, 6);
    EXPECT_EQ(sheet::ReadEditorOffsets(app, 9).JTop, 1); // no section for 9
    // Writing the file again replaces the earlier [12] section.
    std::ofstream(dir / "调整.ini") << "[12]\nJTop=51\nMTop=-51\nJLeft=2147483647\nMLeft=-50\n";
    const auto beyond = sheet::ReadEditorOffsets(app, 12);
    EXPECT_EQ(beyond.JTop, 1);
    EXPECT_EQ(beyond.MTop, 2);
    EXPECT_EQ(beyond.JLeft, 3);
    EXPECT_EQ(beyond.MLeft, -50);
    std::filesystem::remove_all(dir);
}

} // namespace
