/*
 * Implements the temporary program folder of the bill tests: each object owns a TempFolder and
 * keeps its path, InstallQdLibrary copies the shared fixture into the bill folder, and WriteFile
 * puts any bytes at a path below it.
 */
#include "qd_fixture_support.h"

#include "support/shared_fixtures.h"

#include <fstream>

namespace fs = std::filesystem;

fs::path QdFixturePath()
{
    return testing_support::SharedFixture("QdData.Dat");
}

TTempAppFolder::TTempAppFolder() : folder_("calcora-billdb"), dir_(folder_.path) {}

void TTempAppFolder::InstallQdLibrary() const
{
    const fs::path target = dir_ / "清单库";
    fs::create_directories(target);
    fs::copy_file(QdFixturePath(), target / "QdData.Dat", fs::copy_options::overwrite_existing);
    // copy_file carries over the fixture's permissions; owner write is added so a test can later
    // overwrite the copy, as the damaged-library test does.
    fs::permissions(target / "QdData.Dat", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

void TTempAppFolder::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const fs::path file = dir_ / relative;
    fs::create_directories(file.parent_path());
    // The stream truncates an existing file, so the file holds exactly these bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}
