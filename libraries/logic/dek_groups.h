#pragma once
// The quota libraries of the program's "定额库" folder and the library groups that list them. A group is a
// ".lst" file there, one library name per line (code page 936, lines ended by CR LF); a library is the ".Dek"
// file of that name beside it, its navigation tree the ".idx" file. Names are code page 936, paths UTF-8.
// Files are found without regard to the case of their extension, as they have been copied in either way.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dekgroups {

inline constexpr std::string_view kGroupExt = ".lst";
inline constexpr std::string_view kLibraryExt = ".Dek";
inline constexpr std::string_view kIndexExt = ".idx";
// The group a project without one uses.
inline constexpr std::string_view kDefaultGroupUtf8 = "2002定额库";
// A group file is a short list of names; a longer one is not read.
inline constexpr std::size_t kMaxGroupFileBytes = 1 << 20;

// The program's library folder, with a trailing "/".
std::string LibraryFolder();

// A name that may become a file name in the library folder: not blank, none of \ / : * ? < > |, no "..", no
// control character, and all of it code page 936 text. Every library and group name passes it, typed or read.
bool IsValidLibraryName(std::string_view name);

// The existing file folder + name + ext, its name compared without case; empty when there is none (or the
// name is not valid).
std::string FindFile(const std::string& folder, std::string_view name, std::string_view ext);
// The file to write: the existing one of that name, otherwise folder + name + ext as given. Empty for a name
// that is not valid.
std::string FilePath(const std::string& folder, std::string_view name, std::string_view ext);

// The group names (the ".lst" files of the folder, without extension), valid ones only, in name order.
std::vector<std::string> ListGroups(const std::string& folder);

// One line of a group file as it was read: its bytes and its line end ("\r\n", "\n", or "" for a last line
// without one). A group file is read and written as a whole, line by line: lines that are no valid name
// (blank lines among them) stay in it as they were, and only the valid names are libraries.
struct GroupLine {
    std::string text;
    std::string end;
    bool operator==(const GroupLine&) const = default;
};

std::vector<GroupLine> SplitGroupLines(std::string_view text);
// The lines joined again: the text they were split from, byte for byte.
std::string JoinGroupLines(const std::vector<GroupLine>& lines);
// Appends a line holding name, ended by CR LF (an unended last line is ended first).
void AppendGroupLine(std::vector<GroupLine>& lines, std::string name);
// Whether the file of the lines with name appended (AppendGroupLine) stays within kMaxGroupFileBytes, so
// that it can still be read.
bool GroupLineFits(const std::vector<GroupLine>& lines, std::string_view name);

enum class GroupRead { Read, Missing, TooLarge, Unreadable };
struct GroupFileLines {
    GroupRead status = GroupRead::Missing;
    std::vector<GroupLine> lines; // empty unless Read
};
// The whole file or nothing: a file over kMaxGroupFileBytes or one that cannot be read gives no lines.
GroupFileLines ReadGroupLines(const std::string& path);
// Writes the lines as they are, atomically. False when the file could not be written.
bool WriteGroupLines(const std::string& path, const std::vector<GroupLine>& lines);

// The valid names of a group file's text, in order (lines ended by LF or CR LF).
std::vector<std::string> ParseGroupText(std::string_view text);
// ParseGroupText of the file; nothing for a missing, unreadable or oversized file. status, when given, says
// which.
std::vector<std::string> ReadGroupFile(const std::string& path, GroupRead* status = nullptr);
// What a message says of a group file that gave no names (code page 936): the file (UTF-8 path) in quotes and
// why, e.g. "定额库组文件“…”超过1 MB，不是定额库组文件"; the caller adds what follows from it.
std::string UnreadGroupText(const std::string& path, GroupRead status);
// Writes the names as the group file, each line ended by CR LF, atomically. False when it could not be written.
bool WriteGroupFile(const std::string& path, const std::vector<std::string>& names);

} // namespace dekgroups
