// The maintenance window's commands over a library folder: groups listed, libraries added, deleted,
// imported and exported, every change written to the group file at once, names checked before they become
// paths.
#include "libraries/logic/dek_wh.h"

#include "libraries/logic/dek_groups.h"

#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

using cp936::gbk;
using ports::MsgIcon;
using ports::MsgResult;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Builds a library folder with two group files, one holding an invalid line, plus a folder outside
// it for import and export files. EditDek only records the paths it is asked to open.
class DekWh : public testing_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        folder = dekgroups::LibraryFolder();
        std::filesystem::create_directories(folder);
        outside = (root / "外来").string() + "/";
        std::filesystem::create_directories(outside);
        WriteBytes(folder + "组一.lst", gbk("甲\r\n..\\x\r\n乙\r\n"));
        WriteBytes(folder + "组二.lst", gbk("乙\r\n"));
        wh.EditDek = [this](const std::string& path) { edited.push_back(path); };
        wh.FormCreate();
    }
    std::string Group() const { return ReadBytes(folder + "组一.lst"); }
    // Converts UTF-8 literals into the code page 936 names the window works with.
    std::vector<std::string> Names(std::initializer_list<const char*> utf8) const
    {
        std::vector<std::string> v;
        for (const char* n : utf8)
            v.push_back(gbk(n));
        return v;
    }

    std::string folder, outside;
    testing_support::FakePrompts prompts;
    TDekWh wh{prompts};
    std::vector<std::string> edited;
};

TEST_F(DekWh, OpensOnTheFirstGroupShowingEveryLineAsRead)
{
    EXPECT_EQ(wh.Groups(), Names({"组一", "组二"}));
    // The invalid ..\x line is listed as it was read.
    EXPECT_EQ(wh.Libraries(), Names({"甲", "..\\x", "乙"}));
    EXPECT_EQ(wh.Selected(), 0);
    wh.cbbDekChange(1);
    EXPECT_EQ(wh.Libraries(), Names({"乙"}));
}

TEST_F(DekWh, AddRefusesBadAndListedNamesAndWritesTheGroupAtOnce)
{
    const std::string before = Group();
    // An invalid name warns, an existing name is refused with a message, and nullopt cancels
    // without a message. That makes two messages and no write.
    prompts.inputAnswers = {std::string("..\\x"), gbk("甲"), std::nullopt};
    wh.btnAddDekClick();
    wh.btnAddDekClick();
    wh.btnAddDekClick();
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(prompts.messages[1].text, gbk("定额库“甲”已存在，请重新命名！"));
    EXPECT_EQ(prompts.messages[1].caption, gbk("定额导入"));
    EXPECT_EQ(prompts.inputs[0].caption, gbk("新建定额库"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入新定额库名称："));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("定额库"));
    EXPECT_EQ(Group(), before);
    EXPECT_TRUE(edited.empty());
    // The invalid name created nothing outside the library folder.
    EXPECT_FALSE(std::filesystem::exists(root / "x"));

    prompts.inputAnswers = {gbk("丙")};
    wh.btnAddDekClick();
    // The new name is appended with CR LF and the group file is written at once. The selection
    // moves to the fourth line, index 3, and the new library file opens in the editor.
    EXPECT_EQ(Group(), gbk("甲\r\n..\\x\r\n乙\r\n丙\r\n"));
    EXPECT_EQ(wh.Selected(), 3);
    EXPECT_EQ(edited, std::vector<std::string>{folder + "丙.Dek"});
}

TEST_F(DekWh, DeleteRemovesOnlyTheLibraryFileAndRewritesTheGroupEvenOnCancel)
{
    WriteBytes(folder + "甲.dek", "library");
    WriteBytes(folder + "甲.idx", "tree");
    // Cancel still writes the group file, with the same bytes, and keeps the library file.
    prompts.messageAnswers = {MsgResult::Cancel};
    wh.btnDeleteDekClick();
    EXPECT_EQ(prompts.messages.back().text, gbk("确实要删除定额库“甲”吗？"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("确认删除"));
    EXPECT_EQ(Group(), gbk("甲\r\n..\\x\r\n乙\r\n")); // written again, every line as it was
    EXPECT_TRUE(std::filesystem::exists(folder + "甲.dek"));

    wh.btnDeleteDekClick();
    EXPECT_FALSE(std::filesystem::exists(folder + "甲.dek"));
    // Only the .dek file is deleted. The .idx beside it stays.
    EXPECT_EQ(ReadBytes(folder + "甲.idx"), "tree");
    EXPECT_EQ(Group(), gbk("..\\x\r\n乙\r\n"));
    // The other group still lists 乙. Only the selected group is rewritten.
    EXPECT_EQ(ReadBytes(folder + "组二.lst"), gbk("乙\r\n"));
    EXPECT_EQ(wh.Selected(), 0);
}

TEST_F(DekWh, ImportAsksBeforeReplacingAnyExistingLibraryFile)
{
    // Per case: the name, whether a target file already exists, the answer queued, whether a
    // question was asked, whether the bytes were copied, and the group's bytes afterwards. Cases
    // run in order on one fixture, so each group column builds on the previous case.
    const struct {
        const char* name;
        bool existing;
        MsgResult answer;
        bool asked;
        bool copied;
        const char* group;
    } cases[] = {
        {"乙", true, MsgResult::Cancel, true, false, "甲\r\n..\\x\r\n乙\r\n"}, // listed, kept: nothing written
        {"乙", true, MsgResult::OK, true, true, "甲\r\n..\\x\r\n乙\r\n"}, // listed, replaced
        {"丁", true, MsgResult::OK, true, true, "甲\r\n..\\x\r\n乙\r\n丁\r\n"}, // another group's file: asked too
        {"戊", false, MsgResult::None, false, true, "甲\r\n..\\x\r\n乙\r\n丁\r\n戊\r\n"},
    };
    for (const auto& c : cases) {
        const std::string source = outside + c.name + ".Dek";
        const std::string target = folder + c.name + ".Dek";
        // The length 15 covers "new ", the NUL, " bytes of " and nothing more. The NUL is part of
        // the source, so the byte comparison shows a full copy.
        WriteBytes(source, std::string("new \0 bytes of ", 15) + c.name);
        if (c.existing)
            WriteBytes(target, "old");
        prompts.messages.clear();
        prompts.fileAnswers = {source};
        // None queues no answer, because no question is expected when the target is new.
        if (c.answer != MsgResult::None)
            prompts.messageAnswers = {c.answer};
        wh.btnCheckInDekClick();
        ASSERT_FALSE(prompts.messages.empty()) << c.name;
        EXPECT_EQ(prompts.messages.front().icon == MsgIcon::Question, c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(prompts.messages.front().text, gbk("定额库“") + gbk(c.name) + gbk("”已存在，是否覆盖？"));
        }
        // Copied means the target's bytes equal the source's, NUL included.
        EXPECT_EQ(ReadBytes(target) == ReadBytes(source), c.copied) << c.name;
        if (c.copied) {
            EXPECT_EQ(prompts.messages.back().text, gbk("定额导入成功！"));
        }
        EXPECT_EQ(Group(), gbk(c.group)) << c.name;
    }
    EXPECT_EQ(prompts.fileDialogs.back().spec.filter, gbk("定额库文件(*.Dek)|*.Dek"));
    EXPECT_EQ(prompts.fileDialogs.back().spec.title, gbk("导入定额"));
}

TEST_F(DekWh, ExportCopiesTheLibraryFileOrSaysItFailed)
{
    // The upper-case .DEK extension is still found for 甲.
    WriteBytes(folder + "甲.DEK", "library bytes");
    prompts.fileAnswers = {outside + "导出.Dek", outside + "乙.Dek"};
    wh.btnExportDekClick();
    EXPECT_EQ(prompts.fileDialogs.back().spec.fileName, "甲");
    EXPECT_EQ(ReadBytes(outside + "导出.Dek"), "library bytes");
    EXPECT_EQ(prompts.messages.back().text, gbk("定额导出成功！"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("导出定额"));

    // Line index 2 is 乙, and no file exists for it.
    wh.lstDekClick(2); // 乙 has no file
    wh.btnExportDekClick();
    EXPECT_EQ(prompts.messages.back().text, gbk("定额导出失败！"));
    EXPECT_FALSE(std::filesystem::exists(outside + "乙.Dek"));
}

TEST_F(DekWh, OpenEditsAnyExistingLibraryFile)
{
    WriteBytes(outside + "别处.Dek", "library");
    // A cancelled dialog and a missing file each open nothing. Only the existing file reaches
    // EditDek.
    prompts.fileAnswers = {std::nullopt, outside + "没有.Dek", outside + "别处.Dek"};
    for (int i = 0; i < 3; ++i)
        wh.btnOpenDekFileClick();
    EXPECT_EQ(edited, std::vector<std::string>{outside + "别处.Dek"});
    // The open dialog starts in the library folder even though the file chosen lies outside it.
    EXPECT_EQ(prompts.fileDialogs.back().spec.initialDir, folder);
}

TEST_F(DekWh, WithoutAGroupFileNothingIsWritten)
{
    std::filesystem::remove(folder + "组一.lst");
    std::filesystem::remove(folder + "组二.lst");
    // With no group file, every command returns before showing an input or file dialog and writes
    // nothing.
    TDekWh empty(prompts);
    empty.FormCreate();
    EXPECT_FALSE(empty.CanChangeGroup());
    prompts.inputAnswers = {gbk("丙")};
    empty.btnAddDekClick();
    empty.btnCheckInDekClick();
    empty.btnDeleteDekClick();
    empty.btnExportDekClick();
    EXPECT_TRUE(prompts.inputs.empty());
    EXPECT_TRUE(prompts.fileDialogs.empty());
    EXPECT_TRUE(dekgroups::ListGroups(folder).empty());
    // The window says which file it expects.
    EXPECT_NE(empty.MissingGroupText().find(cp936::fromUtf8Lossy(folder + "2002定额库.lst")), std::string::npos);

    TDekWh grouped(prompts);
    WriteBytes(folder + "2002定额库.lst", "");
    // An empty group file with the expected name is enough to enable group changes.
    grouped.FormCreate();
    EXPECT_TRUE(grouped.CanChangeGroup());
    EXPECT_EQ(grouped.MissingGroupText(), "");
}

TEST_F(DekWh, LinesThatAreNoNameStayAsReadAndCommandsOnThemRefuse)
{
    // A blank line, a tab, an invalid code page 936 byte, a line ended by LF only and an unended last line.
    const std::string text = gbk("甲\r\n\r\na\tb\r\n") + std::string("\xFF\r\n") + gbk("乙\n丙");
    WriteBytes(folder + "组一.lst", text);
    TDekWh w(prompts);
    w.EditDek = wh.EditDek;
    w.FormCreate();
    ASSERT_EQ(w.Libraries().size(), 6u);
    EXPECT_EQ(w.Libraries()[2], "a\tb");

    prompts.messageAnswers = {MsgResult::OK};
    for (const int line : {1, 2, 3}) {
        prompts.messages.clear();
        w.lstDekClick(line);
        w.btnEditDekClick();
        w.btnDeleteDekClick();
        w.btnExportDekClick();
        ASSERT_EQ(prompts.messages.size(), 3u) << line;
        for (const auto& m : prompts.messages) {
            EXPECT_EQ(m.icon, MsgIcon::Warning);
            EXPECT_NE(m.text.find(gbk("不是可用的定额库名称")), std::string::npos);
        }
    }
    EXPECT_EQ(prompts.messages[0].text.substr(0, gbk("第4行“").size()), gbk("第4行“"));
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(prompts.fileDialogs.empty());
    EXPECT_EQ(Group(), text);

    // Adding ends the unended last line and leaves every other line as it was.
    prompts.inputAnswers = {gbk("丁")};
    // 丙 had no terminator, so CR LF is added to end it before 丁 goes in.
    w.btnAddDekClick();
    EXPECT_EQ(Group(), text + "\r\n" + gbk("丁\r\n"));
    // Deleting a library removes its line only.
    w.lstDekClick(4);
    prompts.messageAnswers = {MsgResult::OK};
    w.btnDeleteDekClick();
    EXPECT_EQ(Group(), gbk("甲\r\n\r\na\tb\r\n") + std::string("\xFF\r\n") + gbk("丙\r\n丁\r\n"));
}

TEST_F(DekWh, AGroupFileTooLargeOrUnreadableIsReportedAndNeverWritten)
{
    // Two bytes over the limit, so the file is not read.
    const std::string big = std::string(dekgroups::kMaxGroupFileBytes, 'a') + "\r\n";
    WriteBytes(folder + "组一.lst", big);
    TDekWh w(prompts);
    w.FormCreate();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("定额库组文件“") + cp936::fromUtf8Lossy(folder) + gbk("组一.lst”超过1 MB，"
                                                                                          "不是定额库组文件，未读入，也不会被改写。"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("定额库维护"));
    EXPECT_TRUE(w.Libraries().empty());
    // A file that was not read is never written, so every command that would change the group is
    // off.
    EXPECT_FALSE(w.CanChangeGroup());
    prompts.inputAnswers = {gbk("丙")};
    w.btnAddDekClick();
    w.btnDeleteDekClick();
    w.btnCheckInDekClick();
    EXPECT_TRUE(prompts.inputs.empty());
    EXPECT_EQ(ReadBytes(folder + "组一.lst"), big);
}

TEST_F(DekWh, AGroupFileNeverGrowsBeyondWhatItsReaderTakes)
{
    // Library names until the file is 4 bytes short of the limit: room for one more line of a
    // double-byte name ("丁\r\n"), none for a second.
    std::string text;
    // Each line is the 6 bytes of 定额库, six digits and CR LF, 14 bytes in all. Stopping while 16
    // bytes remain before limit − 4 leaves room for at least the padding line's CR LF.
    for (int i = 0; text.size() + 16 <= dekgroups::kMaxGroupFileBytes - 4; ++i)
        text += gbk("定额库") + std::to_string(100000 + i) + "\r\n";
    // The padding line brings the file to exactly limit − 4 bytes.
    text += std::string(dekgroups::kMaxGroupFileBytes - 4 - text.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(text.size(), dekgroups::kMaxGroupFileBytes - 4);
    WriteBytes(folder + "组一.lst", text);
    TDekWh w(prompts);
    w.FormCreate();
    ASSERT_TRUE(w.CanChangeGroup());
    const std::size_t listed = w.Libraries().size();

    // 丁 needs 2 bytes plus CR LF, 4 in all. That fills the file exactly to the limit, and it still
    // reads as Read.
    prompts.inputAnswers = {gbk("丁")};
    w.btnAddDekClick();
    EXPECT_TRUE(prompts.messages.empty());
    const std::string full = text + gbk("丁\r\n");
    ASSERT_EQ(Group(), full);
    EXPECT_EQ(dekgroups::ReadGroupLines(folder + "组一.lst").status, dekgroups::GroupRead::Read);

    const std::string refusal = gbk("定额库组文件“") + cp936::fromUtf8Lossy(folder) +
                                gbk("组一.lst”已接近1 MB的上限，不能再加入定额库“戊”。请删除不用的定额库，或把新定额库放到另一个定额库组中。");
    // 戊 would need 4 more bytes beyond the limit, so it is refused with the named group and
    // library.
    prompts.inputAnswers = {gbk("戊")};
    w.btnAddDekClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, refusal);
    EXPECT_EQ(prompts.messages[0].caption, gbk("新建定额库"));
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Warning);

    // An import that would add a line is refused before its library file is copied.
    const std::string source = outside + "戊.Dek";
    WriteBytes(source, "library");
    prompts.fileAnswers = {source};
    // The import is refused before copying, so no 戊.Dek appears in the folder.
    w.btnCheckInDekClick();
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, refusal);
    EXPECT_EQ(prompts.messages[1].caption, gbk("定额导入"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(folder + "戊.Dek")));

    EXPECT_EQ(Group(), full);
    EXPECT_EQ(w.Libraries().size(), listed + 1);
    TDekWh reopened(prompts);
    reopened.FormCreate();
    // The file at the limit reopens with every line, and no new message appears.
    EXPECT_EQ(reopened.Libraries().size(), listed + 1) << "every library of the group stays reachable";
    EXPECT_EQ(prompts.messages.size(), 2u);
}

} // namespace
