// Library groups and library files in the program's library folder: which names may become files, files found
// without case, group files read and written in code page 936 with CR LF, bad lines skipped.
#include "libraries/logic/dek_groups.h"

#include "core/text/cp936.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

using cp936::gbk;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Creates the library folder under the program root and keeps its path. The path ends with a
// separator, so a file name is appended directly.
class DekGroups : public testing_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        std::filesystem::create_directories(root / "定额库");
        folder = dekgroups::LibraryFolder();
    }
    std::string folder;
};

TEST(DekGroupNames, OnlyNamesThatStayInTheFolderAreValid)
{
    // A name is valid only if it is non-blank text in code page 936 that can be used as a file
    // name inside the folder. Any .., slash, backslash, colon or tab rules it out.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {gbk("土建2002定额库"), true},
        {gbk("定额库 "), true},
        {"a.b", true},
        {"..\\x", false},
        {"..", false},
        {"a..b", false},
        {"x/y", false},
        {"c:d", false},
        {"   ", false},
        {"", false},
        {std::string("a\tb"), false},
        {std::string("\xB1", 1), false}, // a lead byte without its trail: no code page 936 text
        {gbk("盤") , true},               // its trail byte is "P", no separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(dekgroups::IsValidLibraryName(c.name), c.valid) << cp936::toUtf8Lossy(c.name);
}

TEST_F(DekGroups, LibraryFilesAreFoundWithoutCase)
{
    WriteBytes(folder + "甲.dek", "d");
    WriteBytes(folder + "甲.IDX", "i");
    // Matching ignores the case of the extension and returns the spelling on disk. A missing file
    // gives an empty string.
    EXPECT_EQ(dekgroups::FindFile(folder, gbk("甲"), dekgroups::kLibraryExt), folder + "甲.dek");
    EXPECT_EQ(dekgroups::FindFile(folder, gbk("甲"), dekgroups::kIndexExt), folder + "甲.IDX");
    EXPECT_EQ(dekgroups::FindFile(folder, gbk("乙"), dekgroups::kLibraryExt), "");
    // Writing keeps the spelling on disk, and a new file takes the program's.
    EXPECT_EQ(dekgroups::FilePath(folder, gbk("甲"), dekgroups::kLibraryExt), folder + "甲.dek");
    EXPECT_EQ(dekgroups::FilePath(folder, gbk("乙"), dekgroups::kLibraryExt), folder + "乙.Dek");
    // A name that would leave the folder gets no path.
    EXPECT_EQ(dekgroups::FilePath(folder, "..\\x", dekgroups::kLibraryExt), "");
}

TEST_F(DekGroups, GroupFilesReadLinesAndSkipNamesThatLeaveTheFolder)
{
    // 甲, 乙 (ended by LF only) and the unended 丁 are kept. The ..\x line, the blank line and ../丙
    // are skipped.
    WriteBytes(folder + "A.lst", gbk("甲\r\n..\\x\r\n乙\n\r\n../丙\r\n丁"));
    WriteBytes(folder + "b.LST", "");
    WriteBytes(folder + "c.txt", "");
    EXPECT_EQ(dekgroups::ReadGroupFile(folder + "A.lst"),
              (std::vector<std::string>{gbk("甲"), gbk("乙"), gbk("丁")}));
    // Only .lst files are groups, whatever the case of the extension. They are returned without
    // the extension, and c.txt is ignored.
    EXPECT_EQ(dekgroups::ListGroups(folder), (std::vector<std::string>{"A", "b"}));
    EXPECT_TRUE(dekgroups::ReadGroupFile(folder + "missing.lst").empty());

    // One byte over the limit means the whole file is ignored.
    WriteBytes(folder + "big.lst", std::string(dekgroups::kMaxGroupFileBytes + 1, 'a'));
    EXPECT_TRUE(dekgroups::ReadGroupFile(folder + "big.lst").empty());

    ASSERT_TRUE(dekgroups::WriteGroupFile(folder + "A.lst", {gbk("甲"), gbk("定额库 ")}));
    // Each name is followed by CR LF, and a trailing space stays part of the name.
    EXPECT_EQ(ReadBytes(folder + "A.lst"), gbk("甲\r\n定额库 \r\n"));
}

TEST_F(DekGroups, GroupFilesAreReadWholeOrNotAtAllAndLinesComeBackByteForByte)
{
    const struct {
        std::string text;
        std::vector<dekgroups::GroupLine> lines;
    } cases[] = {
        {"", {}},
        {"a", {{"a", ""}}},
        {"a\r\n\r\n", {{"a", "\r\n"}, {"", "\r\n"}}},
        {"a\nb\r\n\n", {{"a", "\n"}, {"b", "\r\n"}, {"", "\n"}}},
        {"a\rb\r", {{"a\rb\r", ""}}},
    };
    for (const auto& c : cases) {
        // Each line keeps its own terminator. A lone CR does not end a line, so "a\rb\r" is one
        // unended line. Joining the lines gives back the exact bytes.
        EXPECT_EQ(dekgroups::SplitGroupLines(c.text), c.lines);
        EXPECT_EQ(dekgroups::JoinGroupLines(c.lines), c.text);
    }
    const std::string limit(dekgroups::kMaxGroupFileBytes, 'a');
    WriteBytes(folder + "full.lst", limit);
    // A file of exactly kMaxGroupFileBytes is read. One more byte is TooLarge, with no lines
    // returned.
    EXPECT_EQ(dekgroups::ReadGroupLines(folder + "full.lst").status, dekgroups::GroupRead::Read);
    WriteBytes(folder + "big.lst", limit + "\n");
    const auto big = dekgroups::ReadGroupLines(folder + "big.lst");
    EXPECT_EQ(big.status, dekgroups::GroupRead::TooLarge);
    EXPECT_TRUE(big.lines.empty());
    EXPECT_EQ(dekgroups::ReadGroupLines(folder + "none.lst").status, dekgroups::GroupRead::Missing);
    std::filesystem::create_directories(folder + "dir.lst");
    // A directory with a .lst name exists but cannot be read as a file.
    EXPECT_EQ(dekgroups::ReadGroupLines(folder + "dir.lst").status, dekgroups::GroupRead::Unreadable);
}

} // namespace
