/*
 * Checks library names, finds library files by a name compared without letter case, and reads,
 * splits, joins and writes group files, which hold one library name per line. Each line keeps its
 * own line ending, so lines written back unchanged keep their bytes. Readers return only the valid
 * names, and a group file above kMaxGroupFileBytes is not read.
 */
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
    // An empty name or one of spaces only is rejected, since `find_first_not_of` gives npos for
    // both.
    if (name.find_first_not_of(' ') == std::string_view::npos || HasInvalidFileChar(name))
        return false;
    // ".." and control bytes are never parts of a double-byte character, so a byte search is right here.
    if (name.find("..") != std::string_view::npos)
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstPrintable; }))
        return false;
    // The name must also convert from code page 936 to UTF-8; later code dereferences that
    // conversion without a check.
    return cp936::toUtf8(name).has_value();
}

std::string FindFile(const std::string& folder, std::string_view name, std::string_view ext)
{
    if (!IsValidLibraryName(name))
        return {};
    const std::string wanted = *cp936::toUtf8(name) + std::string(ext);
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors end the scan instead of throwing; the first match wins, and an empty string means
    // none was found.
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The names are compared without letter case, and only regular files count.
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
    // An existing file keeps its own spelling on disk; otherwise a path is built from the name,
    // and an invalid name gives an empty path.
    return found.empty() ? folder + *cp936::toUtf8(name) + std::string(ext) : found;
}

std::vector<std::string> ListGroups(const std::string& folder)
{
    std::vector<std::string> names;
    ListFileNames(folder, std::string(kGroupExt), &names);
    // Files whose names fail the check are left out of the list.
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !IsValidLibraryName(n); }),
                names.end());
    return names;
}

namespace {

std::vector<std::string> ValidNames(std::vector<GroupLine> lines)
{
    std::vector<std::string> names;
    for (GroupLine& line : lines)
        if (IsValidLibraryName(line.text))
            names.push_back(std::move(line.text));
    return names;
}

} // namespace

std::vector<GroupLine> SplitGroupLines(std::string_view text)
{
    std::vector<GroupLine> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view body = text.substr(0, nl);
        std::string_view end;
        if (nl != std::string_view::npos) {
            // The ending is "\r\n" or "\n", and the last line without a newline gets an empty
            // ending. For example, "a\r\nb" becomes {"a","\r\n"} and {"b",""}; an empty text gives
            // no lines.
            const bool cr = !body.empty() && body.back() == '\r';
            end = cr ? "\r\n" : "\n";
            if (cr)
                body.remove_suffix(1);
        }
        lines.push_back({std::string(body), std::string(end)});
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

std::string JoinGroupLines(const std::vector<GroupLine>& lines)
{
    std::string text;
    for (const GroupLine& line : lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}

void AppendGroupLine(std::vector<GroupLine>& lines, std::string name)
{
    // A last line without an ending first gets "\r\n", so the new name does not run into it.
    if (!lines.empty() && lines.back().end.empty())
        lines.back().end = "\r\n";
    lines.push_back({std::move(name), "\r\n"});
}

bool GroupLineFits(const std::vector<GroupLine>& lines, std::string_view name)
{
    constexpr std::size_t kLineEnd = 2;
    std::size_t size = name.size() + kLineEnd;
    for (const GroupLine& line : lines)
        size += line.text.size() + line.end.size();
    // The size counted is the file after the append, including the ending added to an unterminated
    // last line.
    if (!lines.empty() && lines.back().end.empty())
        size += kLineEnd;
    return size <= kMaxGroupFileBytes;
}

GroupFileLines ReadGroupLines(const std::string& path)
{
    GroupFileLines read;
    std::error_code ec;
    const auto file = std::filesystem::u8path(path);
    if (!std::filesystem::exists(file, ec)) {
        // When `exists` itself fails, the file counts as unreadable rather than missing.
        read.status = ec ? GroupRead::Unreadable : GroupRead::Missing;
        return read;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path, kMaxGroupFileBytes);
    if (!bytes) {
        const auto size = std::filesystem::file_size(file, ec);
        // The read is reported as too large only when the size is known and above the limit; any
        // other failure counts as unreadable.
        read.status = !ec && size > kMaxGroupFileBytes ? GroupRead::TooLarge : GroupRead::Unreadable;
        return read;
    }
    read.status = GroupRead::Read;
    read.lines = SplitGroupLines(*bytes);
    return read;
}

bool WriteGroupLines(const std::string& path, const std::vector<GroupLine>& lines)
{
    return WriteFileAtomically(path, JoinGroupLines(lines));
}

std::vector<std::string> ReadGroupFile(const std::string& path, GroupRead* status)
{
    GroupFileLines read = ReadGroupLines(path);
    if (status)
        *status = read.status;
    return ValidNames(read.lines);
}

std::string UnreadGroupText(const std::string& path, GroupRead status)
{
    return cp936::gbk("定额库组文件“") + cp936::fromUtf8Lossy(path) + cp936::gbk("”") +
           cp936::gbk(status == GroupRead::TooLarge ? "超过1 MB，不是定额库组文件" : "无法读取");
}

std::vector<std::string> ParseGroupText(std::string_view text) { return ValidNames(SplitGroupLines(text)); }

bool WriteGroupFile(const std::string& path, const std::vector<std::string>& names)
{
    std::vector<GroupLine> lines;
    for (const std::string& name : names)
        AppendGroupLine(lines, name);
    return WriteGroupLines(path, lines);
}

} // namespace dekgroups
