/*
 * Tests TProjectFileRecover, which lists the backup copies of project files found in a project
 * folder and in its 备份 subfolder, filters them, locates a project's newest copy and restores a
 * chosen copy over the project file after asking. The RecoverTest fixture builds a temporary
 * project folder, writes files with set ages, and reads back rows and file contents. Each object
 * is built with ".qx" and ".~qx" as the two extensions, an optional vector that collects the
 * restored paths, a filter flag and a name. FillList comes before the row-based calls such as
 * LocateProject and DoRecover.
 */
#include "workspace/restore/project_file_recover.h"

#include "core/text/cp936.h"
#include "ground/project_files.h"
#include "support/fake_prompts.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using cp936::gbk;
using ports::MsgResult;
using restore::RecoverOutcome;
using restore::TProjectFileRecover;
using ::testing::Contains;

namespace {

class RecoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backup subfolder exists before every test so put can write into it at once; folder
        // ends in a slash because paths are joined by plain string concatenation.
        fs::create_directories(root / "工程文件" / "备份");
        folder = (root / "工程文件").string() + "/";
    }

    // A file below the project folder whose last write lies `age` minutes back.
    void put(const std::string& rel, const std::string& bytes, int age)
    {
        // u8path reads the string as UTF-8, which the Chinese file names need.
        const fs::path p = fs::u8path(folder + rel);
        std::ofstream(p, std::ios::binary) << bytes;
        // Backdating the write time lets tests order copies by age: a file of age 30 lies half an
        // hour before one of age 0.
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(age));
    }
    std::string read(const std::string& path)
    {
        std::ifstream in(fs::u8path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TProjectFileRecover make(std::vector<std::string>* restored, bool useFilter, const std::string& name)
    {
        // restored, when not null, receives the target paths written by a restore.
        return TProjectFileRecover(prompts, folder, ".qx", ".~qx", restored, useFilter, name);
    }
    std::vector<std::string> captions(const TProjectFileRecover& r)
    {
        std::vector<std::string> out;
        // Row captions are GBK text; converting them lets tests compare them with UTF-8 literals.
        for (const auto& row : r.rows())
            out.push_back(cp936::toUtf8Lossy(row.caption));
        return out;
    }
    // What the dialog lists afresh: each row's caption (UTF-8) with the content of its file.
    std::map<std::string, std::string> listed()
    {
        // A new unfiltered object over the folder as it is now, so the listing can be compared
        // before and after a restore.
        auto r = make(nullptr, false, "");
        r.FillList();
        std::map<std::string, std::string> out;
        for (const auto& row : r.rows())
            out[cp936::toUtf8Lossy(row.caption)] = read(row.info->FullName);
        return out;
    }
    int rowOf(const TProjectFileRecover& r, const std::string& caption)
    {
        const auto shown = captions(r);
        const auto at = std::find(shown.begin(), shown.end(), caption);
        // -1 when the caption is not listed, the same value DoRecover takes for no selection.
        return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
    }

    testing_support::TempFolder temp{"calcora-recover"};
    fs::path root = temp.path;
    std::string folder;
    testing_support::FakePrompts prompts;
};

} // namespace

TEST(StripLeadingDot, RemovesOneLeadingDotOnly)
{
    // Only the first dot is removed: "..qx" keeps one, and text without a dot or empty text comes
    // back unchanged.
    EXPECT_EQ(restore::StripLeadingDot(".qx"), "qx");
    EXPECT_EQ(restore::StripLeadingDot("..qx"), ".qx");
    EXPECT_EQ(restore::StripLeadingDot("qx"), "qx");
    EXPECT_EQ(restore::StripLeadingDot(""), "");
}

TEST_F(RecoverTest, ListsEveryKindOfCopyAndLocatesTheProjectsNewestIgnoringCase)
{
    // Of these seven files, the four in 备份 and the fragment file with its upper-case .Bak ending
    // are listed; the project file 甲.qx and its .~~qx copy are not.
    put("备份/甲.bak", "a0", 30);
    put("备份/甲.bak2", "a2", 5);
    put("备份/甲.~qx", "q0", 20);
    put("备份/Abc.bak", "b0", 10);
    put("甲(碎片).Bak", "f", 1);
    put("甲.qx", "project", 0); // the project itself is no backup
    put("甲.~~qx", "open copy", 0);
    // The name "ABC" differs in case from the copy "Abc", so LocateProject matches names
    // regardless of case.
    auto r = make(nullptr, false, "ABC");
    r.FillList();
    const auto shown = captions(r);
    ASSERT_EQ(shown.size(), 5u) << "neither the project nor its open-time copy is listed";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "备份/甲.bak2"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "甲(碎片).Bak"), shown.end());
    const int row = r.LocateProject();
    ASSERT_GE(row, 0);
    EXPECT_EQ(shown[static_cast<std::size_t>(row)], "备份/Abc.bak");
    // A two-byte file shows as "0.00", so the size column uses two decimals in a unit larger than
    // bytes.
    EXPECT_EQ(r.rows()[0].size, "0.00");
    // The time column text is always 16 characters long.
    EXPECT_EQ(r.rows()[0].time.size(), 16u);

    auto named = make(nullptr, false, gbk("甲"));
    named.FillList();
    // Among 甲's copies, .bak2 at 5 minutes is newer than .~qx at 20 and .bak at 30. The fragment
    // file at 1 minute is newer still but is named 甲(碎片), so it does not match.
    EXPECT_EQ(captions(named)[static_cast<std::size_t>(named.LocateProject())], "备份/甲.bak2") << "newest first";
}

TEST_F(RecoverTest, FilterIsACaseSensitiveSubstringOfTheName)
{
    put("备份/Abc.bak", "1", 1);
    put("备份/abc.bak1", "2", 2);
    put("备份/xyz.bak", "3", 3);
    // With the filter flag set, the name "Ab" becomes the filter text. It matches "Abc" but not
    // "abc", so the test is case-sensitive.
    auto r = make(nullptr, true, "Ab");
    EXPECT_EQ(r.filterText(), "Ab");
    r.FillList();
    EXPECT_EQ(captions(r), std::vector<std::string>{"备份/Abc.bak"});
    // SetFilter refills the rows by itself: no FillList call follows and all three copies are
    // listed.
    r.SetFilter("");
    EXPECT_EQ(r.rows().size(), 3u);
    r.SetFilter("nothing");
    // With no row left after the filter, LocateProject gives -1.
    EXPECT_EQ(r.LocateProject(), -1);
}

TEST_F(RecoverTest, RestoreAsksWithBothPathsAndCopiesWithoutMarkers)
{
    // The 【备份文件2】 mark and the .bak2 ending are both dropped, so this copy restores onto 甲.qx.
    put("备份/甲【备份文件2】.bak2", "old content", 1);
    put("甲.qx", "current", 0);
    std::vector<std::string> restored;
    auto r = make(&restored, false, "");
    r.FillList();
    // The single OK answer lets the question pass.
    prompts.messageAnswers = {MsgResult::OK};
    EXPECT_EQ(r.DoRecover(0), RecoverOutcome::CloseOK);
    ASSERT_EQ(prompts.messages.size(), 1u);
    const std::string target = folder + "甲.qx";
    // The question names the source and the target as full paths converted to GBK, each on its own
    // CRLF-ended line.
    EXPECT_EQ(prompts.messages[0].text, gbk("将恢复备份工程文件\r\n") + cp936::fromUtf8Lossy(folder) +
                                            gbk("备份/甲【备份文件2】.bak2\r\n=>") + cp936::fromUtf8Lossy(target) +
                                            gbk("\r\n你确定要恢复吗？\r\n"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("提示"));
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::OKCancel);
    EXPECT_TRUE(r.restoredFlag());
    EXPECT_EQ(read(target), "old content");
    EXPECT_EQ(restored, std::vector<std::string>{target});
}

// Restoring never loses a content: the project file as it was goes into the "备份" rotation (listed in the
// dialog from then on), and the restored content is the chosen file's as it was chosen, also when the
// rotation is full and its oldest copy, the one overwritten, is the chosen one.
TEST_F(RecoverTest, TheReplacedProjectFileGoesIntoTheRotationAndTheChosenContentIsRestored)
{
    struct Copy {
        const char* rel;
        const char* content;
        int age;
    };
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        const char* project; // the project file's content; null: there is none
        const char* chosen;  // a listed row, or "../" for a file from another folder
    };
    // Each case lists its copies with their ages, the project file's content and the copy to
    // choose. In the third case the four endings .bak to .bak3 are all used, and .bak3 at 40
    // minutes is the oldest.
    const Case cases[] = {
        {"a listed copy", {{"备份/甲.bak", "v2", 10}, {"备份/甲.bak1", "v1", 20}}, "current", "备份/甲.bak1"},
        {"a file from another folder", {{"备份/甲.bak", "v2", 10}, {"../其它/甲.bak", "elsewhere", 5}}, "current",
         "../其它/甲.bak"},
        {"the oldest copy of a full rotation",
         {{"备份/甲.bak", "v4", 10}, {"备份/甲.bak1", "v3", 20}, {"备份/甲.bak2", "v2", 30}, {"备份/甲.bak3", "v1", 40}},
         "current", "备份/甲.bak3"},
        {"no project file yet", {{"备份/甲.bak", "v1", 10}}, nullptr, "备份/甲.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own temporary root so no file from one case shows up in the next;
        // folder is reassigned because put and listed both read it.
        testing_support::TempFolder caseTemp{"calcora-recover-case"};
        folder = caseTemp.path + "/工程文件/";
        fs::create_directories(fs::u8path(folder + "备份"));
        fs::create_directories(fs::u8path(caseTemp.path + "/其它"));
        std::string chosenContent;
        for (const Copy& copy : c.copies) {
            put(copy.rel, copy.content, copy.age);
            // chosenContent is what the target must hold afterwards; in the other-folder case the
            // relative path "../其它/甲.bak" equals chosen and matches too.
            if (std::string(copy.rel) == c.chosen)
                chosenContent = copy.content;
        }
        const std::string target = folder + "甲.qx";
        if (c.project)
            put("甲.qx", c.project, 0);
        // The listing before the restore is kept to check afterwards that no listed content was
        // lost.
        const std::map<std::string, std::string> before = listed();

        std::vector<std::string> restored;
        auto r = make(&restored, false, "");
        r.FillList();
        // A chosen path starting with "../" is not a listed row, so it goes through
        // RecoverFromFile with a full path instead of DoRecover with a row index.
        const bool otherFolder = std::string_view(c.chosen).starts_with("../");
        const RecoverOutcome outcome =
            otherFolder ? r.RecoverFromFile(folder + c.chosen) : r.DoRecover(rowOf(r, c.chosen));

        EXPECT_EQ(outcome, RecoverOutcome::CloseOK);
        EXPECT_TRUE(r.restoredFlag());
        EXPECT_EQ(restored, std::vector<std::string>{target});
        EXPECT_EQ(read(target), chosenContent);
        ASSERT_EQ(prompts.messages.size(), 1u) << "the question only";
        // Cleared so the next case can again expect exactly one message.
        prompts.messages.clear();
        const std::map<std::string, std::string> after = listed();
        std::vector<std::string> listedContents;
        for (const auto& [caption, content] : after)
            listedContents.push_back(content);
        if (c.project)
            EXPECT_THAT(listedContents, Contains(c.project)) << "the replaced content is listed in the rotation";
        else
            EXPECT_EQ(after, before) << "nothing to back up";
        // Every content listed before must survive, either in the new listing or as the restored
        // project file.
        std::vector<std::string> kept = listedContents;
        kept.push_back(read(target));
        for (const auto& [caption, content] : before)
            EXPECT_THAT(kept, Contains(content)) << caption << " is lost";
        // The project folder must end with exactly 备份 and 甲.qx; any other file left beside them
        // fails the case.
        EXPECT_EQ(testing_support::TempFolder::List(folder), (std::vector<std::string>{"备份", "甲.qx"}))
            << "no temporary file stays";
    }
}

TEST_F(RecoverTest, NoRowsCancelsNoSelectionAsksAndCancelledQuestionStays)
{
    auto empty = make(nullptr, false, "");
    empty.FillList();
    // With no rows at all, even a missing selection closes as cancelled.
    EXPECT_EQ(empty.DoRecover(-1), RecoverOutcome::CloseCancel);

    put("备份/乙.bak", "x", 1);
    auto r = make(nullptr, false, "");
    r.FillList();
    // With rows present but no selection (-1), the dialog stays open and asks for one.
    EXPECT_EQ(r.DoRecover(-1), RecoverOutcome::StayOpen);
    EXPECT_EQ(prompts.messages.back().text, gbk("请选择要恢复的备份!"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("提示"));
    prompts.messageAnswers = {MsgResult::Cancel};
    // A Cancel answer to the question keeps the dialog open and writes no project file.
    EXPECT_EQ(r.DoRecover(0), RecoverOutcome::StayOpen);
    EXPECT_FALSE(projectfiles::FileExists(folder + "乙.qx"));
}

TEST_F(RecoverTest, FragmentFileBecomesANewProjectNamedWithItsMark)
{
    // The fragment file keeps its mark, so it becomes 甲(碎片).qx rather than landing on a 甲.qx.
    put("甲(碎片).Bak", "fragment", 1);
    std::vector<std::string> restored;
    auto r = make(&restored, false, "");
    r.FillList();
    EXPECT_EQ(r.DoRecover(0), RecoverOutcome::CloseOK); // the fake answers OK
    EXPECT_EQ(read(folder + "甲(碎片).qx"), "fragment");
    EXPECT_EQ(restored.size(), 1u);
}

TEST_F(RecoverTest, SameFileIsNeverCopiedOntoItself)
{
    put("丙.qx", "keep me", 0);
    std::vector<std::string> restored;
    auto r = make(&restored, false, "");
    // Source and target are the same file: the call closes as OK but restores nothing, and 备份
    // stays empty because the project file is not moved into rotation.
    EXPECT_EQ(r.RecoverFromFile(folder + "丙.qx"), RecoverOutcome::CloseOK);
    EXPECT_FALSE(r.restoredFlag());
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(read(folder + "丙.qx"), "keep me");
    EXPECT_TRUE(testing_support::TempFolder::List(folder + "备份").empty()) << "nothing was replaced";
}

TEST_F(RecoverTest, AFailedCopyIsReportedAndTheTargetKeepsItsContent)
{
    put("备份/丁.bak", "x", 1);
    // A directory at 丁.qx makes writing the target fail.
    fs::create_directories(fs::u8path(folder + "丁.qx")); // a folder where the project file should go
    put("戊.qx", "current", 0);
    struct Case {
        const char* what;
        std::string source;
        std::string target;
    };
    const Case cases[] = {
        {"the target cannot be written", folder + "备份/丁.bak", folder + "丁.qx"},
        {"the chosen file is gone", folder + "gone/戊.bak", folder + "戊.qx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        std::vector<std::string> restored;
        auto r = make(&restored, false, "");
        // Each failure still closes as OK; the second message, after the question, is the error
        // naming the target.
        EXPECT_EQ(r.RecoverFromFile(c.source), RecoverOutcome::CloseOK);
        EXPECT_FALSE(r.restoredFlag());
        EXPECT_TRUE(restored.empty());
        ASSERT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(prompts.messages[1].text, gbk("备份恢复失败：\r\n") + cp936::fromUtf8Lossy(c.target));
        EXPECT_EQ(prompts.messages[1].icon, ports::MsgIcon::Error);
    }
    EXPECT_TRUE(fs::is_directory(fs::u8path(folder + "丁.qx")));
    EXPECT_EQ(read(folder + "戊.qx"), "current");
    // Neither failed restore moved an existing project file into 备份; only the original copy
    // remains there.
    EXPECT_EQ(testing_support::TempFolder::List(folder + "备份"), std::vector<std::string>{"丁.bak"});
}

TEST_F(RecoverTest, OtherFolderDialogStartsInBackupFolderWithTheMask)
{
    auto r = make(nullptr, false, "");
    // The mask joins the backup patterns *.bak* and the backup extension followed by a star.
    EXPECT_EQ(r.BackupMask(), "*.bak*;*.~qx*");
    // With no file answer given, ChooseOtherFile returns false after showing its one dialog.
    EXPECT_FALSE(r.ChooseOtherFile());
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    const auto& spec = prompts.fileDialogs[0].spec;
    EXPECT_EQ(spec.title, gbk("选择恢复的备份工程文件进行恢复"));
    EXPECT_EQ(spec.initialDir, folder + "备份");
    // The filter is a pipe-separated list of label and mask pairs.
    EXPECT_EQ(spec.filter, gbk("备份文件|*.bak*;*.~qx*|所有文件(*.*)|*.*"));

    put("elsewhere.bak1", "other", 1);
    prompts.messageAnswers = {MsgResult::Cancel};
    // elsewhere.bak1 lies in the project folder itself, not in 备份. Cancelling the question gives
    // CloseCancel and writes no elsewhere.qx.
    EXPECT_EQ(r.RecoverFromFile(folder + "elsewhere.bak1"), RecoverOutcome::CloseCancel);
    EXPECT_FALSE(projectfiles::FileExists(folder + "elsewhere.qx"));
}

TEST_F(RecoverTest, SaveAsProposesTheCopysNameAndReportsAFailure)
{
    put("备份/戊.bak1", "copy", 1);
    auto r = make(nullptr, false, "");
    r.FillList();
    // The two answers are used in order: the first path can be written, the second lies in a
    // folder that does not exist.
    prompts.fileAnswers = {folder + "out.qx", folder + "missing-folder/out.qx"};
    r.RecoverTo(0);
    EXPECT_EQ(prompts.fileDialogs[0].spec.title, gbk("备份另存为"));
    EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("工程文件(*.qx)|*.qx"));
    // The proposed name is the copy's own file name with its ending kept.
    EXPECT_EQ(prompts.fileDialogs[0].spec.fileName, "戊.bak1");
    EXPECT_EQ(read(folder + "out.qx"), "copy");
    EXPECT_TRUE(prompts.messages.empty());
    r.RecoverTo(0);
    // The failed save is reported by a single message.
    ASSERT_EQ(prompts.messages.size(), 1u);
}
