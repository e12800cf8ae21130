/*
 * Tests the ledger controller, which works over a program folder and a fake prompts port. Each
 * test adds entries and project files through the fixture, calls the controller's command (Open,
 * Delete, Rename, Export, ImportProjectFile, ImportBackup, ImportLegacy or New) and checks four
 * things: the messages and inputs the fake recorded, the entry names in memory and on disk, and
 * the files. The fake answers from the queues messageAnswers, inputAnswers and fileAnswers; when
 * the message queue is empty, a message takes its default button. RecordingPlugin logs the
 * plug-in's load, run and unload steps, so their order can be checked, and fills the list it is
 * given.
 */
#include "workspace/ledger/gc_tz.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "support/counting_password.h"
#include "support/fake_prompts.h"
#include "support/sample_dek.h"
#include "support/program_folder.h"
#include "ground/project_files.h"

#include <QCoreApplication>

#include <unistd.h>

using cp936::gbk;
using ledger::LegacyPlugin;
using ledger::TGcTzController;
using ports::MsgResult;
using projectfiles::FileExists;
using projectfiles::ProjectFile;

namespace {

class LedgerTest : public testing_support::ProgramFolder {
protected:
    // The texts of every message shown so far, in the order they were shown.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : prompts.messages)
            out.push_back(m.text);
        return out;
    }
    // The bytes of a list of the store's own kind, as fill leaves it, saved.
    template <class List, class Fill> std::string storeBytes(Fill fill)
    {
        List list;
        fill(list);
        const std::string file = AppPath + "list.tmp";
        EXPECT_TRUE(list.SaveToFile(file, 0, false));
        return read(file);
    }

    // The bytes of a project file with the given parts (and password), not in the ledger.
    std::string projectBytes(int parts, const std::string& password = {})
    {
        // Written under a scratch name, read, and removed again, so the bytes can be placed
        // anywhere without a stray project file left behind.
        writeProject("bytes-source", parts, password);
        const std::string bytes = read(ProjectFile("bytes-source"));
        std::filesystem::remove(std::filesystem::u8path(ProjectFile("bytes-source")));
        return bytes;
    }
    testing_support::FakePrompts prompts;
    // Declared after prompts, so the port it is given is already constructed.
    TGcTzController ledger{prompts};
};

// Records the order of the plug-in's steps and fills the list like the real one would.
class RecordingPlugin : public LegacyPlugin {
public:
    Status status = Status::Ready;
    int parts = 1;
    std::string name = "legacy";
    std::vector<std::string> steps;
    TAppList* seen = nullptr;

    Status Load() override
    {
        steps.push_back("load");
        return status;
    }
    // Sets AttOb and adds the given number of parts, each with an empty item list, then names the
    // project; it always reports success.
    bool Run(void*, TAppList* list, std::string& out) override
    {
        steps.push_back("run");
        seen = list;
        list->AttOb = std::make_unique<TAppAttob>();
        for (int i = 0; i < parts; ++i) {
            auto* part = new TPartOb;
            part->GGList = std::make_unique<TGGList>();
            list->AddOb(part);
        }
        out = name;
        return true;
    }
    // With a probe set, records whether the probe held at the moment of unloading.
    void Unload() override { steps.push_back(probe ? (probe() ? "unload-after-free" : "unload-before-free") : "unload"); }
    std::function<bool()> probe;
};

} // namespace

TEST_F(LedgerTest, EmptyLedgerShowsOneRowAndOpenTellsTheFileIsMissing)
{
    // An empty ledger still shows one row, with an empty name, and opening it finds no file.
    ASSERT_EQ(ledger.Rows().size(), 1u);
    EXPECT_EQ(ledger.Rows()[0].name, "");
    EXPECT_FALSE(ledger.Open());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("工程文件不存在！"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
}

// A file that is a symbolic link to itself is there, but cannot be read: opening its entry says so and keeps
// the entry; importing it says so and leaves the ledger as it was.
TEST_F(LedgerTest, ALinkToItselfIsToldAsSuchAndNotAsAMissingFile)
{
    addEntry("loop");
    const std::string file = ProjectFile("loop");
    // A link pointing at itself makes any open fail with too many link levels, which the message
    // tells apart from a missing file.
    ASSERT_EQ(::symlink(file.c_str(), file.c_str()), 0);
    // Rows count from 1: row 1 is the first entry.
    ledger.setCurrentRow(1);
    EXPECT_FALSE(ledger.Open());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("工程文件无法打开：\r\n") + cp936::fromUtf8Lossy(file) +
                                            gbk("\r\n符号链接无法跟随：它指向自身，或链接层数过多。"));
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"loop"});

    prompts.messages.clear();
    const std::string outside = AppPath + "self.qx";
    ASSERT_EQ(::symlink(outside.c_str(), outside.c_str()), 0);
    prompts.fileAnswers = {outside};
    EXPECT_FALSE(ledger.ImportProjectFile());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("工程文件无法导入：\r\n") + cp936::fromUtf8Lossy(outside) +
                                            gbk("\r\n符号链接无法跟随：它指向自身，或链接层数过多。\r\n工程台帐没有改动。"));
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"loop"});
}

TEST_F(LedgerTest, OpeningAnEntryWithoutFileRemovesItAndAGoodOneCloses)
{
    addEntry("gone");
    addEntry("here");
    writeProject("here", 1);
    ledger.setCurrentRow(1);
    EXPECT_FALSE(ledger.Open());
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"here"});
    // After the missing entry goes, row 1 is here, which opens.
    EXPECT_EQ(ledger.currentRow(), 1);
    EXPECT_TRUE(ledger.Open());
}

TEST_F(LedgerTest, DeleteAsksWithCancelAsDefaultAndRemovesFileAndEntry)
{
    addEntry("a");
    writeProject("a", 1);
    ledger.Delete(); // the fake takes the default: Cancel
    EXPECT_TRUE(FileExists(ProjectFile("a")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("此操作将永久删除工程文件，不可恢复，请确认是否删除?"));
    EXPECT_EQ(prompts.messages[0].defaultButton, MsgResult::Cancel);
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Warning);
    prompts.messageAnswers = {MsgResult::OK};
    ledger.Delete();
    EXPECT_FALSE(FileExists(ProjectFile("a")));
    EXPECT_TRUE(ledgerNames().empty());
}

TEST_F(LedgerTest, RenameChecksTheNameAndNeverReplacesAFile)
{
    addEntry("a");
    addEntry("B");
    writeProject("a", 1);
    writeProject("B", 1);
    writeProject("stray", 1); // a file outside the ledger
    struct Case {
        std::string typed;
        // Refused names: blank, one with a slash, one with a backslash and dots, b, which clashes
        // with the entry B regardless of case, and stray, which clashes with a file outside the
        // ledger.
        const char* message;
    } refused[] = {{"  ", "工程名为非法值!"},
                   {"x/y", "工程名为非法值!"},
                   {"..\\up", "工程名为非法值!"},
                   {"b", "工程名已经存在，请用其他工程名"},
                   {"stray", "工程名已经存在，请用其他工程名"}};
    for (const Case& c : refused) {
        prompts.messages.clear();
        prompts.inputAnswers = {c.typed};
        ledger.setCurrentRow(1);
        ledger.Rename();
        // Row 1 still reads a after every refusal.
        EXPECT_EQ(ledgerNames()[0], "a") << c.typed;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.typed;
        EXPECT_EQ(prompts.messages[0].text, gbk(c.message)) << c.typed;
    }
    EXPECT_EQ(prompts.inputs.back().caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.inputs.back().prompt, gbk("请输入新工程名称："));
    // The box proposes the current name.
    EXPECT_EQ(prompts.inputs.back().proposal, "a");
    EXPECT_TRUE(FileExists(ProjectFile("a")));

    prompts.inputAnswers = {gbk("新名")};
    ledger.Rename();
    EXPECT_EQ(ledgerNames()[0], gbk("新名"));
    EXPECT_FALSE(FileExists(ProjectFile("a")));
    EXPECT_TRUE(FileExists(ProjectFile(gbk("新名"))));
}

TEST_F(LedgerTest, ExportAsksBeforeOverwritingAndReportsAFailedCopy)
{
    addEntry("a");
    writeProject("a", 2);
    const std::string target = AppPath + "out.qx";
    write(target, "old");
    prompts.fileAnswers = {target};
    // Cancel at the overwrite question leaves the old file as it was.
    prompts.messageAnswers = {MsgResult::Cancel};
    ledger.Export();
    EXPECT_EQ(prompts.fileDialogs[0].spec.title, gbk("工程文件导出"));
    EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("筹录工程文件|*.qx"));
    // The proposed file name is the entry's name with .qx.
    EXPECT_EQ(prompts.fileDialogs[0].spec.fileName, "a.qx");
    EXPECT_EQ(prompts.messages[0].text, gbk("要导出的目录下存在同名文件，是否覆盖此文件？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提问"));
    EXPECT_EQ(read(target), "old");
    prompts.fileAnswers = {target};
    ledger.Export(); // OK by default
    EXPECT_EQ(read(target), read(ProjectFile("a")));
    std::string unwritable = AppPath;
    // A path in a folder that does not exist cannot be written, so the copy fails with an error
    // message.
    unwritable.append("no-folder/x.qx");
    prompts.fileAnswers = {unwritable};
    ledger.Export();
    EXPECT_EQ(prompts.messages.back().icon, ports::MsgIcon::Error);
}

TEST_F(LedgerTest, ImportAddsTheEntryAtTopAndWritesTheLedgerAtOnce)
{
    addEntry("old");
    const std::string outside = AppPath + "proj.qx";
    const std::string bytes = projectBytes(2);
    write(outside, bytes);
    prompts.fileAnswers = {outside};
    EXPECT_TRUE(ledger.ImportProjectFile());
    EXPECT_EQ(prompts.fileDialogs[0].spec.title, gbk("导入工程文件"));
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{"proj", "old"}));
    EXPECT_EQ(read(ProjectFile("proj")), bytes);
    // The ledger on disk already has the new entry at the top, without a separate save.
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"proj", "old"}));
}

TEST_F(LedgerTest, ImportClashYesReplacesNoAsksUntilFreeCancelKeepsAll)
{
    // Creation time 5.0, so the Yes case can show that the replaced entry gets a newer one.
    addEntry("Proj", 5.0);
    addEntry("taken");
    const std::string original = projectBytes(1);
    const std::string imported = projectBytes(2);
    write(ProjectFile("Proj"), original);
    const std::string outside = AppPath + "proj.qx";
    write(outside, imported);

    // Cancel: nothing changes.
    prompts.fileAnswers = {outside};
    prompts.messageAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(ledger.ImportProjectFile());
    EXPECT_EQ(prompts.messages[0].text, gbk("工程已存在！你要覆盖它吗？"));
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNoCancel);
    EXPECT_EQ(read(ProjectFile("Proj")), original);

    // No: a bad name and taken names are asked again; the trimmed free one is used.
    prompts.fileAnswers = {outside};
    prompts.messageAnswers = {MsgResult::No};
    // a:b is refused as a bad name, TAKEN clashes with taken regardless of case, and "  fresh  "
    // is trimmed to fresh, which is free: three inputs in all.
    prompts.inputAnswers = {std::string("a:b"), std::string("TAKEN"), std::string("  fresh  ")};
    EXPECT_TRUE(ledger.ImportProjectFile());
    EXPECT_EQ(prompts.inputs[0].caption, gbk("重命名"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入新的工程名称："));
    EXPECT_EQ(prompts.inputs.size(), 3u);
    EXPECT_EQ(ledgerNames()[0], "fresh");
    EXPECT_EQ(read(ProjectFile("fresh")), imported);

    // Yes: the entry is replaced (new time, at the top) and its file overwritten.
    prompts.fileAnswers = {outside};
    prompts.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(ledger.ImportProjectFile());
    // After the No case the order is fresh, Proj, taken; Yes moves Proj back to the top.
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{"Proj", "fresh", "taken"}));
    EXPECT_GT(GcList->GetObject(0)->CreDate, 5.0);
    EXPECT_EQ(read(ProjectFile("Proj")), imported);
}

TEST_F(LedgerTest, ImportingTheProjectsOwnFileNeverTruncatesIt)
{
    addEntry("same");
    const std::string content = projectBytes(1);
    write(ProjectFile("same"), content);
    prompts.fileAnswers = {ProjectFile("same")};
    prompts.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(ledger.ImportProjectFile());
    // Source and target are the same file; after the overwrite its content is unchanged.
    EXPECT_EQ(read(ProjectFile("same")), content);
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"same"});
}

TEST_F(LedgerTest, AFileThatDoesNotReadAsAProjectIsNotImportedAndTheUserIsToldWhy)
{
    addEntry("old");
    const std::string good = projectBytes(3);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"an empty file", "", "文件是空的（0 字节），没有任何数据。"},
        {"a truncated file", good.substr(0, good.size() / 2),
         "压缩数据无法解压：数据已损坏，或解压后不是声明的长度，文件已损坏或被截断。"},
        {"a text file", "no project", "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
        // Files of the store that hold no project: they read as a list, and are refused all the same.
        {"a ledger", storeBytes<TGcList>([](TGcList& l) { l.NewZqob("TGcOb", true)->Mc = "a"; }), "不是工程文件"},
        {"an empty ledger", storeBytes<TGcList>([](TGcList&) {}), "不是工程文件"},
        {"a library", storeBytes<TSectionList>([](TSectionList& l) { testing_support::AddSampleChapter(l, "土方", {{"1-1", "挖土", "m3"}}); }),
         "不是工程文件"},
        {"a navigation file", storeBytes<TSecList>([](TSecList& l) { l.AddOb(new TSecNode); }), "不是工程文件"},
        {"a chapter file", storeBytes<TDEList>([](TDEList& l) { l.AddOb(new TDEOb); }), "不是工程文件"},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        const std::string outside = AppPath + "bad.qx";
        write(outside, c.bytes);
        prompts.fileAnswers = {outside};
        EXPECT_FALSE(ledger.ImportProjectFile()) << c.what;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].text, gbk("工程文件无法导入：\r\n") + cp936::fromUtf8Lossy(outside) + "\r\n" +
                                                gbk(c.reason) + gbk("\r\n工程台帐没有改动。"))
            << c.what;
        EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
        EXPECT_EQ(ledgerNames(), std::vector<std::string>{"old"}) << c.what;
        // A refused file leaves no copy in the project folder.
        EXPECT_FALSE(FileExists(ProjectFile("bad"))) << c.what;
    }
    // A file refused for its content leads to no rename question.
    EXPECT_TRUE(prompts.inputs.empty());
}

TEST_F(LedgerTest, AProtectedProjectIsImportedWithoutAskingItsPassword)
{
    testing_support::CountingPasswordPort password;
    const std::string bytes = projectBytes(2, "secret");
    const std::string outside = AppPath + "locked.qx";
    write(outside, bytes);
    prompts.fileAnswers = {outside};
    EXPECT_TRUE(ledger.ImportProjectFile());
    // The counting port stays at 0: the file is copied as bytes, and its password is never asked.
    EXPECT_EQ(password.asked, 0);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"locked"});
    EXPECT_EQ(read(ProjectFile("locked")), bytes);
}

TEST_F(LedgerTest, RestoredFilesMoveOrAddTheirEntriesToTheTop)
{
    addEntry("a", 3.0);
    addEntry("b", 4.0);
    ledger.setCurrentRow(2);
    std::string asked;
    // The callback gets the selected entry's name, b at row 2, and fills in the restored paths.
    EXPECT_TRUE(ledger.ImportBackup([&](const std::string& selected, std::vector<std::string>& restored) {
        asked = selected;
        restored = {ProjectFile("B"), ProjectFile(gbk("甲(碎片)"))};
        return true;
    }));
    EXPECT_EQ(asked, "b");
    // Each restored file goes to the top in turn. B matches the entry b and moves it; 甲(碎片) is new
    // and ends up on top: 甲(碎片), b, a.
    EXPECT_EQ(ledgerNames(), (std::vector<std::string>{gbk("甲(碎片)"), "b", "a"}));
    EXPECT_EQ(GcList->GetObject(1)->CreDate, 4.0) << "a moved entry keeps its creation time";
    // A callback that returns false makes the import fail.
    EXPECT_FALSE(ledger.ImportBackup([](const std::string&, std::vector<std::string>&) { return false; }));
}

TEST_F(LedgerTest, PluginImportSavesTheProjectAndFreesTheListBeforeUnloading)
{
    RecordingPlugin plugin;
    plugin.probe = [&] { return plugin.seen != nullptr; };
    int owner = 0;
    ledger.ImportLegacy(plugin, &owner);
    // Load, run, then unload, with the probe holding at unload.
    EXPECT_EQ(plugin.steps, (std::vector<std::string>{"load", "run", "unload-after-free"}));
    EXPECT_EQ(ledgerNames(), std::vector<std::string>{"legacy"});
    EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"legacy"});
    TAppList saved;
    ASSERT_TRUE(saved.LoadFromFile(ProjectFile("legacy"), false));
    // The saved file reads back with the plug-in's one part.
    EXPECT_EQ(saved.Count(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("工程已导入！打开工程后请点击重新计算更新计算结果！"));
}

TEST_F(LedgerTest, PluginWithoutPartsOrWithABadNameChangesNothingUnasked)
{
    RecordingPlugin empty;
    empty.parts = 0;
    // With no parts the plug-in is still unloaded, but nothing is added and nothing is said.
    ledger.ImportLegacy(empty, nullptr);
    EXPECT_EQ(empty.steps.back(), "unload");
    EXPECT_TRUE(ledgerNames().empty());
    EXPECT_TRUE(prompts.messages.empty());

    RecordingPlugin escaping;
    escaping.name = "../../outside";
    // No answer is queued, so after the bad-name message the rename box is cancelled and nothing
    // is written outside the folder.
    ledger.ImportLegacy(escaping, nullptr); // the rename box is cancelled
    EXPECT_EQ(prompts.messages.at(0).text, gbk("工程名为非法值!"));
    EXPECT_TRUE(ledgerNames().empty());
    EXPECT_FALSE(FileExists(AppPath + "outside.qx"));
}

TEST_F(LedgerTest, PluginFileMissingIsToldAndAMissingExportIsSilent)
{
    RecordingPlugin missing;
    missing.status = LegacyPlugin::Status::FileMissing;
    ledger.ImportLegacy(missing, nullptr);
    EXPECT_EQ(texts(), std::vector<std::string>{gbk("插件不存在！")});
    RecordingPlugin noExport;
    noExport.status = LegacyPlugin::Status::ExportMissing;
    ledger.ImportLegacy(noExport, nullptr);
    // A missing export stops after load: no run and no message; the count stays at the one message
    // from the first plug-in.
    EXPECT_EQ(noExport.steps, (std::vector<std::string>{"load", "unload"}));
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// The real loader over the stub modules of the platform tests.
TEST_F(LedgerTest, LibraryPluginOverStubModules)
{
    // The stub modules sit beside the test program; the test is skipped when they were not built.
    const std::string stubs = QCoreApplication::applicationDirPath().toStdString() + "/platform/stubs/";
    if (!FileExists(stubs + "libplugin_stub_with_export.so"))
        GTEST_SKIP() << "stub modules not built";
    ledger::LibraryPlugin without(stubs + "libplugin_stub_without_export.so");
    ledger.ImportLegacy(without, nullptr);
    EXPECT_TRUE(prompts.messages.empty());

    ledger::LibraryPlugin with(stubs + "libplugin_stub_with_export.so");
    int owner = 0;
    // The stub adds no parts, so, as with the empty plug-in above, nothing is saved or shown.
    ledger.ImportLegacy(with, &owner); // the stub converts nothing: no parts, nothing saved
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(ledgerNames().empty());

    // No file at this path gives the same message as FileMissing.
    ledger::LibraryPlugin none(AppPath + "Plug-Ins/libImpora.so");
    ledger.ImportLegacy(none, nullptr);
    EXPECT_EQ(texts(), std::vector<std::string>{gbk("插件不存在！")});
}

TEST_F(LedgerTest, EveryChangeToTheLedgerIsOnDiskAtOnce)
{
    addEntry("gone");
    addEntry("a");
    addEntry("b");
    writeProject("a", 1);
    writeProject("b", 1);
    ledger.setCurrentRow(1);
    // Row 1 is gone, whose file is missing, so opening it removes the entry and writes the ledger.
    ledger.Open(); // no file: the entry goes
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"a", "b"}));

    prompts.inputAnswers = {"c"};
    ledger.Rename();
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"c", "b"}));

    prompts.messageAnswers = {MsgResult::OK};
    ledger.setCurrentRow(2);
    ledger.Delete();
    EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"c"});

    ledger.ImportBackup([&](const std::string&, std::vector<std::string>& restored) {
        restored = {ProjectFile("r")};
        return true;
    });
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"r", "c"}));

    // Entries made during New are on disk when it returns.
    ledger.New([&] {
        addEntry("n");
        return true;
    });
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"r", "c", "n"}));
}

TEST_F(LedgerTest, AnEntryWhoseNameIsNoFileNameIsShownButNeverFollowed)
{
    // Names a typed name could never be, as a damaged or planted ledger file may hold them.
    const std::string outside = (root / "x.qx").string();
    write(outside, "outside");
    const std::string refusal = gbk("台帐中的工程名为非法值，不能用它打开、保存、改名、导出或删除文件：\r\n");
    // A parent-directory name, a name with a byte before a slash and dots, and a three-byte name
    // with a NUL inside.
    for (const std::string& bad : {std::string("../x"), std::string("\x81/../x"), std::string("x\0y", 3)}) {
        SCOPED_TRACE(bad);
        GcList->FreeAllOb();
        addEntry(bad);
        prompts.messages.clear();
        ledger.setCurrentRow(1);
        EXPECT_EQ(ledger.Rows()[0].name, bad) << "shown";

        EXPECT_FALSE(ledger.Open());
        prompts.inputAnswers = {"renamed"};
        ledger.Rename();
        prompts.fileAnswers = {(root / "exported.qx").string()};
        ledger.Export();
        // Open, Rename and Export are each refused with the same message, before any box is shown.
        ASSERT_EQ(prompts.messages.size(), 3u);
        for (const auto& message : prompts.messages)
            EXPECT_EQ(message.text, refusal + bad);
        EXPECT_TRUE(prompts.inputs.empty()) << "refused before anything is asked";
        EXPECT_EQ(ledgerNames(), std::vector<std::string>{bad}) << "kept: opening does not remove it";

        prompts.messageAnswers = {MsgResult::OK};
        ledger.Delete();
        // Delete drops the entry but touches no file: the file outside keeps its content, and no
        // renamed or exported file appears.
        EXPECT_TRUE(ledgerNames().empty()) << "deleting drops the entry, no file";
        EXPECT_EQ(read(outside), "outside");
        EXPECT_FALSE(std::filesystem::exists(root / "renamed.qx"));
        EXPECT_FALSE(std::filesystem::exists(root / "exported.qx"));
    }
}
