/*
 * Makes the per-test temporary folder with POSIX mkdtemp, removes it whole, and lists a folder's
 * entries in sorted order.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder(std::string_view prefix)
{
    // mkdtemp replaces the six X's in place, so pattern then holds the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path = pattern;
}

TempFolder::~TempFolder()
{
    // A test may have taken the rights away from the folder itself.
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing; a folder that cannot be removed
    // is left behind without an error.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

std::vector<std::string> TempFolder::List(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted to make results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testing_support
