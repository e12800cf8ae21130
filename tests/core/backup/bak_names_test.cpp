/*
 * Tests the backup-name helpers: StripBakMarks removing 【备份文件N】 markers, GetBakDir building the
 * backup folder beside a file, and CompareBakFiles ordering backups by name without marks and then
 * by time.
 */
#include "core/backup/bak_names.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

using cp936::gbk;

TEST(BakNames, StripBakMarksRemovesTheFirstMarkerOfEachDigitOneToThree)
{
    struct Case {
        const char* name;
        const char* stripped;
    };
    // Only digits 1 to 3 count, and each digit's marker is stripped once: in the third case the
    // second 【备份文件1】 stays, while in the fourth all three go.
    const Case cases[] = {
        {"工程【备份文件2】", "工程"},
        {"工程【备份文件4】", "工程【备份文件4】"},
        {"【备份文件1】甲【备份文件1】", "甲【备份文件1】"},
        {"a【备份文件3】b【备份文件1】c【备份文件2】", "abc"},
        {"工程【备份文件】", "工程【备份文件】"},
        {"工程", "工程"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripBakMarks(gbk(c.name)), gbk(c.stripped)) << c.name;
}

TEST(BakNames, MarkerIsFoundOnlyOnCharacterBoundaries)
{
    // The lead byte B0 followed by A1 is one character; the marker's own A1 BE must not start inside it.
    const std::string marker = gbk("【备份文件1】");
    // B0 followed by the marker's first byte A1 forms one character, so the marker does not start
    // on a boundary and nothing is stripped; with B0 A1 complete before it, the marker stands
    // alone and is removed.
    const std::string glued = "\xB0" + marker;
    EXPECT_EQ(StripBakMarks(glued), glued);
    EXPECT_EQ(StripBakMarks("\xB0\xA1" + marker), "\xB0\xA1");
}

TEST(BakNames, GetBakDirIsBesideTheFile)
{
    EXPECT_EQ(GetBakDir("/p/工程文件/甲.qx", "备份"), "/p/工程文件/备份/");
    EXPECT_EQ(GetBakDir("甲.qx", "备份"), "备份/");
}

TEST(BakNames, BackupsSortByNameWithoutMarksThenNewestFirst)
{
    auto info = [](const char* base, double time) {
        TFileInfo i;
        i.BaseName = gbk(base);
        i.WriteTime = time;
        return i;
    };
    EXPECT_EQ(CompareBakFiles(info("a", 1), info("b", 9)), -1);
    EXPECT_EQ(CompareBakFiles(info("b", 1), info("a", 9)), 1);
    EXPECT_EQ(CompareBakFiles(info("B", 1), info("a", 1)), -1) << "bytes, with case";
    EXPECT_EQ(CompareBakFiles(info("甲【备份文件1】", 5), info("甲", 2)), -1) << "the newer first";
    EXPECT_EQ(CompareBakFiles(info("甲", 2), info("甲【备份文件1】", 5)), 1);
    EXPECT_EQ(CompareBakFiles(info("甲", 2), info("甲", 2)), 0);
    EXPECT_EQ(CompareBakFiles(info("z", 0), info("啊", 0)), -1) << "bytes above 0x7F sort after ASCII";
}
