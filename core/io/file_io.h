#pragma once
// Whole-file reading and atomic saving. Paths are UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a regular file, read up to its end; nothing when it cannot be opened or read, or when it holds
// more than maxBytes (the size is what was read, not what the file claims).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path by bytes, atomically: the bytes go to a new temporary file in the same folder,
// which is flushed to the disk and renamed over path, so a crash leaves either the old or the new file. A
// symbolic link at path is followed (its target is replaced). The new file keeps the permission bits of the
// file it replaces. On failure the target is untouched, the temporary file removed and *error (when given)
// says what failed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
