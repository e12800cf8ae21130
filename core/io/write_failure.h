#pragma once
// Why a file cannot be written, in words a user of the program reads (UTF-8, Chinese), the same for every
// save, backup, export and print to a file: the target is read-only, is a folder, its folder is missing, a
// file stands where a folder should be, or the disk has no room. Every such failure leaves the file on the
// disk as it was, and its message ends by saying so.

#include <string>

// The line a message about a failed write ends with.
inline constexpr const char* kFileUnchangedText = "磁盘上的文件没有改动。";

// What stands in the way of writing path before anything is written (a symbolic link is followed as a save
// follows it): empty when nothing does.
std::string WriteBlockedReason(const std::string& path);

// The cause of a write that failed with errno err: the words for the read-only, folder, no-room and
// not-a-folder cases, the system's words (SystemErrorText) otherwise.
std::string WriteFailureCause(int err);

// The cause of a write to path that failed with errno err: what WriteBlockedReason finds when it finds
// something (a fault that shows only at the write, such as a full disk, is named by err).
std::string WriteFailureReason(const std::string& path, int err);
