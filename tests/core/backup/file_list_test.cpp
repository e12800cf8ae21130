/*
 * Tests the file-time conversions and TFileList. The conversions turn Unix times into a day-count
 * date-time and into local calendar fields. The size readers take size and write time from regular
 * files only. TFileList fills from one or two masks down to a depth, sorts its entries, and looks
 * them up by name or by identical content. The time tests run under UtcClock, so local time equals
 * UTC.
 */
#include "core/backup/file_list.h"
#include "core/backup/file_times.h"
#include "core/text/cp936.h"
#include "backup_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

using cp936::gbk;

namespace {

// RelName is code page 936 text, turned into UTF-8 here so the expected names can be written as
// plain literals.
std::vector<std::string> relNames(const TFileList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(cp936::toUtf8Lossy(list.GetInfo(i)->RelName));
    return names;
}

class UtcClock : public ::testing::Test {
protected:
    // TZ is set to UTC and tzset is called, so local-time results match the expectations; TearDown
    // restores the old value, or unsets TZ if it was absent.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

constexpr std::int64_t kT0 = 1'709'618'828; // 2024-03-05 06:07:08 UTC

} // namespace

using FileTimes = UtcClock;

TEST_F(FileTimes, FileTimeBecomesLocalDateTimeWithMilliseconds)
{
    // Unix time 0 is day 25569 of the date-time's day count; the fraction of a day holds the time.
    EXPECT_DOUBLE_EQ(FileTimeToDateTime(FileTimeFromUnix(0, 0)), 25569.0);
    // 9'000'000 here becomes 9 milliseconds below.
    const TFileTime t = FileTimeFromUnix(kT0, 9'000'000);
    const TSystemTime st = FileTimeToLocalSystemTime(t);
    EXPECT_EQ(st.Year, 2024);
    EXPECT_EQ(st.Month, 3);
    EXPECT_EQ(st.Day, 5);
    EXPECT_EQ(st.DayOfWeek, 2);
    EXPECT_EQ(st.Hour, 6);
    EXPECT_EQ(st.Minute, 7);
    EXPECT_EQ(st.Second, 8);
    EXPECT_EQ(st.Milliseconds, 9);
    // kT0 / 86400 = 19787 whole days, so the day is 25569 + 19787 = 45356; the remaining 22028 s
    // plus 0.009 s is the fraction.
    EXPECT_NEAR(FileTimeToDateTime(t), 45356.0 + (6 * 3600 + 7 * 60 + 8.009) / 86400.0, 1e-9);
    EXPECT_NEAR(FileTimeToDateTime(FileTimeFromUnix(-86400, 0)), 25568.0, 1e-9) << "before 1970";
}

TEST_F(FileTimes, SizeAndTimeOfFilesNotFolders)
{
    TTempFolder dir;
    WriteFileAt(dir / "a.txt", "12345", kT0);
    std::int64_t size = 0;
    TFileTime time = 0;
    ASSERT_TRUE(GetFileSizeAndTime(dir / "a.txt", size, time));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(time, FileTimeFromUnix(kT0, 0));
    // A folder counts as no file: GetFileSizeAndTime fails and GetFileSize64 gives -1, as for a
    // missing path.
    EXPECT_FALSE(GetFileSizeAndTime(dir.Path(), size, time));
    EXPECT_FALSE(GetFileSizeAndTime(dir / "missing", size, time));
    EXPECT_EQ(GetFileSize64(dir / "a.txt"), 5);
    EXPECT_EQ(GetFileSize64(dir.Path()), -1);
    EXPECT_EQ(GetFileSize64(dir / "missing"), -1);
}

TEST(FileSizes, AreSixtyFourBit)
{
    TTempFolder dir;
    const std::string big = dir / "big.bak";
    { std::ofstream(big, std::ios::binary); }
    std::error_code ec;
    std::filesystem::resize_file(big, (std::int64_t{5} << 30) + 3, ec); // sparse: takes no space
    if (ec)
        GTEST_SKIP() << "the temporary folder cannot hold a 5 GiB sparse file";
    EXPECT_EQ(GetFileSize64(big), (std::int64_t{5} << 30) + 3);
    TFileList list;
    // The list's Size holds the full 64-bit value too.
    ASSERT_TRUE(list.Fill(dir.Path(), "*.bak*", "", false, false, 1));
    EXPECT_EQ(list.GetInfo(0)->Size, (std::int64_t{5} << 30) + 3);
}

TEST_F(FileTimes, FillListsNamesSizesAndTimes)
{
    TTempFolder dir;
    WriteFileAt(dir / "备份/工程.bak1", "abc", kT0);
    TFileList list;
    // Recursing into 备份 at depth 3 finds the file; BaseName drops the folder and the extension.
    ASSERT_TRUE(list.Fill(dir.Path(), "*.bak*", "", false, true, 3));
    ASSERT_EQ(list.Count(), 1);
    const TFileInfo& info = *list.GetInfo(0);
    EXPECT_EQ(info.RelName, gbk("备份/工程.bak1"));
    EXPECT_EQ(info.BaseName, gbk("工程"));
    EXPECT_EQ(info.FullName, dir.Path() + "/备份/工程.bak1");
    EXPECT_EQ(info.Size, 3);
    EXPECT_NEAR(info.WriteTime, FileTimeToDateTime(FileTimeFromUnix(kT0, 0)), 1e-9);
    EXPECT_EQ(list.Folder, dir.Path());
    // Indexes outside the list give nullptr.
    EXPECT_EQ(list.GetInfo(1), nullptr);
    EXPECT_EQ(list.GetInfo(-1), nullptr);
}

TEST(FileList, FillDepthCountsTheFolderItself)
{
    TTempFolder dir;
    WriteFileAt(dir / "a.bak", "1", kT0);
    WriteFileAt(dir / "b.txt", "1", kT0);
    WriteFileAt(dir / "s1/c.bak1", "1", kT0);
    WriteFileAt(dir / "s1/s2/d.BAK", "1", kT0);
    WriteFileAt(dir / "s1/s2/s3/e.bak", "1", kT0);
    struct Case {
        bool recurse;
        int depth;
        std::vector<std::string> names;
    };
    // Depth 1 lists only the folder itself, 2 adds s1 and 3 adds s2; 0 or less lists nothing and
    // makes Fill return false. Matching ignores case, since d.BAK matches *.bak*.
    const Case cases[] = {
        {true, 0, {}},
        {true, -1, {}},
        {true, 1, {"a.bak"}},
        {true, 2, {"a.bak", "s1/c.bak1"}},
        {true, 3, {"a.bak", "s1/c.bak1", "s1/s2/d.BAK"}},
        {false, 3, {"a.bak"}},
    };
    for (const Case& c : cases) {
        TFileList list;
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(list.Fill(dir.Path(), "*.bak*", "", false, c.recurse, c.depth), !c.names.empty());
        EXPECT_EQ(relNames(list), c.names);
    }
}

TEST(FileList, BothMasksAddTheirFilesAndAFileMatchingBothTwice)
{
    TTempFolder dir;
    WriteFileAt(dir / "p.bak", "1", kT0);
    WriteFileAt(dir / "p.~qx", "1", kT0);
    WriteFileAt(dir / "p.qx", "1", kT0);
    TFileList list;
    // A trailing "/" on the folder gives the same names.
    ASSERT_TRUE(list.Fill(dir.Path() + "/", "*.bak*", "*.~qx*", false, false, 1));
    EXPECT_EQ(relNames(list), (std::vector<std::string>{"p.bak", "p.~qx"}));
    // The first mask's files come first, then the second's, so p.bak, which matches both, appears
    // twice.
    ASSERT_TRUE(list.Fill(dir.Path(), "p.*", "*.bak", false, false, 1));
    EXPECT_EQ(relNames(list), (std::vector<std::string>{"p.bak", "p.qx", "p.~qx", "p.bak"}));
    // Two empty masks, or a missing folder, make Fill return false, and the list is left empty.
    EXPECT_FALSE(list.Fill(dir.Path(), "", "", false, false, 1));
    EXPECT_FALSE(list.Fill(dir / "missing", "*", "", false, false, 1));
    EXPECT_EQ(list.Count(), 0);
}

TEST(FileList, SortedByNameWithoutMarksThenNewestFirst)
{
    TTempFolder dir;
    WriteFileAt(dir / "备份/乙.bak", "1", kT0 + 10);
    WriteFileAt(dir / "备份/甲.bak", "1", kT0 + 1);
    WriteFileAt(dir / "备份/甲.bak1", "1", kT0 + 3);
    WriteFileAt(dir / "甲【备份文件2】.bak", "1", kT0 + 2);
    WriteFileAt(dir / "Z.bak", "1", kT0);
    TFileList list;
    // Names compare without folder, extension and marks, byte by byte with case, so Z (5A) comes
    // first; the three 甲 files then run newest first: bak1 (+3), the marked one (+2), bak (+1).
    ASSERT_TRUE(list.Fill(dir.Path(), "*.bak*", "", true, true, 3));
    // 甲 (BC D7) sorts before 乙 (D2 D2); ASCII first.
    EXPECT_EQ(relNames(list), (std::vector<std::string>{"Z.bak", "备份/甲.bak1", "甲【备份文件2】.bak", "备份/甲.bak",
                                                        "备份/乙.bak"}));
    // SortBy only reorders the entries; the count is unchanged.
    list.SortBy(2);
    EXPECT_EQ(list.Count(), 5);
}

TEST(FileList, IndexOfNameIgnoresCaseWithinTheLimit)
{
    TFileList list;
    for (const char* name : {"/d/a.bak", "/d/b.bak", "/d/c.bak"}) {
        TFileInfo info;
        info.FullName = name;
        list.Add(info);
    }
    // A limit of 0 searches the whole list; otherwise only indexes below the limit are searched,
    // so c at index 2 needs a limit of 3 or more.
    EXPECT_EQ(list.IndexOfName("/d/B.BAK", 0), 1);
    EXPECT_EQ(list.IndexOfName("/d/c.bak", 2), -1);
    EXPECT_EQ(list.IndexOfName("/d/c.bak", 3), 2);
    EXPECT_EQ(list.IndexOfName("/d/c.bak", 9), 2);
    EXPECT_EQ(list.IndexOfName("/d/x.bak", 0), -1);
    // Delete shifts later entries down, so b moves to index 0.
    list.Delete(0);
    EXPECT_EQ(list.IndexOfName("/d/b.bak", 0), 0);
}

TEST(FileList, IndexOfSameNeedsEqualSizeAndChecksum)
{
    TTempFolder dir;
    WriteFileAt(dir / "src", "hello", kT0);
    WriteFileAt(dir / "l/1", "hell", kT0);  // other size
    WriteFileAt(dir / "l/2", "jello", kT0); // same size, other content
    WriteFileAt(dir / "l/3", "hello", kT0);
    WriteFileAt(dir / "l/4", "hello", kT0);
    TFileList list;
    ASSERT_TRUE(list.Fill(dir / "l", "*", "", false, false, 1));
    // Index 0 has another size and index 1 another checksum; index 2 is the first full match,
    // although index 3 matches too.
    EXPECT_EQ(list.IndexOfSame(dir / "src"), 2);
    WriteFileAt(dir / "src", "other", kT0);
    EXPECT_EQ(list.IndexOfSame(dir / "src"), -1);
}
