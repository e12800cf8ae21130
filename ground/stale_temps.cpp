/*
 * Recognises the temporary names that the store, the file copy, the backup copy and the whole-file
 * save leave behind and removes them from the program's written folders at start. IsStaleTempName
 * joins the four tests; RemoveStaleTemps scans one folder; RemoveStaleTempsAtStart runs it over
 * every entry of WrittenFolders under the program folder and adds up the counts.
 */
#include "ground/stale_temps.h"

#include "core/backup/bak_names.h"
#include "core/io/file_io.h"
#include "ground/project_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace stale {

namespace {

// The object store's temporary: its three-letter prefix and four upper-case hexadecimal digits.
constexpr std::string_view kStoreTempHead = "~Zq";
constexpr std::string_view kStoreTempTail = ".tmp";
constexpr std::size_t kStoreTempDigits = 4;

bool IsStoreTempName(std::string_view name)
{
    if (name.size() != kStoreTempHead.size() + kStoreTempDigits + kStoreTempTail.size() ||
        !name.starts_with(kStoreTempHead) || !name.ends_with(kStoreTempTail))
        return false;
    // Example: "~Zq0A1F.tmp" matches, while "~Zq0a1f.tmp" fails on the lower-case digits; the
    // fixed length of 11 rules out any other count of digits.
    return name.substr(kStoreTempHead.size(), kStoreTempDigits).find_first_not_of("0123456789ABCDEF") ==
           std::string_view::npos;
}

} // namespace

bool IsStaleTempName(std::string_view fileName)
{
    return IsStoreTempName(fileName) || projectfiles::IsCopyTempName(fileName) || IsBakTempName(fileName) ||
           IsAtomicWriteTempName(fileName);
}

int RemoveStaleTemps(const std::string& folder)
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        const fs::file_status status = it->symlink_status(fileEc);
        // symlink_status does not follow links, so a link to a folder counts as a link, while a
        // status error skips the entry without ending the scan.
        if (fileEc || fs::is_directory(status) || !IsStaleTempName(it->path().filename().string()))
            continue;
        if (fs::remove(it->path(), fileEc))
            ++removed;
    }
    return removed;
}

const std::vector<std::string>& WrittenFolders()
{
    // The empty entry stands for the program folder itself; each entry is appended to appPath as
    // written.
    static const std::vector<std::string> folders{"", "工程文件/", "工程文件/备份/", "定额库/", "Temp/"};
    return folders;
}

int RemoveStaleTempsAtStart(const std::string& appPath)
{
    int removed = 0;
    for (const std::string& folder : WrittenFolders())
        removed += RemoveStaleTemps(appPath + folder);
    return removed;
}

} // namespace stale
