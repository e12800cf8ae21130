// Every writer that replaces a whole file, given a symbolic link: the link stays, the file it names gets the
// new content, and the temporary is made beside that file. The link's folder is on another file system than
// the file (when /dev/shm is a separate one), so a temporary made in the link's folder could not be renamed
// over the file and the save would fail.

#include "core/io/file_io.h"
#include "core/model/gc_list.h"
#include "core/model/model.h"
#include "core/model/nav_tree.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/store/zq_stream.h"
#include "libraries/logic/dek_groups.h"
#include "platform/report/page_painter.h"
#include "platform/xlsx_writer.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/temp_folder.h"
#include "ground/project_files.h"
#include "ground/project_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <csignal>
#include <sys/wait.h>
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

namespace {

// A project save through a link, as the main window makes it; whether it saved.
bool saveProjectThrough(const fs::path& link, int parts)
{
    static testing_support::FakePrompts prompts;
    TAppList project;
    project.AttOb = std::make_unique<TAppAttob>();
    for (int i = 0; i < parts; ++i) {
        auto* part = new TPartOb;
        part->GGList = std::make_unique<TGGList>();
        project.AddOb(part);
    }
    const projectsave::SaveOptions options{.backupExt = "", .recordCount = 0, .showProgress = false, .createFolder = false};
    return projectsave::SaveListFile(prompts, project, link.string(), projectsave::SavedFile::Project, options).Saved;
}

int partsIn(const fs::path& file)
{
    TAppList project;
    return loads(project, file.string()) ? project.Count() : -1;
}

// A save in a child process that stops in the middle of writing its temporary: killed there, or (with a
// pipe) waiting until told to go on.
pid_t saveInChild(const fs::path& link, int parts, std::function<void()> midway)
{
    const pid_t child = ::fork();
    if (child == 0) {
        TFileStream::SetWriteFault([&midway](std::size_t) {
            midway();
            return false;
        });
        ::_exit(saveProjectThrough(link, parts) ? 0 : 1);
    }
    return child;
}

std::vector<std::string> storeTemps(const fs::path& folder)
{
    std::vector<std::string> temps;
    for (const std::string& name : TempFolder::List(folder.string()))
        if (name.starts_with("~Zq") && name.ends_with(".tmp"))
            temps.push_back(name);
    return temps;
}

} // namespace

TEST(LinkSaves, TheNextSaveRemovesWhatAKilledSaveLeftButNeverARunningSavesTemporary)
{
    RegisterModelClasses();
    TempFolder links;
    TargetFolder targets; // outside the program's folders: no sweep at start reaches it
    const fs::path file = targets.path / "p.qx";
    const fs::path link = fs::path(links.path) / "p.qx";
    fs::create_symlink(file, link);
    ASSERT_TRUE(saveProjectThrough(link, 1));
    std::ofstream(targets.path / "other.qx") << "another file's";

    // Killed while writing: its temporary stays beside the file, the file as it was.
    int status = 0;
    const pid_t killed = saveInChild(link, 2, [] { ::raise(SIGKILL); });
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(storeTemps(targets.path).size(), 1u);
    EXPECT_EQ(partsIn(file), 1);

    // The next save to the file removes it.
    ASSERT_TRUE(saveProjectThrough(link, 3));
    EXPECT_EQ(storeTemps(targets.path), std::vector<std::string>{});
    EXPECT_EQ(TempFolder::List(targets.path.string()), (std::vector<std::string>{"other.qx", "p.qx"}));
    EXPECT_EQ(partsIn(file), 3);

    // A save still writing keeps its temporary while another save to the same file runs, and finishes.
    int goOn[2], midway[2];
    ASSERT_EQ(::pipe(goOn), 0);
    ASSERT_EQ(::pipe(midway), 0);
    const pid_t running = saveInChild(link, 4, [&] {
        // Only the test holds the other end: should it stop early, the child reads the end and goes on.
        ::close(goOn[1]);
        char c = 'm';
        (void)!::write(midway[1], &c, 1);
        (void)!::read(goOn[0], &c, 1);
    });
    char c = 0;
    ASSERT_EQ(::read(midway[0], &c, 1), 1);
    const std::vector<std::string> runningTemp = storeTemps(targets.path);
    ASSERT_EQ(runningTemp.size(), 1u);
    ASSERT_TRUE(saveProjectThrough(link, 5));
    EXPECT_EQ(storeTemps(targets.path), runningTemp);
    EXPECT_EQ(partsIn(file), 5);
    ASSERT_EQ(::write(goOn[1], &c, 1), 1);
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the running save was not disturbed";
    EXPECT_EQ(partsIn(file), 4);
    EXPECT_EQ(storeTemps(targets.path), std::vector<std::string>{});
    for (int fd : {goOn[0], goOn[1], midway[0], midway[1]})
        ::close(fd);
}
