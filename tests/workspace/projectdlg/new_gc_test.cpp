/*
 * Tests the controller behind the new and edit project dialog against a temporary program folder.
 * InitialFields gives the fields the dialog starts with, and Confirm checks them, writes the
 * project file and ledger entry, and answers StayOpen or CloseOK. FakePrompts records every
 * message and hands out scripted answers, so the tests read back texts and captions. The
 * controller's second argument picks edit mode, which works on the open project held in CurGcOb
 * and CurAppList instead of making a new one.
 */
#include "workspace/projectdlg/new_gc.h"

#include "core/globals/screen_units.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"
#include "support/fake_prompts.h"
#include "support/program_folder.h"

using cp936::gbk;
using ports::MsgResult;
using projectdlg::NewGcFields;
using projectdlg::TNewGcController;
using projectfiles::FileExists;
using projectfiles::ProjectFile;
using Result = TNewGcController::Result;

namespace {

class NewGcTest : public testing_support::ProgramFolder {
protected:
    NewGcFields defaults(const std::vector<std::string>& groups = {})
    {
        // The new-mode fields for the given library groups; the temporary controller is used only
        // for them.
        return TNewGcController(prompts, false).InitialFields(groups);
    }
    testing_support::FakePrompts prompts;
};

} // namespace

TEST_F(NewGcTest, DefaultProjectIsWrittenWithFourPartsVersionWidthsAndGroup)
{
    std::filesystem::create_directories(root / "定额库");
    write(AppPath + "定额库/2005定额库.lst", "");
    write(AppPath + "定额库/a.lst", "");
    // The saved XHK of 2.54 checked below is this pixel width turned into centimetres.
    NumColWidth = 96;
    TNewGcController dialog(prompts, false);
    NewGcFields f = dialog.InitialFields(TNewGcController::LibraryGroups());
    EXPECT_EQ(f.name, gbk("未命名工程"));
    EXPECT_EQ(f.bzlb, gbk("标底"));
    EXPECT_EQ(f.deFile, gbk("2005定额库"));
    EXPECT_EQ(f.parts, (std::vector<std::string>{gbk("分部1"), gbk("分部2"), gbk("分部3"), gbk("分部4")}));
    ASSERT_EQ(dialog.Confirm(f), Result::CloseOK);
    ASSERT_EQ(ledgerNames(), std::vector<std::string>{gbk("未命名工程")});
    TAppList saved;
    ASSERT_TRUE(saved.LoadFromFile(ProjectFile(gbk("未命名工程")), false));
    EXPECT_EQ(saved.FileVersion, "1.3");
    EXPECT_EQ(saved.Count(), 4);
    ASSERT_NE(saved.GetObject(0)->GGList, nullptr);
    EXPECT_EQ(saved.GetObject(0)->HZList, nullptr);
    EXPECT_DOUBLE_EQ(saved.GetAttOb()->XHK, 2.54);
    EXPECT_EQ(saved.GetAttOb()->DeFile, gbk("2005定额库"));
    EXPECT_TRUE(saved.CheckPassword(""));
}

TEST_F(NewGcTest, BadNamesStayOpenAndBlanksAroundAreKept)
{
    TNewGcController dialog(prompts, false);
    NewGcFields f = defaults();
    for (const char* bad : {"", "   ", "a*b", "a?b", "a<b", "a>b", "a|b", "a\\b", "a/b", "a:b"}) {
        f.name = bad;
        EXPECT_EQ(dialog.Confirm(f), Result::StayOpen) << bad;
    }
    EXPECT_EQ(prompts.messages.back().text, gbk("工程名为非法值!"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("禾岚提示"));
    // Surrounding spaces are not trimmed, so the file name keeps them.
    f.name = " spaced ";
    EXPECT_EQ(dialog.Confirm(f), Result::CloseOK);
    EXPECT_TRUE(FileExists(ProjectFile(" spaced ")));
}

TEST_F(NewGcTest, OverwriteQuestionAndReusedEntryTakesTheTypedSpelling)
{
    addEntry("other");
    addEntry("proj", 2.0);
    // The file exists under the typed spelling while the ledger holds "proj", so the names clash
    // without regard to case.
    write(ProjectFile("PROJ"), "old");
    TNewGcController dialog(prompts, false);
    NewGcFields f = defaults();
    f.name = "PROJ";
    // Only one answer is scripted: No keeps the old file, and the second Confirm goes on to
    // overwrite it.
    prompts.messageAnswers = {MsgResult::No};
    EXPECT_EQ(dialog.Confirm(f), Result::StayOpen);
    EXPECT_EQ(prompts.messages[0].text, gbk("工程\"PROJ\"已存在，是否覆盖？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("提示"));
    EXPECT_EQ(read(ProjectFile("PROJ")), "old");
    EXPECT_EQ(dialog.Confirm(f), Result::CloseOK);
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{"PROJ", "other"}));
    // The reused entry gets the typed spelling and a creation date later than the one it was added
    // with.
    EXPECT_GT(GcList->GetObject(0)->CreDate, 2.0);
    EXPECT_NE(read(ProjectFile("PROJ")), "old");
}

TEST_F(NewGcTest, ANewProjectOfTheOpenProjectsNameClosesItFirst)
{
    CurGcOb = addEntry("open");
    session.OpenProject();
    int closes = 0;
    TNewGcController dialog(prompts, false);
    NewGcFields f = defaults();
    f.name = "OPEN";
    // The close callback refusing leaves the dialog open with nothing written; the second one
    // succeeds and clears CurGcOb.
    EXPECT_EQ(dialog.Confirm(f, [&] { ++closes; return false; }), Result::StayOpen);
    EXPECT_FALSE(FileExists(ProjectFile("OPEN")));
    EXPECT_EQ(dialog.Confirm(f, [&] { ++closes; CurGcOb = nullptr; return true; }), Result::CloseOK);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(FileExists(ProjectFile("OPEN")));
}

TEST_F(NewGcTest, EditModeRenamesTheFileOrRefusesATakenName)
{
    CurGcOb = addEntry("cur");
    addEntry("Other");
    writeProject("cur", 2);
    session.OpenProject();
    CurAppList->AttOb = std::make_unique<TAppAttob>();
    CurAppList->GetAttOb()->BZR = "me";
    TNewGcController dialog(prompts, true);
    NewGcFields f = dialog.InitialFields({});
    EXPECT_EQ(f.name, "cur");
    EXPECT_EQ(f.bzr, "me");
    // "other" clashes with the ledger's "Other", so renaming is refused.
    f.name = "other";
    EXPECT_EQ(dialog.Confirm(f), Result::StayOpen);
    EXPECT_EQ(prompts.messages.back().text, gbk("工程名已经存在，请用其他工程名"));
    f.name = "renamed";
    f.hdr = "checker";
    // A good name renames the project file and stores the fields typed on the open project.
    EXPECT_EQ(dialog.Confirm(f), Result::CloseOK);
    EXPECT_EQ(CurGcOb->Mc, "renamed");
    EXPECT_TRUE(FileExists(ProjectFile("renamed")));
    EXPECT_FALSE(FileExists(ProjectFile("cur")));
    EXPECT_EQ(CurAppList->GetAttOb()->HDR, "checker");
}

TEST_F(NewGcTest, PasswordChangesAtOnceInEditModeAndIsKeptForANewProject)
{
    session.OpenProject();
    CurAppList->SetPassword("old");
    TNewGcController edit(prompts, true);
    // In edit mode the password is set on the open project at once and confirmed with a message.
    edit.PasswordChanged("new");
    EXPECT_TRUE(CurAppList->CheckPassword("new"));
    EXPECT_EQ(prompts.messages.at(0).text, gbk("更改成功！"));
    EXPECT_EQ(prompts.messages.at(0).caption, gbk("禾岚提示："));

    TNewGcController fresh(prompts, false);
    // In new mode the password is held until Confirm, which writes it into the file, so loading
    // without it fails.
    fresh.PasswordChanged("secret");
    NewGcFields f = defaults();
    f.name = "locked";
    ASSERT_EQ(fresh.Confirm(f), Result::CloseOK);
    TAppList saved;
    EXPECT_FALSE(saved.LoadFromFile(ProjectFile("locked"), false)) << "the file asks for its password";
    EXPECT_EQ(prompts.messages.size(), 1u) << "new mode tells nothing";
}

TEST_F(NewGcTest, PartsListKeepsAtLeastOnePart)
{
    TNewGcController dialog(prompts, false);
    std::vector<std::string> parts{gbk("分部1")};
    // AddPart numbers the next part after the last; DeletePart refuses to remove the only one
    // left.
    TNewGcController::AddPart(parts);
    EXPECT_EQ(parts.back(), gbk("分部2"));
    EXPECT_TRUE(dialog.DeletePart(parts, 0));
    EXPECT_FALSE(dialog.DeletePart(parts, 0));
    EXPECT_EQ(prompts.messages.back().text, gbk("不能删除,一个工程必须至少有一个部!"));
    EXPECT_EQ(parts.size(), 1u);
}
