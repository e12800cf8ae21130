#include "workspace/mainwin/main_controller.h"

#include "core/calc/zq_parser.h"
#include "core/globals/screen_units.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "support/fake_prompts.h"
#include "support/program_folder.h"
#include "workspace/projectdlg/new_gc.h"

#include <fstream>
#include <signal.h>
#include <sys/wait.h>

using cp936::gbk;
using mainwin::TMainController;
using ports::MsgResult;
using projectfiles::FileExists;
using projectfiles::ProjectFile;

namespace {

// Logs what the controller asks of the sheet so tests can check the count and order of calls; open
// alone drives exists() and parser().
class FakeSheet : public mainwin::SheetPort {
public:
    bool open = false;
    int created = 0, closed = 0, shown = 0;
    int numColAtCreate = 0, slColAtCreate = 0; // the widths the sheet's first layout takes
    // Holds the global SaveOnExit as it stood at each close, so the exit test can see whether the
    // controller cleared it after saving, which stops the sheet's close from saving a second time.
    std::vector<bool> saveOnExitAtClose;
    TZqParser evaluator;
    bool exists() const override { return open; }
    // Sets SaveOnExit the way a fresh sheet does and records the widths in force at this moment,
    // which shows whether the controller set them before it created the sheet.
    void create() override
    {
        open = true;
        ++created;
        numColAtCreate = NumColWidth;
        slColAtCreate = SLColWidth;
        SaveOnExit = true;
    }
    void close() override
    {
        saveOnExitAtClose.push_back(SaveOnExit);
        open = false;
        ++closed;
        // Clears the current entry, so a saveProject after close returns false.
        CurGcOb = nullptr;
    }
    void hideEditors() override {}
    // Writes the project as the sheet's save does, after what it derives (none here), and notes the backup.
    bool saveProject(const std::string& backupExt) override
    {
        // Recorded before any check, so a save that then fails still counts; the failed-exit test
        // expects one "bak" for each of its two tries.
        saves.push_back(backupExt);
        const projectsave::SaveOptions options{
            .backupExt = backupExt, .recordCount = 0, .showProgress = false, .createFolder = false};
        // Without a current project and entry the save is refused and nothing is written.
        return CurAppList && CurGcOb &&
               projectsave::SaveListFile(prompts, *CurAppList, projectfiles::ProjectFile(CurGcOb->Mc),
                                         projectsave::SavedFile::Project, options)
                   .Saved;
    }
    // A closed sheet offers no evaluator.
    TZqParser* parser() override { return open ? &evaluator : nullptr; }
    void showProject(bool) override { ++shown; }
    void pause(int) override {}
    void applyAutoSaveTime() override { calls.push_back("autosave"); }
    void applyLayout() override { calls.push_back("layout"); }
    // Evaluates the sample item as the sheet evaluates every item.
    void reevaluateAll() override
    {
        calls.push_back("evaluate");
        evaluator.Expression = sampleItem;
        evaluator.Parse();
        // A parse error gives -1. With the delimiters set to a double quote, the quoted note in
        // 2×3"注"＋1 is skipped and the value is 2×3+1 = 7.
        sampleValue = evaluator.HasError() ? -1 : evaluator.Value();
    }
    // The label depends on IsZtde at the moment of the call, so a test sees the mode the dialog
    // left behind.
    void showCalcMode() override { calls.push_back(IsZtde ? "mode quota" : "mode list"); }

    explicit FakeSheet(ports::Prompts& p) : prompts(p) {}
    ports::Prompts& prompts;
    std::vector<std::string> saves; // the backup extension of each save asked of the sheet
    std::vector<std::string> calls;
    std::string sampleItem;
    long double sampleValue = 0;
};

// The members are declared in the order they depend on each other: sheet holds a reference to
// prompts, and main holds prompts, sheet and the fixture's session, so prompts must be built
// first.
class MainTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        session.CloseLedger(); // Start loads its own
    }
    // 96 is the same value the width test passes to CmToPixels, so the expected pixel widths are
    // computed at this resolution.
    void start() { main.Start(96); }
    // Row 0 stands for a cancelled choice; ledger rows count from 1, so after adding a then b, row
    // 2 is b.
    std::function<int()> chooseRow(int row)
    {
        return [row] { return row; };
    }
    testing_support::FakePrompts prompts;
    FakeSheet sheet{prompts};
    TMainController main{prompts, sheet, session};
};

} // namespace

// Writes a ledger by hand before start; after Close there must be exactly one ledger file and no
// second one whose name differs only in case.
TEST_F(MainTest, StartCreatesTheFoldersAndReadsTheLedgerFoundWithoutCase)
{
    {
        TGcList disk;
        auto* e = new TGcOb;
        e->Mc = "x";
        disk.AddOb(e);
        ASSERT_TRUE(disk.SaveToFile(projectfiles::ProjectFolder() + "GcList.bin", 0, false));
    }
    start();
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"x"});
    for (const char* folder : {"工程文件/备份", "定额库", "Temp"})
        EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
    // 15 is the autosave time when no settings file exists.
    EXPECT_EQ(AutoSaveTime, 15);
    EXPECT_TRUE(main.Close());
    EXPECT_TRUE(FileExists(projectfiles::ProjectFolder() + "GcList.bin"));
    EXPECT_FALSE(FileExists(projectfiles::ProjectFolder() + "gclist.bin")) << "one ledger file";
}

// Opening b (row 2) moves it to the front of the ledger, makes an open-time ".~~qx" copy equal to
// the file, and fills the first delimiter pair with the defaults.
TEST_F(MainTest, OpenMovesTheEntryUpCopiesTheFileAndFillsDelimiters)
{
    start();
    addEntry("a");
    addEntry("b");
    writeProject("b", 2);
    ASSERT_TRUE(main.Open(chooseRow(2)));
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(CurGcOb, GcList->GetObject(0));
    EXPECT_EQ(read(ProjectFile("b", ".~~qx")), read(ProjectFile("b")));
    EXPECT_EQ(CurAppList->GetAttOb()->MemB, "[");
    EXPECT_EQ(CurAppList->GetAttOb()->Kua1E, "}");
    EXPECT_EQ(CurAppList->GetAttOb()->Kua2B, "") << "the second pair is never filled in";
    EXPECT_EQ(sheet.evaluator.MemB, "[");
    EXPECT_EQ(sheet.shown, 1);
}

TEST_F(MainTest, WidthsComeFromTheProjectOrElseFromTheSettings)
{
    start();
    addEntry("wide");
    addEntry("plain");
    {
        TAppList list;
        list.AttOb = std::make_unique<TAppAttob>();
        list.GetAttOb()->XHK = 2.54;
        list.GetAttOb()->SLK = 5.08;
        ASSERT_TRUE(list.SaveToFile(ProjectFile("wide"), 0, false));
    }
    writeProject("plain", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    EXPECT_EQ(NumColWidth, 96);
    EXPECT_EQ(SLColWidth, 192);
    EXPECT_EQ(TypeColWidth, 0) << "all six come from the project";
    EXPECT_EQ(sheet.numColAtCreate, 96) << "in force before the sheet lays its grid out";
    EXPECT_EQ(sheet.slColAtCreate, 192);
    ASSERT_TRUE(main.Open(chooseRow(2)));
    EXPECT_EQ(NumColWidth, CmToPixels(1.2, 96));
    EXPECT_EQ(SLColWidth, CmToPixels(2.0, 96));
    EXPECT_EQ(sheet.numColAtCreate, CmToPixels(1.2, 96)) << "not the widths of the project open before";
    EXPECT_EQ(sheet.slColAtCreate, CmToPixels(2.0, 96));
}

// Row 0 cancels the choice; row 1 names a file that does not exist. Neither opens a sheet, and
// neither shows a message.
TEST_F(MainTest, CancelledLedgerOrMissingFileOpensNothing)
{
    start();
    addEntry("missing");
    EXPECT_FALSE(main.Open(chooseRow(0)));
    EXPECT_FALSE(main.Open(chooseRow(1)));
    EXPECT_FALSE(sheet.open);
    EXPECT_NE(CurAppList, nullptr);
    EXPECT_EQ(CurAppList->Count(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainTest, AFileThatDoesNotReadAsAProjectOpensNoSheetAndTellsWhy)
{
    start();
    writeProject("good", 3);
    const std::string bytes = read(ProjectFile("good"));
    TGcList ledger;
    ledger.NewZqob("TGcOb", true)->Mc = "a";
    ASSERT_TRUE(ledger.SaveToFile(AppPath + "gclist.tmp", 0, false));
    const std::string ledgerBytes = read(AppPath + "gclist.tmp");
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"a truncated file", bytes.substr(0, bytes.size() / 2),
         "压缩数据无法解压：数据已损坏，或解压后不是声明的长度，文件已损坏或被截断。"},
        {"an empty file", "", "文件是空的（0 字节），没有任何数据。"},
        {"a text file", "no project", "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
        {"a ledger", ledgerBytes, "不是工程文件"},
    };
    // Each case adds its own entries, and GcList->Count() picks the last one added, the broken
    // file. The failed open still moves that entry to the front and makes no open-time copy.
    for (const Case& c : cases) {
        prompts.messages.clear();
        addEntry("a");
        addEntry(gbk("坏"));
        write(ProjectFile(gbk("坏")), c.bytes);
        EXPECT_FALSE(main.Open(chooseRow(GcList->Count()))) << c.what;
        EXPECT_FALSE(sheet.open) << c.what;
        EXPECT_TRUE(CurAppList == nullptr || CurAppList->Count() == 0) << c.what;
        EXPECT_EQ(ledgerNames()[0], gbk("坏")) << c.what;
        EXPECT_FALSE(FileExists(ProjectFile(gbk("坏"), ".~~qx"))) << c.what;
        // Nothing was read, so there is no fragment: the user learns which file, why, and where to turn.
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].text, gbk("工程文件无法读取：\r\n") + cp936::fromUtf8Lossy(ProjectFile(gbk("坏"))) +
                                                "\r\n" + gbk(c.reason) +
                                                gbk("\r\n请尝试\"导入备份\"功能，恢复它的备份文件。"))
            << c.what;
        EXPECT_EQ(prompts.messages[0].caption, gbk("提示"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
        EXPECT_EQ(read(ProjectFile(gbk("坏"))), c.bytes) << "the file is left as it is";
    }
}

// A save with no project open only tells the user; once one is open, a save goes through the sheet
// with backup extension "bak" and leaves 备份/s.bak.
TEST_F(MainTest, SaveWithoutSheetIsToldAndSaveRotatesABackup)
{
    start();
    EXPECT_FALSE(main.Save());
    EXPECT_EQ(prompts.messages[0].text, gbk("您还没有选择工程"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    addEntry("s");
    writeProject("s", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    CurAppList->GetObject(0)->Mc = "changed";
    EXPECT_TRUE(main.Save());
    EXPECT_TRUE(FileExists(projectfiles::ProjectFolder() + "备份/s.bak"));
    TAppList back;
    ASSERT_TRUE(back.LoadFromFile(ProjectFile("s"), false));
    EXPECT_EQ(back.GetObject(0)->Mc, "changed");
    EXPECT_EQ(sheet.saves, std::vector<std::string>{"bak"}) << "through the sheet's one save";
}

TEST_F(MainTest, AFailedSaveAtExitIsToldAndTheUserMayStay)
{
    start();
    addEntry("ro");
    writeProject("ro", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    // With the project folder gone the save fails. The answers queued next dismiss the failure
    // message and then choose whether to leave anyway: No keeps the program open, Yes closes it
    // and still writes the ledger.
    std::filesystem::remove_all(root / "工程文件"); // nowhere to write the project
    prompts.messageAnswers = {MsgResult::OK, MsgResult::No};
    EXPECT_FALSE(main.Close());
    EXPECT_TRUE(sheet.open);
    EXPECT_EQ(prompts.messages[0].text.rfind(gbk("工程文件保存失败：\r\n"), 0), 0u);
    EXPECT_EQ(prompts.messages[1].caption, gbk("禾岚提问"));
    prompts.messageAnswers = {MsgResult::OK, MsgResult::Yes};
    EXPECT_TRUE(main.Close());
    EXPECT_TRUE(FileExists(projectfiles::LedgerFile()));
    EXPECT_EQ(sheet.saveOnExitAtClose, std::vector<bool>{false}) << "saved once, not again by the sheet";
    EXPECT_EQ(sheet.saves, (std::vector<std::string>{"bak", "bak"})) << "each try through the sheet's one save";
}

// With SaveOnExit cleared, Close leaves the project file byte for byte as it was but writes the
// ledger.
TEST_F(MainTest, ExitWithoutSaveKeepsTheFileAndStillWritesTheLedger)
{
    start();
    addEntry("n");
    writeProject("n", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    const std::string before = read(ProjectFile("n"));
    CurAppList->GetObject(0)->Mc = "unsaved";
    SaveOnExit = false;
    EXPECT_TRUE(main.Close());
    EXPECT_EQ(read(ProjectFile("n")), before);
    EXPECT_TRUE(FileExists(projectfiles::LedgerFile()));
}

TEST_F(MainTest, NewClosesTheOpenSheetAndOpensEntryZero)
{
    start();
    addEntry("old");
    writeProject("old", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    // The runner inserts the entry at index 0 and writes its file itself; the controller must then
    // close the open sheet and open that entry.
    EXPECT_TRUE(main.New([&](const std::function<bool()>&) {
        auto* e = new TGcOb;
        e->Mc = "new";
        GcList->InsertOb(0, e);
        writeProject("new", 4);
        return true;
    }));
    EXPECT_EQ(sheet.closed, 1);
    EXPECT_EQ(CurGcOb->Mc, "new");
    EXPECT_EQ(CurAppList->Count(), 4);
    EXPECT_FALSE(FileExists(ProjectFile("new", ".~~qx"))) << "no open-time copy for a new project";
}

// The first call is cancelled and removes nothing. The second, with no answer queued, removes four
// files: the two rotation backups, the backup copy and the open-time copy. The fragment file and
// the project stay.
TEST_F(MainTest, ClearBackupsTakesRotationAndOpenCopiesButKeepsFragments)
{
    start();
    const std::string folder = projectfiles::ProjectFolder();
    for (const char* f : {"备份/a.bak", "备份/a.bak3", "备份/a.~qx1", "a.~~qx", "a(碎片).Bak", "a.qx"})
        write(folder + f, "x");
    prompts.messageAnswers = {MsgResult::Cancel};
    EXPECT_EQ(main.ClearBackups(), 0);
    EXPECT_EQ(prompts.messages[0].text, gbk("你是确定要清除所有工程备份文件吗？"));
    EXPECT_EQ(main.ClearBackups(), 4);
    EXPECT_TRUE(FileExists(folder + "a(碎片).Bak"));
    EXPECT_TRUE(FileExists(folder + "a.qx"));
}

namespace {

// The new-project dialog's OK with the given name, as the real dialog runs it.
TMainController::NewDialogRunner confirmNew(testing_support::FakePrompts& prompts, const std::string& name)
{
    // Runs the real dialog controller on its initial fields with only the name replaced, passing
    // closeOpenProject through; only CloseOK counts as success.
    return [&prompts, name](const std::function<bool()>& closeOpenProject) {
        projectdlg::TNewGcController dialog(prompts, false);
        projectdlg::NewGcFields fields = dialog.InitialFields({});
        fields.name = name;
        return dialog.Confirm(fields, closeOpenProject) == projectdlg::TNewGcController::Result::CloseOK;
    };
}

} // namespace

TEST_F(MainTest, ANewProjectEvaluatesWithTheDelimitersOfAReopenedOne)
{
    start();
    ASSERT_TRUE(main.New(confirmNew(prompts, "fresh")));
    // With the default delimiters the bracketed note is skipped, so 2×3＋1 evaluates to 7 right
    // after creation, not only after the project is reopened.
    const auto evaluate = [&] {
        sheet.evaluator.Expression = gbk("2×3［注］＋1");
        sheet.evaluator.Parse();
        return sheet.evaluator.HasError() ? -1.0L : sheet.evaluator.Value();
    };
    EXPECT_EQ(evaluate(), 7.0L) << "the comment is skipped at once, not only after reopening";
    EXPECT_EQ(CurAppList->GetAttOb()->MemB, "[");
    {
        TAppList onDisk;
        ASSERT_TRUE(onDisk.LoadFromFile(ProjectFile("fresh"), false));
        EXPECT_EQ(onDisk.GetAttOb()->MemE, "]") << "the new file carries them too";
        EXPECT_EQ(onDisk.GetAttOb()->Kua1B, "{");
    }
    ASSERT_TRUE(main.Open(chooseRow(1)));
    EXPECT_EQ(evaluate(), 7.0L);
}

TEST_F(MainTest, AProcessKilledRightAfterCreatingAProjectLeavesItInTheLedger)
{
    start();
    // The child creates the project and then kills itself, so no exit code runs; the parent then
    // finds the new name in the ledger on disk, which shows the ledger was written at the change
    // itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No clean-up of any kind runs after the kill: only what was written at the change counts.
        if (!main.New(confirmNew(prompts, gbk("新工程"))))
            ::_exit(1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    EXPECT_EQ(namesOnDisk(), std::vector<std::string>{gbk("新工程")});
}

// Both opening, which reorders the ledger, and renaming through Properties must reach the ledger
// file on disk at once.
TEST_F(MainTest, OpeningAndRenamingThroughPropertiesWriteTheLedger)
{
    start();
    addEntry("a");
    addEntry("b");
    writeProject("b", 1);
    ASSERT_TRUE(main.Open(chooseRow(2)));
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(main.Properties([] { CurGcOb->SetMc("c"); }));
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"c", "a"}));
}

// A name that leads out of the project folder is refused before anything is read or copied. The
// entry keeps its place in the ledger and the file outside is left untouched.
TEST_F(MainTest, ALedgerEntryThatLeavesTheProjectFolderIsRefused)
{
    start();
    addEntry("a");
    addEntry("../x");
    writeProject("../x", 1); // root/x.qx, beside the project folder
    const std::string outside = read((root / "x.qx").string());
    EXPECT_FALSE(main.Open(chooseRow(2)));
    EXPECT_FALSE(sheet.open);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              gbk("台帐中的工程名为非法值，不能用它打开、保存、改名、导出或删除文件：\r\n") + "../x");
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{"a", "../x"})) << "shown where it was";
    EXPECT_FALSE(std::filesystem::exists(root / "x.~~qx")) << "no open-time copy beside the folder";
    EXPECT_EQ(read((root / "x.qx").string()), outside);
}

TEST_F(MainTest, StartRemovesTheTemporariesOfKilledSavesAndCopiesOnly)
{
    // In every folder the program writes: the program folder (settings), projects, backups, libraries, Temp.
    const std::vector<std::string> folders = {"", "工程文件/", "工程文件/备份/", "定额库/", "Temp/"};
    // Names in stale match the temporary patterns of the program's writers; kept holds near-misses
    // and real files, and the sweep at Start must leave every one of them in every folder.
    const std::vector<std::string> stale = {"~Zq1A2B.tmp", "~Zq0000.tmp", ".copy-123.tmp", ".~a.qx.tmp",
                                            "系统设置.ini.tmp4711-0-0", "建筑.Dek.tmp12-345-99"};
    const std::vector<std::string> kept = {"a.qx",         "a.~~qx",      "a(碎片).Bak",     "~Zq12345.tmp",
                                           "~ZqXYZW.tmp",  ".copy-.tmp",  ".copy-1a.tmp",    "a.tmp",
                                           "Zq1A2B.tmp",   ".tmp1-2-3",   "a.ini.tmp1-2",    "a.ini.tmp1-2-3-4",
                                           "a.ini.tmpx-1-2", "a.xlsx.tmp-Ab3dEf"};
    for (const auto& folder : folders) {
        std::filesystem::create_directories(root / std::filesystem::u8path(folder));
        for (const auto& name : stale)
            write(AppPath + folder + name, "x");
        for (const auto& name : kept)
            write(AppPath + folder + name, "x");
    }
    // A link at a temporary name goes; what it points at stays.
    write((root / "victim").string(), "keep");
    // A link with a temporary's name is removed as a link; the file it points at keeps its bytes.
    // A folder with such a name is kept.
    std::filesystem::create_symlink(root / "victim", root / "工程文件" / ".copy-9.tmp");
    std::filesystem::create_directories(root / "工程文件" / "~Zq1111.tmp"); // a folder is no temporary file

    start();
    for (const auto& folder : folders) {
        for (const auto& name : stale)
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(AppPath + folder + name))) << folder << name;
        for (const auto& name : kept)
            EXPECT_TRUE(FileExists(AppPath + folder + name)) << folder << name;
    }
    EXPECT_FALSE(std::filesystem::is_symlink(root / "工程文件" / ".copy-9.tmp"));
    EXPECT_EQ(read((root / "victim").string()), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(root / "工程文件" / "~Zq1111.tmp"));
}

TEST_F(MainTest, OpeningShowsTheCalculationMethodWhenTheSettingsAskAndItsDelimitersReachTheEvaluator)
{
    start();
    addEntry("p");
    writeProject("p", 1);
    int shownFor = 0;
    // The dialog receives the project's attributes with the defaults already filled in; the
    // delimiters it sets must then reach the sheet's evaluator.
    main.SetCalcMethodDialog([&](TAppAttob* att) {
        ++shownFor;
        EXPECT_EQ(att->MemB, "[") << "the defaults come first";
        att->MemB = att->MemE = "\"";
        IsZtde = true;
        return true;
    });
    ASSERT_TRUE(main.Open(chooseRow(1))); // no settings file: tip is on
    EXPECT_EQ(shownFor, 1);
    EXPECT_EQ(sheet.evaluator.MemB, "\"");
    // Opening only shows the mode; it does not evaluate the items again.
    EXPECT_EQ(sheet.calls, std::vector<std::string>{"mode quota"}) << "nothing is evaluated again at opening";

    // With tip=0 in the settings, the next open does not show the dialog.
    std::ofstream(AppPath + "系统设置.ini", std::ios::binary) << "[desz]\r\ntip=0\r\n";
    ASSERT_TRUE(main.Open(chooseRow(1)));
    EXPECT_EQ(shownFor, 1);
}

TEST_F(MainTest, ChangedDelimitersAreTakenAndEveryItemEvaluatedAgain)
{
    // Before any project is open, CalcMethod refuses and tells the user.
    EXPECT_FALSE(main.CalcMethod());
    EXPECT_EQ(prompts.messages.back().text, gbk("您还没有选择工程"));
    start();
    addEntry("p");
    writeProject("p", 1);
    std::ofstream(AppPath + "系统设置.ini", std::ios::binary) << "[desz]\r\ntip=0\r\n";
    ASSERT_TRUE(main.Open(chooseRow(1)));
    sheet.sampleItem = gbk("2×3\"注\"＋1");

    bool change = false;
    main.SetCalcMethodDialog([&](TAppAttob* att) {
        att->MemB = att->MemE = "\"";
        IsZtde = false;
        return change;
    });
    // When the dialog reports no change, the edits it made to the attributes do not reach the
    // evaluator and only the mode is shown again. When it reports a change, every item is
    // evaluated first and the mode is shown after, so the sample gives 7.
    ASSERT_TRUE(main.CalcMethod());
    EXPECT_EQ(sheet.evaluator.MemB, "[") << "without a change the evaluator keeps its delimiters";
    EXPECT_EQ(sheet.calls, std::vector<std::string>{"mode list"});

    change = true;
    sheet.calls.clear();
    ASSERT_TRUE(main.CalcMethod());
    EXPECT_EQ(sheet.evaluator.MemE, "\"");
    EXPECT_EQ(sheet.calls, (std::vector<std::string>{"evaluate", "mode list"}));
    EXPECT_EQ(sheet.sampleValue, 7);
}

TEST_F(MainTest, TheLayoutDialogSetsAutoSaveOnOkAndTheGridAlways)
{
    start();
    // With no project open, PageSet does nothing. Otherwise the grid layout is applied whatever
    // the dialog answers, and the autosave time is applied first, only on OK.
    EXPECT_FALSE(main.PageSet([] { return true; }));
    addEntry("p");
    writeProject("p", 1);
    ASSERT_TRUE(main.Open(chooseRow(1)));
    sheet.calls.clear();
    ASSERT_TRUE(main.PageSet([] { return false; }));
    EXPECT_EQ(sheet.calls, std::vector<std::string>{"layout"});
    sheet.calls.clear();
    ASSERT_TRUE(main.PageSet([] { return true; }));
    EXPECT_EQ(sheet.calls, (std::vector<std::string>{"autosave", "layout"}));
}
