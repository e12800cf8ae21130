/*
 * Tests the program-folder file helpers, the version, time and name helpers, and date formatting.
 * ProgramFolderTest points AppPath at a fresh temporary folder in SetUp and resets the globals in
 * TearDown, so each fixture test starts from an empty folder. The tests written with plain TEST
 * need no folder.
 */
#include "ground/project_files.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "ground/date_time.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace projectfiles;

namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppPath(root.string());
    }
    void TearDown() override { ResetGlobals(); }
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the next line reads it.
    static void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing file leaves the stream failed, so read returns an empty string instead of
        // throwing.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing_support::TempFolder temp{"calcora-files"};
    // Members initialize in declaration order, so temp has made its folder before root copies its
    // path.
    fs::path root = temp.path;
};

} // namespace

TEST_F(ProgramFolderTest, ProjectPathsAndTheLedgerFileFoundWithoutCase)
{
    EXPECT_EQ(ProjectFile(cp936::gbk("甲"), ".~~qx"), AppPath + "工程文件/甲.~~qx");
    EXPECT_EQ(LedgerFile(), AppPath + "工程文件/gclist.bin");
    // The folder must exist before put can create a file inside it.
    ASSERT_TRUE(EnsureFolder(ProjectFolder()));
    put(ProjectFolder() + "GcList.bin", "x");
    // With no ledger file on disk, LedgerFile gives the lowercase name. Once a file whose name
    // differs only in case exists, it returns that file's actual name.
    EXPECT_EQ(LedgerFile(), AppPath + "工程文件/GcList.bin");
}

TEST_F(ProgramFolderTest, CopyIsAtomicAndNeverOntoItself)
{
    const std::string a = AppPath + "a.qx", b = AppPath + "b.qx";
    put(a, "alpha");
    EXPECT_TRUE(CopyFileOver(a, b));
    EXPECT_EQ(read(b), "alpha");
    // The same file spelled another way ("./a.qx") is still refused, and the source keeps its
    // bytes.
    EXPECT_FALSE(CopyFileOver(a, a));
    EXPECT_FALSE(CopyFileOver(a, AppPath + "./a.qx"));
    EXPECT_EQ(read(a), "alpha");
    // A missing source or a target in a missing folder fails, and the old target stays as it was.
    EXPECT_FALSE(CopyFileOver(AppPath + "missing", b));
    EXPECT_EQ(read(b), "alpha");
    EXPECT_FALSE(CopyFileOver(a, AppPath + "no-folder/b.qx"));
}

TEST_F(ProgramFolderTest, RenameNeverReplacesAnotherFile)
{
    const std::string a = AppPath + "a.qx", b = AppPath + "b.qx";
    put(a, "alpha");
    put(b, "beta");
    // An existing target makes the rename fail and leaves both files. A free name moves the file,
    // so the source no longer exists.
    EXPECT_FALSE(RenameFileNoReplace(a, b));
    EXPECT_EQ(read(b), "beta");
    EXPECT_TRUE(RenameFileNoReplace(a, AppPath + "c.qx"));
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(read(AppPath + "c.qx"), "alpha");
}

TEST_F(ProgramFolderTest, DeleteByMaskTakesMatchingFilesOfOneFolderOnly)
{
    fs::create_directories(root / "sub");
    put(AppPath + "x.~qx", "1");
    put(AppPath + "Y.~QX", "2");
    put(AppPath + "z.qx", "3");
    put(AppPath + "sub/w.~qx", "4");
    // Makes x.~qx read-only for its owner. The count of 2 can only be x.~qx and Y.~QX, so a
    // read-only file is deleted too.
    fs::permissions(AppPath + "x.~qx", fs::perms::owner_read);
    // The mask matches regardless of case, which takes Y.~QX. It does not descend into sub, so
    // sub/w.~qx stays, and z.qx does not match at all.
    EXPECT_EQ(DeleteFilesByMask(AppPath + "*.~qx"), 2);
    EXPECT_TRUE(FileExists(AppPath + "z.qx"));
    EXPECT_TRUE(FileExists(AppPath + "sub/w.~qx"));
}

TEST(ProjectFiles, VersionTextWriteTimeAndBaseName)
{
    // Version text always has four numeric parts. Missing parts become 0, a non-numeric part
    // becomes 0, parts past the fourth are dropped, and empty text gives 0.0.0.0.
    EXPECT_EQ(GetFileVersionText("1.2.3"), "1.2.3.0");
    EXPECT_EQ(GetFileVersionText("1.x.3.4.5"), "1.0.3.4");
    EXPECT_EQ(GetFileVersionText(""), "0.0.0.0");
    // A missing file gives a write time of 0, while a file that exists gives a positive value.
    EXPECT_EQ(GetFileWriteTime("/no/such/file"), 0.0);
    EXPECT_GT(GetFileWriteTime("/proc/self/exe"), 0.0);
    // Only the folders and the last extension are removed, so the dot inside 工程.一 stays.
    EXPECT_EQ(BaseNameCp936(cp936::gbk("a/b/工程.一.qx")), cp936::gbk("工程.一"));
    EXPECT_EQ(BaseNameCp936("noext"), "noext");
}

TEST(DateTime, SplitJoinAndFormats)
{
    // Join builds one time value from the date and time fields, and each format reads it back at
    // its own precision.
    const double t = datetime::Join({2024, 2, 29, 13, 5, 9});
    EXPECT_EQ(datetime::FormatMinutes(t), "2024-02-29 13:05");
    EXPECT_EQ(datetime::FormatDate(t), "2024-02-29");
    EXPECT_EQ(datetime::FormatSeconds(t), "2024-02-29 13:05:09");
    // Zero formats as 1899-12-30, and a value far out of range falls back to the same text.
    EXPECT_EQ(datetime::FormatDate(0), "1899-12-30");
    EXPECT_EQ(datetime::FormatDate(1e300), "1899-12-30");
}
