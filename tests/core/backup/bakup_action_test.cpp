/*
 * Tests backup rotation through BakupFile. Copies go to a subfolder beside the project, under the
 * plain name first and then under numbered names up to the maximum. Content that is already copied
 * is not copied again, and once all names are taken the copy with the oldest write time is
 * overwritten. Further tests check that failures stay silent, that a temporary name that is
 * already taken, even by a link, is never written through, and that CopyFileThrough refuses
 * sources that are not regular files.
 */
#include "core/backup/bakup_action.h"
#include "core/backup/bak_names.h"
#include "core/backup/file_copy.h"
#include "core/backup/file_list.h"
#include "backup_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kActionT0 = 1'700'000'000;

// The project is 工程文件/工程甲.qx in a temporary folder, and its copies go to 工程文件/备份.
class Rotation : public ::testing::Test {
protected:
    std::string project() const { return dir / "工程文件/工程甲.qx"; }
    std::string copy(const std::string& ext) const { return dir / ("工程文件/备份/工程甲." + ext); }

    // Saves the project with new content at a later time, after the backup a save makes first.
    void save(const std::string& content, std::int64_t time)
    {
        // The backup runs before the new content is written, so each call copies the content the
        // previous save left.
        BakupFile(project(), "备份", "bak", 3);
        WriteFileAt(project(), content, time);
    }

    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        // The error_code overload makes a missing folder give an empty list instead of throwing.
        for (const auto& e : fs::directory_iterator(dir / "工程文件/备份", ec))
            names.push_back(e.path().filename().string());
        // Sorted because directory iteration order is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempFolder dir;
};

} // namespace

TEST_F(Rotation, FirstBackupMakesTheFolderAndTakesThePlainName)
{
    WriteFileAt(project(), "v1", kActionT0);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak"}));
    EXPECT_EQ(ReadFile(copy("bak")), "v1");
    EXPECT_EQ(fs::last_write_time(copy("bak")), fs::last_write_time(project())) << "a copy keeps the write time";

    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak"})) << "an identical copy exists";
}

TEST_F(Rotation, FourContentsFillTheNamesAndTheFifthOverwritesTheOldest)
{
    WriteFileAt(project(), "v1", kActionT0);
    save("v2", kActionT0 + 10);
    save("v3", kActionT0 + 20);
    save("v4", kActionT0 + 30);
    // Each save copied the content before it, so after this call, with MaxCount 3, bak to bak3
    // hold v1 to v4 with write times T0 to T0+30.
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak", "工程甲.bak1", "工程甲.bak2", "工程甲.bak3"}));
    EXPECT_EQ(ReadFile(copy("bak")), "v1");
    EXPECT_EQ(ReadFile(copy("bak3")), "v4");

    // All four names are taken, so v5 replaces the copy with the oldest write time, bak (v1 at
    // T0).
    WriteFileAt(project(), "v5", kActionT0 + 40);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(ReadFile(copy("bak")), "v5") << "the plain copy held the oldest content";
    EXPECT_EQ(backups().size(), 4u);

    // The oldest by write time, whatever its number.
    SetWriteTime(copy("bak2"), kActionT0 - 100);
    WriteFileAt(project(), "v6", kActionT0 + 50);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(ReadFile(copy("bak2")), "v6");
    EXPECT_EQ(ReadFile(copy("bak1")), "v2");
}

TEST_F(Rotation, TheFirstFreeNameWinsAfterACopyWasDeleted)
{
    WriteFileAt(project(), "v1", kActionT0);
    save("v2", kActionT0 + 10);
    save("v3", kActionT0 + 20);
    save("v4", kActionT0 + 30);
    BakupFile(project(), "备份", "bak", 3);
    // With the plain name free, v5 takes it instead of replacing the oldest copy, bak1 (v2).
    fs::remove(copy("bak"));
    WriteFileAt(project(), "v5", kActionT0 + 40);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(ReadFile(copy("bak")), "v5");
    EXPECT_EQ(ReadFile(copy("bak1")), "v2");
}

TEST_F(Rotation, AHandMadeCopyAboveTheRangeIsKeptButCountsAsIdentical)
{
    WriteFileAt(project(), "v1", kActionT0);
    save("v2", kActionT0 + 10);
    save("v3", kActionT0 + 20);
    save("v4", kActionT0 + 30);
    BakupFile(project(), "备份", "bak", 3);
    // bak7 lies above MaxCount, so although it is the oldest it is not overwritten, and v5
    // replaces bak (v1).
    WriteFileAt(copy("bak7"), "hand", kActionT0 - 1000); // the oldest of all
    WriteFileAt(project(), "v5", kActionT0 + 40);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(ReadFile(copy("bak7")), "hand");
    EXPECT_EQ(ReadFile(copy("bak")), "v5");

    // The project now equals bak7, and the identical-content check includes bak7, so no copy is
    // made.
    WriteFileAt(project(), "hand", kActionT0 + 50);
    const auto before = backups();
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(backups(), before);
    EXPECT_EQ(ReadFile(copy("bak1")), "v2") << "no copy was made";
}

TEST_F(Rotation, EmptyOrMissingFilesAreNotBackedUp)
{
    // No project file exists yet, so nothing is copied and the backup folder is not made.
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_FALSE(fs::exists(dir / "工程文件/备份"));
    WriteFileAt(project(), "", kActionT0);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_FALSE(fs::exists(dir / "工程文件/备份"));
    BakupFile("", "备份", "bak", 3);
    BakupFile(dir / "工程文件", "备份", "bak", 3); // a folder is no file
    EXPECT_FALSE(fs::exists(dir / "备份"));
}

TEST_F(Rotation, SaveAndAutoSaveCopiesRotateApart)
{
    WriteFileAt(project(), "v1", kActionT0);
    BakupFile(project(), "备份", "bak", 3);
    // The extension separates the two series: the ~qx copy takes its own plain name, not a number
    // after bak.
    BakupFile(project(), "备份", "~qx", 3);
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak", "工程甲.~qx"}));
    WriteFileAt(project(), "v2", kActionT0 + 10);
    BakupFile(project(), "备份", "~qx", 3);
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak", "工程甲.~qx", "工程甲.~qx1"}));
    EXPECT_EQ(ReadFile(copy("~qx1")), "v2");
}

TEST_F(Rotation, AFailingBackupIsSilentAndLeavesEverythingAsItWas)
{
    WriteFileAt(project(), "v1", kActionT0);
    // The backup folder's name is taken by a file: the folder cannot be made.
    WriteFileAt(dir / "工程文件/备份", "in the way", kActionT0);
    EXPECT_NO_THROW(BakupFile(project(), "备份", "bak", 3));
    EXPECT_EQ(ReadFile(dir / "工程文件/备份"), "in the way");
    fs::remove(dir / "工程文件/备份");

    // The plain copy's name is taken by a folder: the copy fails.
    fs::create_directories(copy("bak"));
    EXPECT_NO_THROW(BakupFile(project(), "备份", "bak", 3));
    EXPECT_TRUE(fs::is_directory(copy("bak")));
    // Only the folder in the way is listed, and the project is untouched.
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak"}));
    EXPECT_EQ(ReadFile(project()), "v1");
}

TEST_F(Rotation, AnUnreadableCopyStopsOnlyTheBackup)
{
    // With superuser rights, permissions set to none do not block reading, so the checksum would
    // not fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop the superuser from reading";
    WriteFileAt(project(), "v1", kActionT0);
    BakupFile(project(), "备份", "bak", 3);
    WriteFileAt(project(), "v2", kActionT0 + 10); // same size as the copy: its checksum is needed
    fs::permissions(copy("bak"), fs::perms::none);
    TBakFileList list;
    // IndexOfSame throws on the unreadable copy; BakupFile meets the same throw and ends without
    // copying, so the listing keeps the one copy.
    ASSERT_TRUE(list.Fill(dir / "工程文件/备份", "*", "", true, false, 1));
    EXPECT_THROW(list.IndexOfSame(project()), std::runtime_error);
    EXPECT_NO_THROW(BakupFile(project(), "备份", "bak", 3));
    EXPECT_EQ(backups(), (std::vector<std::string>{"工程甲.bak"}));
}

TEST(BakupAction, CandidateNamesAreThePlainOneAndMaxCountNumbered)
{
    // Number 0 gives the plain name, and 3 gives ~qx3.
    EXPECT_EQ(BakCandidateName("/p/甲.qx", "备份", "bak", 0), "/p/备份/甲.bak");
    EXPECT_EQ(BakCandidateName("/p/甲.qx", "备份", "~qx", 3), "/p/备份/甲.~qx3");
    TBaseFileBakupAction action("/p/甲.qx", 3, "bak", "备份");
    EXPECT_EQ(action.MaxCount, 3);
    EXPECT_EQ(action.SubDir, "备份");
}

TEST_F(Rotation, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough)
{
    WriteFileAt(project(), "v1", kActionT0);
    WriteFileAt(dir / "victim", "keep", kActionT0);
    fs::create_directories(dir / "工程文件/备份");
    // The temporary name is a hidden ".~" name beside the target, ending in ".tmp".
    const std::string temp = BakTempName(copy("bak"));
    EXPECT_EQ(fs::path(temp).filename(), ".~工程甲.bak.tmp");
    // The link points outside the backups; the backup must neither write through it nor leave it,
    // and the copy must end as a regular file.
    fs::create_symlink(dir / "victim", temp);
    BakupFile(project(), "备份", "bak", 3);
    EXPECT_EQ(ReadFile(dir / "victim"), "keep");
    EXPECT_EQ(ReadFile(copy("bak")), "v1");
    EXPECT_FALSE(fs::is_symlink(copy("bak")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the link is gone, the copy renamed";
}

TEST(FileCopy, ATemporaryNameThatIsTakenIsLeftAloneAndNothingIsCopied)
{
    TTempFolder dir;
    WriteFileAt(dir / "source", "new", kActionT0);
    WriteFileAt(dir / "target", "old", kActionT0);
    WriteFileAt(dir / "victim", "keep", kActionT0);
    // A link and a plain file at the temporary name each make CopyFileThrough return TempTaken and
    // leave the link's target, the file and the target untouched.
    fs::create_symlink(dir / "victim", dir / ".copy-1.tmp");
    WriteFileAt(dir / ".copy-2.tmp", "someone's", kActionT0);
    for (const char* temp : {".copy-1.tmp", ".copy-2.tmp"})
        EXPECT_EQ(CopyFileThrough(dir / "source", dir / temp, dir / "target", false), TCopyResult::TempTaken) << temp;
    EXPECT_EQ(ReadFile(dir / "victim"), "keep");
    EXPECT_EQ(ReadFile(dir / ".copy-2.tmp"), "someone's");
    EXPECT_EQ(ReadFile(dir / "target"), "old");

    // With a free temporary name, the copy replaces the target, keeps the source's write time and
    // leaves no temporary file behind.
    EXPECT_EQ(CopyFileThrough(dir / "source", dir / ".copy-3.tmp", dir / "target", true), TCopyResult::Copied);
    EXPECT_EQ(ReadFile(dir / "target"), "new");
    EXPECT_EQ(fs::last_write_time(dir / "target"), fs::last_write_time(dir / "source"));
    EXPECT_FALSE(fs::exists(dir / ".copy-3.tmp"));
}

TEST(FileCopy, ASourceThatIsNoRegularFileIsRefusedAtOnce)
{
    TTempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    // A FIFO, a folder and a missing path are each refused with Failed before any temporary file
    // or target is made.
    for (const char* source : {"fifo", "folder", "missing"})
        EXPECT_EQ(CopyFileThrough(dir / source, dir / ".t.tmp", dir / "target", false), TCopyResult::Failed) << source;
    EXPECT_FALSE(fs::exists(dir / ".t.tmp"));
    EXPECT_FALSE(fs::exists(dir / "target"));
}
