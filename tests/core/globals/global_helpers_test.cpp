/*
 * Tests helpers around the program's globals. These are the centimetre and pixel conversions, and
 * the characters-per-line value derived from CalcColWidth. They also cover the clipboard and
 * keystroke hooks, which do nothing until InstallPlatformHooks gives them callbacks, and
 * ListFileNames, which fills a list with names from one folder. The test that changes globals
 * resets them before and after, so other tests see the defaults.
 */
#include "core/globals/file_names.h"
#include "core/globals/global_var.h"
#include "core/globals/platform_hooks.h"
#include "core/globals/screen_units.h"
#include "core/text/cp936.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(ScreenUnits, ConvertsCentimetresWithTiesToEven)
{
    EXPECT_EQ(CmToPixels(2.54, 96), 96);
    // 1.2 / 2.54 * 96 is about 45.35 pixels, which rounds to 45.
    EXPECT_EQ(CmToPixels(1.2, 96), 45);
    EXPECT_EQ(CmToPixels(11.0, 96), 416);
    // 1.27 cm is exactly half an inch.
    EXPECT_EQ(CmToPixels(1.27, 1), 0);
    EXPECT_EQ(CmToPixels(1.27, 3), 2);
    EXPECT_EQ(CmToPixels(1.27, 5), 2);
    EXPECT_EQ(CmToPixels(1.27, 7), 4);
    EXPECT_EQ(CmToPixels(-1.27, 3), -2);
    // A result beyond int range clamps to INT_MAX. A zero DPI gives 0 in both directions rather
    // than dividing by zero.
    EXPECT_EQ(CmToPixels(1E300, 96), INT_MAX);
    EXPECT_EQ(CmToPixels(1.0, 0), 0);
    EXPECT_DOUBLE_EQ(PixelsToCm(96, 96), 2.54);
    EXPECT_NEAR(PixelsToCm(416, 96), 11.0, 0.01);
    EXPECT_EQ(PixelsToCm(96, 0), 0);
}

TEST(CalcCharsPerLine, DividesTheExpressionColumnByTheWidthOfA)
{
    // Resetting at both ends keeps the CalcColWidth set here from leaking into other tests.
    ResetGlobals();
    CalcColWidth = 416;
    CalcCharsPerLine(7);
    EXPECT_EQ(CharsPerLine, 57);
    CalcCharsPerLine(0);
    EXPECT_EQ(CharsPerLine, 57) << "no measured width: nothing changes";
    ResetGlobals();
}

TEST(PlatformHooks, DoNothingUntilInstalled)
{
    // Before any install these calls must return without effect.
    CopyTextToClipboard("x");
    SimulateKeyStroke(vk::Back, {}, false);

    std::string copied;
    std::vector<int> keys;
    InstallPlatformHooks({[&](const std::string& text) { copied = text; },
                          [&](TVirtualKey key, TShiftState shift, bool extended) {
                              keys.push_back(key + (shift.Ctrl ? 1000 : 0) + (extended ? 10000 : 0));
                          }});
    CopyTextToClipboard("0.333333333333333");
    SimulateKeyStroke(vk::Numpad0, {.Ctrl = true}, true);
    EXPECT_EQ(copied, "0.333333333333333");
    // key + 1000 for Ctrl + 10000 for extended = 11096, so the key code seen is 96 with both flags
    // set.
    EXPECT_EQ(keys, (std::vector<int>{11096}));
    // Installing an empty hook set makes both calls do nothing again.
    InstallPlatformHooks({});
    CopyTextToClipboard("later");
    EXPECT_EQ(copied, "0.333333333333333");
}

TEST(ListFileNames, ListsMatchingNamesWithoutFolderOrExtension)
{
    const testing_support::TempFolder temp("calcora-list");
    const fs::path folder = temp.path;
    for (const char* name : {"b.Dek", "A.dek", "c.txt", "定额.DEK", "\xF0\x9F\x98\x80.dek", ".dek", "x.dek.bak"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "sub.dek");
    fs::create_directory(folder / "deeper");
    std::ofstream(folder / "deeper" / "inner.dek") << "x";

    // The list starts non-empty, which shows that ListFileNames replaces its contents instead of
    // appending.
    Strings names{"stale"};
    EXPECT_TRUE(ListFileNames(folder.string() + "/", ".Dek", &names));
    EXPECT_EQ(names, (Strings{"", "A", "b", "sub", cp936::gbk("定额")}))
        << "case-blind, folders too, not below; names outside code page 936 left out";

    EXPECT_TRUE(ListFileNames(folder.string() + "/s", ".DEK", &names));
    EXPECT_EQ(names, (Strings{"sub"})) << "what follows the last '/' begins the names";

    // When nothing matches, the call returns false and leaves the list empty.
    EXPECT_FALSE(ListFileNames(folder.string() + "/", ".lst", &names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(ListFileNames(folder.string() + "/missing/", ".dek", &names));
    // A null list pointer returns false even though matching files exist.
    EXPECT_FALSE(ListFileNames(folder.string() + "/", ".dek", nullptr));
}
