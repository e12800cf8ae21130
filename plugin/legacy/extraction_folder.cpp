/*
 * Makes a unique folder below a parent with mkdtemp and removes it with everything inside when the
 * object is destroyed; a moved-from object removes nothing.
 */
#include "plugin/legacy/extraction_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace impora {

std::optional<ExtractionFolder> ExtractionFolder::Create(const std::string& parent)
{
    std::error_code ec;
    // Errors are ignored here; if the parent could not be made, mkdtemp fails and Create returns
    // nothing.
    std::filesystem::create_directories(parent, ec);
    std::string pattern = (std::filesystem::path(parent) / "impora-XXXXXX").string();
    // mkdtemp replaces the "XXXXXX" in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        return std::nullopt;
    return ExtractionFolder(std::string(buffer.data()));
}

ExtractionFolder::ExtractionFolder(ExtractionFolder&& other) noexcept : path_(std::move(other.path_))
{
    // Cleared so the moved-from object's destructor skips the removal.
    other.path_.clear();
}

ExtractionFolder::~ExtractionFolder()
{
    if (path_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace impora
