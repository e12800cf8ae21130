/*
 * Builds the program's UTF-8 paths from code page 936 project names and carries the file steps the
 * project commands share. The std::filesystem calls here take an error_code, so a missing folder
 * or failed step comes back as false, zero or a default path rather than as an exception.
 * CopyFileOver writes through a randomly named temporary beside the target and tries again only
 * while that name is taken; IsCopyTempName recognises the same form so leftovers can be found at
 * start. The version and base-name helpers work on text alone.
 */
#include "ground/project_files.h"

#include "core/backup/file_copy.h"
#include "core/backup/file_times.h"
#include "core/backup/name_text.h"
#include "core/backup/wildcard.h"
#include "core/globals/global_var.h"
#include "core/io/file_io.h"
#include "core/text/cp936.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace projectfiles {

std::string ProjectFolder() { return AppPath + "工程文件/"; }

std::string ProjectFile(std::string_view nameCp936, std::string_view ext)
{
    // Example: the name "a" with the default extension gives AppPath + "工程文件/a.qx".
    return ProjectFolder() + cp936::toUtf8Lossy(nameCp936) + std::string(ext);
}

std::string LedgerFile()
{
    // Returns the existing file with its own spelling, so a "GCLIST.BIN" on a case-sensitive disk
    // is reused and no second ledger appears beside it. A missing or unreadable folder sets ec,
    // the loop ends at once and the lower-case default comes back.
    const std::string folder = ProjectFolder();
    std::error_code ec;
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The is_regular_file test skips a folder that happens to carry the ledger's name.
        if (cp936::sameUtf8NameNoCase(name, "gclist.bin") && it->is_regular_file(ec))
            return folder + name;
    }
    return folder + "gclist.bin";
}

bool EnsureFolder(const std::string& folder)
{
    std::error_code ec;
    if (fs::is_directory(fs::u8path(folder), ec))
        return true;
    // create_directories also reports false when the folder already exists, so its result is not
    // used; the second is_directory decides.
    fs::create_directories(fs::u8path(folder), ec);
    return fs::is_directory(fs::u8path(folder), ec);
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::u8path(path), ec);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // When both paths exist, equivalent compares the files themselves, so two spellings or a link
    // of the same file match. When either is missing, only the text is compared without case:
    // "A.qx" and "a.qx" match then.
    if (fs::exists(fs::u8path(a), ec) && fs::exists(fs::u8path(b), ec))
        return fs::equivalent(fs::u8path(a), fs::u8path(b), ec);
    return cp936::sameUtf8NameNoCase(a, b);
}

namespace {

constexpr std::string_view kCopyTempHead = ".copy-";
constexpr std::string_view kCopyTempTail = ".tmp";
// CopyFileOver gives up after this many taken names in a row.
constexpr int kCopyTempAttempts = 100;

std::string CopyTempNameBeside(const std::string& target)
{
    // Seeded once per process and shared by every call; the number makes the name differ from one
    // attempt to the next.
    static std::mt19937 random{std::random_device{}()};
    return nametext::folderOf(target) + std::string(kCopyTempHead) + std::to_string(random()) +
           std::string(kCopyTempTail);
}

} // namespace

bool IsCopyTempName(std::string_view fileName)
{
    // The head ends in '-' and the tail starts with '.', so they cannot overlap and the length
    // subtraction below cannot wrap once both match.
    if (!fileName.starts_with(kCopyTempHead) || !fileName.ends_with(kCopyTempTail))
        return false;
    const std::string_view number =
        fileName.substr(kCopyTempHead.size(), fileName.size() - kCopyTempHead.size() - kCopyTempTail.size());
    // Example: ".copy-42.tmp" passes; ".copy-.tmp" fails on the empty number and ".copy-4a.tmp" on
    // the letter.
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool CopyFileOver(const std::string& source, const std::string& chosen)
{
    const std::string target = SaveTarget(chosen); // a link stays; the file it names is replaced
    if (!FileExists(source) || SameFile(source, target))
        return false;
    // A fresh name each time: the target's folder may be shared (an export to /tmp), and a name somebody
    // else holds is never written through.
    for (int attempt = 0; attempt < kCopyTempAttempts; ++attempt) {
        // Only TempTaken leads to another name; Copied and Failed end the call at once.
        switch (CopyFileThrough(source, CopyTempNameBeside(target), target, false)) {
        case TCopyResult::Copied: return true;
        case TCopyResult::Failed: return false;
        // This break leaves the switch only, so the loop goes on with a fresh name.
        case TCopyResult::TempTaken: break;
        }
    }
    return false;
}

bool RenameFileNoReplace(const std::string& from, const std::string& to)
{
    std::error_code ec;
    if (!fs::exists(fs::u8path(from), ec))
        return false;
    // Only a change of letter case may rename a file onto "itself".
    if (fs::exists(fs::u8path(to), ec) && !fs::equivalent(fs::u8path(from), fs::u8path(to), ec))
        return false;
    // link + unlink never replaces a target that appears meanwhile.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // When the old name cannot be removed, the new link is dropped again so the file is not
        // left under two names.
        if (::unlink(from.c_str()) == 0)
            return true;
        ::unlink(to.c_str());
        return false;
    }
    // EEXIST means the target appeared after the check above; any other link failure falls back to
    // fs::rename.
    if (errno == EEXIST)
        return false;
    fs::rename(fs::u8path(from), fs::u8path(to), ec);
    return !ec;
}

int DeleteFilesByMask(const std::string& pattern)
{
    const std::string folder = nametext::folderOf(pattern);
    const std::string mask = nametext::nameOf(pattern);
    int deleted = 0;
    std::error_code ec;
    // A pattern with no folder part searches the working directory.
    for (fs::directory_iterator it(fs::u8path(folder.empty() ? "." : folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !MatchesMask(it->path().filename().string(), mask))
            continue;
        // The owner's read and write bits are added first; a file that still cannot be removed is
        // skipped and the scan goes on.
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, fileEc);
        if (fs::remove(it->path(), fileEc))
            ++deleted;
    }
    return deleted;
}

double GetFileWriteTime(const std::string& path)
{
    std::int64_t size = 0;
    TFileTime time = 0;
    // A failed lookup gives 0 instead of a date.
    if (!GetFileSizeAndTime(path, size, time))
        return 0;
    return FileTimeToDateTime(time);
}

std::string GetFileVersionText(std::string_view version)
{
    int parts[4] = {0, 0, 0, 0};
    std::size_t pos = 0;
    // Parts after the fourth are ignored, and a trailing dot yields one more empty part that
    // counts 0.
    for (int i = 0; i < 4 && pos <= version.size(); ++i) {
        const std::size_t dot = version.find('.', pos);
        const std::string_view part = version.substr(pos, dot == std::string_view::npos ? version.npos : dot - pos);
        int value = 0;
        // At most five digits keeps value below 100000, so the sum cannot overflow int before the
        // 65535 check.
        bool good = !part.empty() && part.size() <= 5;
        for (char c : part) {
            if (c < '0' || c > '9')
                good = false;
            else
                value = value * 10 + (c - '0');
        }
        parts[i] = good && value <= 65535 ? value : 0;
        if (dot == std::string_view::npos)
            break;
        pos = dot + 1;
    }
    // Four values of at most five digits and three dots need 23 characters plus the terminator,
    // well inside 32.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

std::string FailureReason(const std::exception& error)
{
    const std::string_view text = error.what();
    // When fromUtf8 gives no value, the error's bytes are returned unchanged.
    return cp936::fromUtf8(text).value_or(std::string(text));
}

std::string BaseNameCp936(std::string_view path)
{
    std::size_t start = 0;
    // Steps by whole code page 936 characters, so a trail byte equal to '\\' inside a two-byte
    // character is not taken as a separator.
    for (std::size_t i = 0; i < path.size(); i += cp936::charLengthAt(path, i))
        if (path[i] == '/' || path[i] == '\\')
            start = i + 1;
    std::string_view name = path.substr(start);
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); i += cp936::charLengthAt(name, i))
        if (name[i] == '.')
            dot = i;
    // The last separator and the last dot win: "a\\b.c.qx" gives "b.c", and "x/.qx" gives an empty
    // name.
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

} // namespace projectfiles
