#pragma once
// Where the program keeps its files and the few file steps the project commands share. Paths are UTF-8;
// project names are code page 936 and become part of a path only through these helpers.

#include <exception>
#include <string>
#include <string_view>

namespace projectfiles {

// AppPath + "工程文件/".
std::string ProjectFolder();
// ProjectFolder() + the name (code page 936) + ext (".qx", ".~~qx", ...).
std::string ProjectFile(std::string_view nameCp936, std::string_view ext = ".qx");
// The project folder's ledger file: an existing file named "gclist.bin" in any letter case, else
// "gclist.bin". Reading and writing both go through it, so there is only ever one ledger file.
std::string LedgerFile();

// Creates the folder and its parents when missing; false when it cannot be made.
bool EnsureFolder(const std::string& folder);

bool FileExists(const std::string& path); // a regular file (or a link to one)

// The two paths name the same file (the same file on disk, or the same text without case when neither
// exists).
bool SameFile(const std::string& a, const std::string& b);

// Copies source over target atomically (a new temporary file ".copy-<number>.tmp" beside the target, synced
// and renamed over it), so a failed copy leaves the target as it was. False when the source cannot be read,
// the target not written, or both are the same file (copying a file onto itself must never truncate it).
bool CopyFileOver(const std::string& source, const std::string& target);
// A file name (without folder) of CopyFileOver's temporary form, as a killed copy leaves it behind.
bool IsCopyTempName(std::string_view fileName);

// Renames a file; never replaces an existing target (false then).
bool RenameFileNoReplace(const std::string& from, const std::string& to);

// Deletes every file of one folder whose name matches the wildcard pattern's last part ("folder/*.~qx"),
// whatever its permission bits; the number deleted.
int DeleteFilesByMask(const std::string& pattern);

// The local last-write date-time of a file; 0 when it is missing or a folder.
double GetFileWriteTime(const std::string& path);

// The version of the build as "%d.%d.%d.%d" from a dotted text ("1.2.3" gives "1.2.3.0"); a missing or
// malformed part counts 0.
std::string GetFileVersionText(std::string_view version);

// Why a file step failed, as the program's text (code page 936): the error's text, read as UTF-8 when it is
// that and as code page 936 otherwise (the object store's own messages are).
std::string FailureReason(const std::exception& error);

// The name part of a code page 936 path without folder and extension ("a/b/c.qx" gives "c").
std::string BaseNameCp936(std::string_view path);

} // namespace projectfiles
