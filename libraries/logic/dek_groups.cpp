#include "libraries/logic/dek_groups.h"

#include "core/globals/file_names.h"
#include "core/globals/global_var.h"
#include "core/io/file_io.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <filesystem>

namespace dekgroups {

namespace {
constexpr unsigned char kFirstPrintable = 0x20;
} // namespace

std::string LibraryFolder() { return AppPath + "定额库/"; }

bool IsValidLibraryName(std::string_view name)
{
    if (name.find_first_not_of(' ') == std::string_view::npos || HasInvalidFileChar(name))
        return false;
    // ".." and control bytes are never parts of a double-byte character, so a byte search is right here.
    if (name.find("..") != std::string_view::npos)
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstPrintable; }))
        return false;
    return cp936::toUtf8(name).has_value();
}

std::string FindFile(const std::string& folder, std::string_view name, std::string_view ext)
{
    if (!IsValidLibraryName(name))
        return {};
    const std::string wanted = *cp936::toUtf8(name) + std::string(ext);
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (cp936::sameUtf8NameNoCase(file, wanted) && it->is_regular_file(ec))
            return it->path().string();
    }
    return {};
}

std::string FilePath(const std::string& folder, std::string_view name, std::string_view ext)
{
    if (!IsValidLibraryName(name))
        return {};
    std::string found = FindFile(folder, name, ext);
    return found.empty() ? folder + *cp936::toUtf8(name) + std::string(ext) : found;
}

std::vector<std::string> ListGroups(const std::string& folder)
{
    std::vector<std::string> names;
    ListFileNames(folder, std::string(kGroupExt), &names);
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !IsValidLibraryName(n); }),
                names.end());
    return names;
}

std::vector<std::string> ReadGroupFile(const std::string& path)
{
    const std::optional<std::string> bytes = ReadWholeFile(path, kMaxGroupFileBytes);
    return bytes ? ParseGroupText(*bytes) : std::vector<std::string>{};
}

std::vector<std::string> ParseGroupText(std::string_view text)
{
    std::vector<std::string> names;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (IsValidLibraryName(line))
            names.emplace_back(line);
    }
    return names;
}

bool WriteGroupFile(const std::string& path, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    return WriteFileAtomically(path, text);
}

} // namespace dekgroups
