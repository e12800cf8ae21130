#include "qd_fixture_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

fs::path QdFixturePath()
{
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(CALCORA_FIXTURES) / ".." / "..", ec);
    for (; !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir.parent_path() / "shared" / "fixtures" / "QdData.Dat";
        if (fs::is_regular_file(candidate, ec))
            return candidate;
        if (dir == dir.parent_path())
            break;
    }
    return {};
}

TTempAppFolder::TTempAppFolder()
{
    std::string pattern = (fs::temp_directory_path() / "calcora-billdb-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
}

TTempAppFolder::~TTempAppFolder()
{
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void TTempAppFolder::InstallQdLibrary() const
{
    const fs::path target = dir_ / "清单库";
    fs::create_directories(target);
    fs::copy_file(QdFixturePath(), target / "QdData.Dat", fs::copy_options::overwrite_existing);
    fs::permissions(target / "QdData.Dat", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

void TTempAppFolder::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const fs::path file = dir_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}
