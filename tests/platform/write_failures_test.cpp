// Every way a write can fail, through every writer: a project save, a ledger save, a workbook export and a
// file written whole (the quantity file, a report's PDF). Each names its cause in Chinese, says the file on
// the disk is unchanged, and leaves it so.

#include "ground/project_save.h"
#include "platform/xlsx_writer.h"

#include "core/io/file_io.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/store/zq_stream.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

using cp936::gbk;

namespace {

namespace fs = std::filesystem;

struct Reason {
    const char* what;
    // Prepares the folder and gives the path a writer is asked to write.
    std::function<std::string(const std::string& folder, const char* name)> setUp;
    const char* cause;
    bool needsFullDisk = false; // shown only by the store's write seam
};

std::string Old(const std::string& path)
{
    EXPECT_TRUE(WriteFileAtomically(path, "old bytes"));
    return path;
}

const Reason kReasons[] = {
    {"a read-only file",
     [](const std::string& folder, const char* name) {
         const std::string path = Old(folder + "/" + name);
         ::chmod(path.c_str(), 0444);
         return path;
     },
     "文件是只读的"},
    {"a folder",
     [](const std::string& folder, const char* name) {
         fs::create_directories(folder + "/" + name + "/inside");
         return folder + "/" + name;
     },
     "同名的是一个文件夹"},
    {"a missing folder", [](const std::string& folder, const char* name) { return folder + "/无此文件夹/" + name; },
     "文件夹不存在"},
    {"a file where a folder should be",
     [](const std::string& folder, const char* name) { return Old(folder + "/文件") + "/" + name; },
     "路径中有一个文件占了文件夹的位置"},
    {"a full disk", [](const std::string& folder, const char* name) { return Old(folder + "/" + name); },
     "写入失败：磁盘空间不足", true},
};

std::optional<std::string> Bytes(const std::string& path) { return ReadWholeFile(path, 1 << 20); }

} // namespace

TEST(WriteFailures, EveryReasonIsToldInChineseAndTheFileStaysAsItWas)
{
    using projectsave::SavedFile;
    RegisterModelClasses();
    for (const Reason& r : kReasons) {
        SCOPED_TRACE(r.what);
        testing_support::TempFolder folder;
        const auto sub = [&](const char* name) {
            fs::create_directories(folder.path + "/" + name);
            return folder.path + "/" + name;
        };
        const std::string unchanged = gbk("\r\n磁盘上的文件没有改动。");

        // The project and the ledger: their own lead, the file, the cause.
        for (const auto& [kind, lead] : {std::pair{SavedFile::Project, "工程文件保存失败：\r\n"},
                                         std::pair{SavedFile::Ledger, "工程台帐保存失败：\r\n"}}) {
            const std::string path = r.setUp(sub(kind == SavedFile::Project ? "p" : "l"), "a.qx");
            const auto before = Bytes(path);
            testing_support::FakePrompts prompts;
            TAppList project;
            project.AddOb(new TPartOb());
            if (r.needsFullDisk)
                TFileStream::SetWriteFault([](std::size_t) { return true; });
            EXPECT_FALSE(projectsave::SaveListFile(prompts, project, path, kind));
            TFileStream::SetWriteFault({});
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text,
                      gbk(lead) + cp936::fromUtf8Lossy(path) + "\r\n" + gbk(r.cause) + unchanged);
            EXPECT_EQ(Bytes(path), before);
        }
        if (r.needsFullDisk)
            continue;

        // A workbook.
        const std::string book = r.setUp(sub("x"), "x.xlsx");
        const auto bookBefore = Bytes(book);
        platform::SpreadsheetTable table;
        table.set(0, 0, "1");
        try {
            platform::WriteXlsx(table, book);
            ADD_FAILURE() << "written";
        } catch (const platform::XlsxWriteError& e) {
            EXPECT_EQ(std::string(e.what()),
                      gbk("电子表格文件写入失败：") + cp936::fromUtf8Lossy(book) + "\r\n" + gbk(r.cause) + unchanged);
            EXPECT_EQ(e.cause, gbk(r.cause));
        }
        EXPECT_EQ(Bytes(book), bookBefore);

        // A file written whole.
        const std::string whole = r.setUp(sub("w"), "w.gck");
        const auto wholeBefore = Bytes(whole);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(whole, "new bytes", &error));
        EXPECT_EQ(error, r.cause);
        EXPECT_EQ(Bytes(whole), wholeBefore);
    }
}
