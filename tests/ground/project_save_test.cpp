/*
 * Tests the save and load wrappers for list files. A save moves the previous file into the 备份
 * subfolder, leaves no extra file and, on failure, keeps the old bytes and shows one error
 * message. A missing folder is made only when SaveOptions asks for it. A load reports each kind of
 * damage in its result without throwing. The prompts double records messages in prompts.messages
 * instead of showing them. TFileStream::SetWriteFault lets a test make writes fail, and TearDown
 * clears that hook so it cannot carry into the next test.
 */
#include "ground/project_save.h"

#include "core/globals/global_var.h"
#include "core/store/zq_stream.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/store_tokens.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using cp936::gbk;
using projectsave::LoadListFile;
using projectsave::LoadMessages;
using projectsave::SavedFile;
using projectsave::SaveListFile;
using projectsave::SaveOptions;

namespace {

class ProjectSave : public ::testing::Test {
protected:
    void SetUp() override { RegisterModelClasses(); }
    // The hook is cleared here as well as in the test body, so an assertion that returns early
    // still leaves writes working.
    void TearDown() override { TFileStream::SetWriteFault({}); }

    static std::string read(const std::string& path)
    {
        // u8path is needed because the paths hold UTF-8 names outside ASCII.
        std::ifstream in(fs::u8path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Builds a project of the given size. Its parts are named P0, P1 and so on, and each has its
    // own empty GGList.
    static std::unique_ptr<TAppList> project(int parts)
    {
        auto list = std::make_unique<TAppList>();
        for (int i = 0; i < parts; ++i) {
            auto* part = new TPartOb;
            part->Mc.assign(1, 'P');
            part->Mc.append(std::to_string(i));
            part->GGList = std::make_unique<TGGList>();
            list->AddOb(part);
        }
        return list;
    }
    // Lists the backup subfolder's entries by name.
    std::vector<std::string> backups() const { return testing_support::TempFolder::List(folder + "/备份"); }

    testing_support::FakePrompts prompts;
    testing_support::TempFolder temp{"calcora-save"};
    // The 工程文件 subfolder is not created here; a save makes it only when createFolder is set.
    std::string folder = temp.path + "/工程文件";
    std::string file = folder + "/甲.qx";
};

} // namespace

TEST_F(ProjectSave, TheOldFileGoesIntoTheRotationBeforeTheNewOneReplacesIt)
{
    // Designated initializers must follow the declaration order of SaveOptions. createFolder is
    // needed because the folder does not exist yet.
    const SaveOptions withBackup{.backupExt = "bak", .recordCount = 0, .showProgress = false, .createFolder = true};
    ASSERT_TRUE(SaveListFile(prompts, *project(1), file, SavedFile::Project, withBackup));
    EXPECT_FALSE(fs::exists(fs::u8path(folder + "/备份"))) << "nothing to back up the first time";
    const std::string first = read(file);

    // The second save moves the first file's bytes to 备份/甲.bak, with backupExt as its extension,
    // before the new two-part file takes the name.
    ASSERT_TRUE(SaveListFile(prompts, *project(2), file, SavedFile::Project, withBackup));
    EXPECT_EQ(backups(), (std::vector<std::string>{"甲.bak"}));
    EXPECT_EQ(read(folder + "/备份/甲.bak"), first);
    TAppList back;
    ASSERT_TRUE(back.LoadFromFile(file, false));
    EXPECT_EQ(back.Count(), 2);
    // The folder holds only the backup subfolder and the saved file.
    EXPECT_EQ(testing_support::TempFolder::List(folder), (std::vector<std::string>{"备份", "甲.qx"}))
        << "no temporary file stays";
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ProjectSave, AFailureKeepsTheFileAndTellsItsKindFileAndReason)
{
    // Writes a good file whose bytes every failed save below must leave untouched.
    ASSERT_TRUE(SaveListFile(prompts, *project(1), file, SavedFile::Project,
                             {.backupExt = "", .recordCount = 0, .showProgress = false, .createFolder = true}));
    const std::string before = read(file);

    struct Case {
        SavedFile kind;
        const char* lead;
    };
    // Both kinds are checked, because each kind has its own first line in the message.
    for (const Case c : {Case{SavedFile::Project, "工程文件保存失败：\r\n"}, Case{SavedFile::Ledger, "工程台帐保存失败：\r\n"}}) {
        prompts.messages.clear();
        // The hook returns true for every write size, so every write fails.
        TFileStream::SetWriteFault([](std::size_t) { return true; });
        const TSaveResult failed = SaveListFile(prompts, *project(30), file, c.kind);
        TFileStream::SetWriteFault({});
        EXPECT_FALSE(failed);
        EXPECT_FALSE(failed.Reason.empty());
        EXPECT_EQ(read(file), before) << "the file stays as it was";
        ASSERT_EQ(prompts.messages.size(), 1u);
        // The message joins the kind's lead, the file name converted from UTF-8, the reason given
        // for the failed write and a closing line, each separated by CR LF.
        EXPECT_EQ(prompts.messages[0].text, gbk(c.lead) + cp936::fromUtf8Lossy(file) + "\r\n" + gbk("写入失败：磁盘空间不足") +
                                                gbk("\r\n磁盘上的文件没有改动。"));
        EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
    }
}

TEST_F(ProjectSave, AMissingFolderIsMadeOnlyWhenAsked)
{
    // Default options do not create the folder, so this save fails and shows one message.
    const TSaveResult refused = SaveListFile(prompts, *project(1), file, SavedFile::Project);
    EXPECT_FALSE(refused);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // rfind at position 0 returning 0 checks that the message starts with the lead and the file
    // name.
    EXPECT_EQ(prompts.messages[0].text.rfind(gbk("工程文件保存失败：\r\n") + cp936::fromUtf8Lossy(file) + "\r\n", 0), 0u);
    EXPECT_FALSE(fs::exists(fs::u8path(folder)));

    EXPECT_TRUE(SaveListFile(prompts, *project(1), file, SavedFile::Project,
                             {.backupExt = "", .recordCount = 0, .showProgress = false, .createFolder = true}));
    EXPECT_TRUE(fs::exists(fs::u8path(file)));
}

TEST_F(ProjectSave, TheReasonIsConvertedOnceFromUtf8)
{
    // A reason passed in UTF-8 ends up as CP936 text equal to gbk of the whole expected message,
    // so it is converted exactly once.
    EXPECT_EQ(projectsave::FailureText(SavedFile::Ledger, "/a/乙.bin", "“乙” 只读"),
              gbk("工程台帐保存失败：\r\n/a/乙.bin\r\n“乙” 只读\r\n磁盘上的文件没有改动。"));
    // An empty reason drops its line entirely, leaving the lead, the file name and the closing
    // line.
    EXPECT_EQ(projectsave::FailureText(SavedFile::Project, "/a/b.qx", ""),
              gbk("工程文件保存失败：\r\n/a/b.qx\r\n磁盘上的文件没有改动。"));
}

TEST_F(ProjectSave, ALoadReportsEachDamageWithoutThrowingAndTellsTheUserOnce)
{
    using testing_support::Tokens;
    // Hand-built ledger bytes: a header, an object, and a head that declares the given number of
    // children with a TGcOb field list. Each case appends its own item data.
    const auto ledger = [](int declared) {
        return Tokens().Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild")
            .Int32(declared).Slot("TGcOb").Fields({{"Mc", 1}, {"CreDate", 3}});
    };
    TGcList whole;
    whole.NewZqob("TGcOb", true)->Mc = "a";
    ASSERT_TRUE(SaveListFile(prompts, whole, file, SavedFile::Ledger,
                             {.backupExt = "", .recordCount = 0, .showProgress = false, .createFolder = true}));
    // A real saved ledger; the truncated case cuts its last 6 bytes.
    const std::string packed = read(file);

    // Which prompt the user should see: none, the damage message, or the partial message.
    enum class Told { Nothing, Damaged, Partial };
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // nothing: no file
        bool loaded, partial, refused;
        TStoreErrorKind kind;
        int items;
        Told told;
    };
    // In the last case the head declares 2 items but ends after 1, so the load counts as loaded
    // and partial, keeps 1 item and shows only the partial text.
    const Case cases[] = {
        {"missing", std::nullopt, false, false, false, TStoreErrorKind::Missing, 0, Told::Nothing},
        {"truncated", packed.substr(0, packed.size() - 6), false, false, false, TStoreErrorKind::Decompression, 0,
         Told::Damaged},
        {"a bad field value", ledger(2).String("a").Double(1).Int32(-1).Double(2).Bytes(), false, false, false,
         TStoreErrorKind::ReadFailed, 2, Told::Damaged},
        {"a wrong header", Tokens().Header(-1).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("nchild")
                               .Slot("EndHead").Bytes(),
         false, false, false, TStoreErrorKind::Rejected, 0, Told::Nothing},
        {"a refused password", Tokens().Header(0, "secret").Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                   .Slot("nchild").Slot("EndHead").Bytes(),
         false, false, true, TStoreErrorKind::Rejected, 0, Told::Nothing},
        {"ended before its count", ledger(2).String("a").Double(1).Slot("EndHead").Bytes(), true, true, false,
         TStoreErrorKind::Missing, 1, Told::Partial},
    };
    // With withFileAndReason set, damaged is followed by the file name and the reason. The partial
    // text is shown on its own.
    const LoadMessages messages{.damaged = gbk("读不出："), .withFileAndReason = true, .partial = gbk("读出一部分"),
                                .caption = gbk("禾岚提示"), .icon = ports::MsgIcon::Error};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no file, so the missing case really has none and the others write
        // their bytes fresh.
        fs::remove(fs::u8path(file));
        if (c.bytes)
            std::ofstream(fs::u8path(file), std::ios::binary) << *c.bytes;
        prompts.messages.clear();
        TGcList list;
        TLoadResult result;
        EXPECT_NO_THROW(result = LoadListFile(prompts, list, file, messages));
        EXPECT_EQ(result.Loaded, c.loaded);
        EXPECT_EQ(result.Partial, c.partial);
        EXPECT_EQ(result.Refused, c.refused);
        // Kind is checked only when nothing loaded, since the partial case loads.
        if (!c.loaded) {
            EXPECT_EQ(result.Kind, c.kind) << result.Reason;
        }
        EXPECT_EQ(result.Damaged(), c.told == Told::Damaged);
        // Items read before the damage stay in the list, for example 1 item in the partial case.
        EXPECT_EQ(list.Count(), c.items) << "what was read before the damage stays";
        if (c.told == Told::Nothing) {
            EXPECT_TRUE(prompts.messages.empty());
            continue;
        }
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
        if (c.told == Told::Partial) {
            EXPECT_EQ(prompts.messages[0].text, gbk("读出一部分"));
            continue;
        }
        EXPECT_EQ(prompts.messages[0].text.rfind(gbk("读不出：") + "\r\n" + cp936::fromUtf8Lossy(file) + "\r\n", 0), 0u)
            << "the caller's text, then the file and the reason";
        if (c.kind == TStoreErrorKind::ReadFailed) {
            // Reason is compared with a plain literal, not gbk, so the result keeps it in UTF-8
            // while the message text is CP936.
            EXPECT_EQ(result.Reason, "文件中的数据已损坏，读到中途出错。");
        }
    }
}
