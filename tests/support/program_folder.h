/*
 * Gives each test its own program folder. The temp member makes a unique directory before root is
 * taken from it, since members are built in declaration order. SetUp registers the model classes,
 * clears the globals, creates the project subfolder, points the application path there and opens
 * the session's ledger. TearDown closes the project and the ledger and clears the globals; the
 * folder itself goes when the fixture object is destroyed. Between these, the helpers write
 * projects to disk, add entries to the global ledger list, and compare the ledger in memory with
 * the one loaded back from disk.
 */
#pragma once
// A fresh program folder for one test: AppPath points into a temporary folder with "工程文件", the model
// classes are registered, and the session's ledger starts empty. Everything is removed and reset afterwards.

#include "core/model/model.h"

#include <gtest/gtest.h>

#include "core/globals/global_var.h"
#include "ground/project_files.h"
#include "ground/session.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A project file with the given parts, saved under the name (code page 936).
    void writeProject(const std::string& nameCp936, int parts, const std::string& password = {});
    TGcOb* addEntry(const std::string& nameCp936, double created = 1.0);
    std::vector<std::string> ledgerNames() const;
    // The ledger as written on disk.
    static std::vector<std::string> namesOnDisk();
    static std::string read(const std::string& path);
    static void write(const std::string& path, const std::string& bytes);

    ground::Session session;
    TempFolder temp{"calcora-program"};
    std::filesystem::path root = temp.path;
};

inline void ProgramFolder::SetUp()
{
    RegisterModelClasses();
    // The order matters: the folder exists before AppPath points at it, and AppPath is set before
    // the ledger opens.
    ResetGlobals();
    std::filesystem::create_directories(root / "工程文件");
    SetAppPath(root.string());
    session.OpenLedger();
}

inline void ProgramFolder::TearDown()
{
    // The project is closed before the ledger, and the globals are reset last so that the next
    // test starts clean.
    session.CloseProject();
    session.CloseLedger();
    ResetGlobals();
}

inline void ProgramFolder::writeProject(const std::string& nameCp936, int parts, const std::string& password)
{
    TAppList list;
    list.AttOb = std::make_unique<TAppAttob>();
    // Parts are named in order, so parts = 3 gives P0, P1 and P2, each with an empty GGList.
    for (int i = 0; i < parts; ++i) {
        auto* part = new TPartOb;
        part->Mc.assign(1, 'P');
        part->Mc.append(std::to_string(i));
        part->GGList = std::make_unique<TGGList>();
        list.AddOb(part);
    }
    list.SetPassword(password);
    // ASSERT_TRUE returns only from this void helper, so the calling test goes on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(list.SaveToFile(projectfiles::ProjectFile(nameCp936), 0, false));
}

inline TGcOb* ProgramFolder::addEntry(const std::string& nameCp936, double created)
{
    auto* entry = new TGcOb;
    entry->Mc = nameCp936;
    entry->CreDate = created;
    GcList->AddOb(entry);
    return entry;
}

inline std::vector<std::string> ProgramFolder::ledgerNames() const
{
    std::vector<std::string> names;
    // GcList is tested on each pass, so when the list is null the result is an empty vector.
    for (int i = 0; GcList && i < GcList->Count(); ++i)
        names.push_back(GcList->GetObject(i)->Mc);
    return names;
}

inline std::vector<std::string> ProgramFolder::namesOnDisk()
{
    TGcList disk;
    // EXPECT rather than ASSERT: a failed load is recorded, but the names of whatever was loaded
    // are still returned, possibly none.
    EXPECT_TRUE(disk.LoadFromFile(projectfiles::LedgerFile(), false));
    std::vector<std::string> names;
    for (int i = 0; i < disk.Count(); ++i)
        names.push_back(disk.GetObject(i)->Mc);
    return names;
}

inline std::string ProgramFolder::read(const std::string& path)
{
    // u8path takes the path as UTF-8, so names with Chinese characters open the right file; a
    // missing file reads as an empty string.
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void ProgramFolder::write(const std::string& path, const std::string& bytes)
{
    std::ofstream(std::filesystem::u8path(path), std::ios::binary) << bytes;
}

} // namespace testing_support
