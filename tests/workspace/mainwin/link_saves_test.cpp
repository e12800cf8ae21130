// Every writer that replaces a whole file, given a symbolic link: the link stays, the file it names gets the
// new content, and the temporary is made beside that file. The link's folder is on another file system than
// the file (when /dev/shm is a separate one), so a temporary made in the link's folder could not be renamed
// over the file and the save would fail.

#include "core/io/file_io.h"
#include "core/model/gc_list.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "libraries/logic/dek_groups.h"
#include "platform/report/page_painter.h"
#include "platform/xlsx_writer.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/temp_folder.h"
#include "workspace/ground/project_files.h"
#include "workspace/ground/project_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A folder for the linked-to files, on a file system of its own when there is one.
struct TargetFolder {
    TargetFolder()
    {
        const fs::path shm = "/dev/shm";
        std::error_code ec;
        const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
        path = base / ("calcora-link-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TargetFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    static inline int counter = 0;
    fs::path path;
};

struct Writer {
    const char* what;
    const char* name;
    // Writes through the path; whether the writer says it saved.
    std::function<bool(const std::string& path)> write;
    // Whether the bytes are this writer's new content.
    std::function<bool(const std::string& path)> readsBack;
};

bool loads(tzqlist& list, const std::string& path) { return list.LoadFromFile(path, false).Loaded; }

std::vector<Writer> writers()
{
    static testing_support::FakePrompts prompts;
    return {
        {"project ledger through the project save", "GcList.bin",
         [](const std::string& path) {
             TGcList list;
             auto* entry = new TGcOb;
             entry->Mc = "new";
             list.AddOb(entry);
             return projectsave::SaveListFile(prompts, list, path, projectsave::SavedFile::Ledger).Saved;
         },
         [](const std::string& path) {
             TGcList list;
             return loads(list, path) && list.Count() == 1;
         }},
        {"quota library", "a.Dek",
         [](const std::string& path) {
             TSectionList list;
             list.AddOb(new TSectionOb);
             return list.SaveToFile(path, 0, false).Saved;
         },
         [](const std::string& path) {
             TSectionList list;
             return loads(list, path) && list.Count() == 1;
         }},
        {"navigation tree", "a.idx",
         [](const std::string& path) {
             TSecList list;
             list.AddOb(new TSecNode);
             return list.SaveToFile(path, 0, false).Saved;
         },
         [](const std::string& path) {
             TSecList list;
             return loads(list, path) && list.Count() == 1;
         }},
        {"group file", "g.lst", [](const std::string& path) { return dekgroups::WriteGroupFile(path, {"a", "b"}); },
         [](const std::string& path) { return dekgroups::ReadGroupFile(path) == std::vector<std::string>{"a", "b"}; }},
        {"INI file", "s.ini", [](const std::string& path) { return TIniFile(path).WriteString("s", "k", "new"); },
         [](const std::string& path) { return TIniFile(path).ReadString("s", "k", "") == "new"; }},
        {"spreadsheet export", "e.xlsx",
         [](const std::string& path) {
             platform::SpreadsheetTable table;
             table.set(0, 0, "new");
             platform::WriteXlsx(table, path);
             return true;
         },
         [](const std::string& path) { return readAll(path).starts_with("PK"); }},
        {"PDF export", "r.pdf",
         [](const std::string& path) {
             report::PreparedReport report;
             report.pages.emplace_back();
             report::writePdf(report, QString::fromStdString(path));
             return true;
         },
         [](const std::string& path) { return readAll(path).starts_with("%PDF"); }},
        {"project export (a copy)", "p.qx",
         [](const std::string& path) {
             const std::string source = fs::path(path).parent_path().string() + "/source.bin";
             std::ofstream(source, std::ios::binary) << "new";
             const bool copied = projectfiles::CopyFileOver(source, path);
             fs::remove(source);
             return copied;
         },
         [](const std::string& path) { return readAll(path) == "new"; }},
    };
}

// The entries of a folder that are not the expected ones: temporaries left behind.
std::vector<std::string> othersIn(const fs::path& folder, const std::vector<std::string>& expected)
{
    std::vector<std::string> others;
    for (const auto& name : TempFolder::List(folder.string()))
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            others.push_back(name);
    return others;
}

} // namespace

TEST(LinkSaves, EveryWriterReplacesTheFileALinkNamesAndKeepsTheLink)
{
    RegisterModelClasses();
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        TempFolder links;
        TargetFolder targets;
        const fs::path file = targets.path / w.name;
        std::ofstream(file, std::ios::binary) << "old";
        fs::create_directories(targets.path / "sub");
        // A chain: a relative link to a link in another folder, which names the file.
        fs::create_symlink(fs::path("..") / w.name, targets.path / "sub" / "hop");
        const fs::path link = fs::path(links.path) / w.name;
        fs::create_symlink(targets.path / "sub" / "hop", link);

        ASSERT_TRUE(w.write(link.string()));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(targets.path / "sub" / "hop"));
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_TRUE(w.readsBack(file.string())) << readAll(file).substr(0, 16);
        EXPECT_EQ(othersIn(links.path, {w.name}), std::vector<std::string>{});
        EXPECT_EQ(othersIn(targets.path, {w.name, "sub", "备份"}), std::vector<std::string>{});

        // A link that names no file yet: the file is made where it points.
        const fs::path fresh = targets.path / (std::string("fresh-") + w.name);
        const fs::path dangling = fs::path(links.path) / (std::string("d-") + w.name);
        fs::create_symlink(fresh, dangling);
        ASSERT_TRUE(w.write(dangling.string()));
        EXPECT_TRUE(fs::is_symlink(dangling));
        EXPECT_TRUE(w.readsBack(fresh.string()));
    }
}

TEST(LinkSaves, SaveTargetFollowsChainsAndStopsAtLoops)
{
    TempFolder dir;
    const fs::path d = dir.path;
    fs::create_directories(d / "x");
    fs::create_symlink("x/b", d / "a"); // relative to a's folder
    fs::create_symlink("../c", d / "x" / "b"); // relative to b's folder
    EXPECT_EQ(SaveTarget((d / "a").string()), (d / "x" / ".." / "c").string());
    EXPECT_EQ(SaveTarget((d / "plain").string()), (d / "plain").string());
    fs::create_symlink("loop2", d / "loop1");
    fs::create_symlink("loop1", d / "loop2");
    EXPECT_EQ(SaveTarget((d / "loop1").string()), (d / "loop1").string());
}

TEST(LinkSaves, AWriteThatCannotReplaceItsTargetLeavesNoTemporary)
{
    RegisterModelClasses();
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        TempFolder dir;
        // The target is a folder with something in it: the temporary is written, and the rename over it fails.
        const fs::path target = fs::path(dir.path) / w.name;
        fs::create_directories(target / "inside");
        bool saved = true;
        try {
            saved = w.write(target.string());
        } catch (const std::exception&) {
            saved = false;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(TempFolder::List(dir.path), std::vector<std::string>{w.name});
        EXPECT_TRUE(fs::is_directory(target / "inside"));
    }
}
