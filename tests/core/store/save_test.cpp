// Saving: atomic replacement of the target, temporary files, read-only targets, the progress window.

#include "store_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace storetest;

namespace {

// Registers the test classes before each test and clears any injected write fault afterwards, so a
// test that fails early cannot pass its fault on to the next test.
class StoreSave : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    void TearDown() override { TFileStream::SetWriteFault({}); }

    // The caller owns the returned list. It holds `parts` parts of 50 items each, every part with
    // a totals row, so the part count sets how much is written.
    static tzqlist* project(int parts)
    {
        auto* list = new tzqlist();
        for (int i = 0; i < parts; ++i)
            list->AddOb(MakePart("part" + std::to_string(i), 50, true));
        return list;
    }
};

// True when the folder holds exactly one entry with this name; used to show that a save left no
// temporary file beside the target.
bool onlyFile(const TempFolder& folder, const std::string& name)
{
    const auto names = folder.Names();
    return names.size() == 1 && names[0] == name;
}

} // namespace

TEST_F(StoreSave, FailingWriteLeavesTheOldFileByteIdentical)
{
    TempFolder folder;
    const std::string target = folder.File("p.qx");
    std::unique_ptr<tzqlist> old(project(1));
    ASSERT_TRUE(old->SaveToFile(target, 0, false));
    const std::string before = ReadFile(target);

    std::unique_ptr<tzqlist> bigger(project(40));
    // The fault callback returns true for every write size, so no write of the 40-part save
    // succeeds.
    TFileStream::SetWriteFault([](std::size_t) { return true; });
    const TSaveResult failed = bigger->SaveToFile(target, 0, false);
    EXPECT_FALSE(failed.Saved);
    EXPECT_EQ(failed.Kind, TStoreErrorKind::WriteFailed);
    EXPECT_EQ(failed.Reason, "写入失败：磁盘空间不足");
    // Comparing bytes with the earlier snapshot shows that the failed save did not touch the
    // target.
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(onlyFile(folder, "p.qx")) << "no temporary file remains";
    // Clearing the fault and saving again shows that the failed attempt left nothing that blocks a
    // later save or leaves extra files.
    TFileStream::SetWriteFault({});
    ASSERT_TRUE(bigger->SaveToFile(target, 0, false));
    tzqlist loaded;
    ASSERT_TRUE(loaded.LoadFromFile(target, false));
    EXPECT_EQ(loaded.Count(), 40);
    EXPECT_TRUE(onlyFile(folder, "p.qx"));
}

TEST_F(StoreSave, UnwritableListLeavesTheTargetAlone)
{
    TempFolder folder;
    const std::string target = folder.File("p.qx");
    std::unique_ptr<tzqlist> list(project(1));
    ASSERT_TRUE(list->SaveToFile(target, 0, false));
    const std::string before = ReadFile(target);
    // NewOb adds a plain TZqOb, and RegisterTestClasses does not register that class.
    list->NewOb(); // a plain TZqOb is not registered: its list cannot be written
    const TSaveResult failed = list->SaveToFile(target, 0, false);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Kind, TStoreErrorKind::WriteFailed) << failed.Reason;
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(onlyFile(folder, "p.qx"));
}

TEST_F(StoreSave, ReadOnlyTargetGivesFalseAndStaysUnchanged)
{
    TempFolder folder;
    const std::string target = folder.File("p.qx");
    std::unique_ptr<tzqlist> list(project(1));
    ASSERT_TRUE(list->SaveToFile(target, 0, false));
    const std::string before = ReadFile(target);
    ::chmod(target.c_str(), 0444);
    list->AddOb(MakePart("more", 1, false));
    const TSaveResult failed = list->SaveToFile(target, 0, false);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Reason, "文件是只读的");
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(onlyFile(folder, "p.qx"));
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(StoreSave, ReplacingKeepsTheTargetsPermissions)
{
    TempFolder folder;
    const std::string target = folder.File("p.qx");
    std::unique_ptr<tzqlist> list(project(1));
    ASSERT_TRUE(list->SaveToFile(target, 0, false));
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(list->SaveToFile(target, 0, false));
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(StoreSave, AMissingFolderGivesAFileErrorThatSaysSo)
{
    TempFolder folder;
    tzqlist list;
    const TSaveResult failed = list.SaveToFile(folder.File("no/such/folder/p.qx"), 0, false);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Kind, TStoreErrorKind::FileError);
    EXPECT_EQ(failed.Reason, "文件夹不存在");
}

TEST_F(StoreSave, ProgressWindowFollowsTheSave)
{
    RecordingProgressPort port;
    TempFolder folder;
    std::unique_ptr<tzqlist> list(project(2));
    // The attribute object is written as well, and it adds one step.
    list->AttOb = std::make_unique<TAppAttob>();
    ASSERT_TRUE(list->SaveToFile(folder.File("p.qx"), 0, true));
    EXPECT_EQ(port.Log.Labels, (std::vector<std::string>{"正在保存数据：请稍候...", "正在压缩文件：请稍候...",
                                                         "正在关闭文件：请稍候..."}));
    // The maximum is 104: two parts plus 2 × (50 items + 1 totals row). The expected step count is
    // 105, one more, because the attribute object also steps.
    EXPECT_EQ(port.Log.Maximums, std::vector<int>{104});
    EXPECT_EQ(port.Log.Steps, 1 + 2 + 2 * (50 + 1)) << "every object written, the attribute object included";
    // Shown equal to 1 and Open back at 0 mean the one display was shown once and destroyed before
    // SaveToFile returned.
    EXPECT_EQ(port.Log.Shown, 1);
    EXPECT_EQ(port.Log.Open, 0);
}

TEST_F(StoreSave, TemporaryNamesAreNewFilesFromThePrefix)
{
    TempFolder folder;
    // Each call must create a new, empty regular file whose name starts with the first three
    // characters of the prefix; two calls must give different names.
    const std::string a = MakeTempFileName(folder.Path(), "~Zqxyz");
    const std::string b = MakeTempFileName(folder.Path(), "~Zqxyz");
    EXPECT_NE(a, b);
    for (const std::string& name : {a, b}) {
        EXPECT_EQ(std::filesystem::path(name).filename().string().substr(0, 3), "~Zq");
        EXPECT_TRUE(std::filesystem::is_regular_file(name));
        EXPECT_EQ(std::filesystem::file_size(name), 0u);
    }
}
