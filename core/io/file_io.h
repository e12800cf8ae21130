#pragma once
// Whole-file reading and atomic saving. Paths are UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a path that is a symbolic link the system cannot follow (it names itself, or a chain of links loops or
// runs too deep) is told as (UTF-8).
inline constexpr const char* kLinkLoopText = "符号链接无法跟随：它指向自身，或链接层数过多。";

// Whether path is a symbolic link the system cannot follow (ELOOP).
bool IsLinkLoop(const std::string& path);

// Opens a regular file for reading and returns its descriptor (the caller closes it). Anything else (a FIFO,
// a device, a folder, a socket) is refused at once: the open never waits for a writer and nothing is read.
// -1 on failure, with *error (when given) saying why in UTF-8.
int OpenRegularFile(const std::string& path, std::string* error = nullptr);

// The bytes of a regular file, read up to its end; nothing when it cannot be opened or read, when it is
// not a regular file, or when it holds more than maxBytes (the size is what was read, not what the file
// claims). *error (when given) says why in UTF-8.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

// Where a save to path puts its bytes: when path is a symbolic link, the file it names (through a chain of
// links, each relative one taken from its own link's folder), which need not exist yet; otherwise path. Every
// save that replaces a file renames its temporary, made in this file's folder, over this file, so that a link
// the user made stays a link and the file it names is what changes. A chain that loops or runs deeper than the
// system follows gives path itself (the save then fails where it opens, or replaces the link).
std::string SaveTarget(const std::string& path);

// Replaces the file at path by bytes, atomically: the bytes go to a new temporary file in the same folder,
// which is flushed to the disk and renamed over path, so a crash leaves either the old or the new file. A
// symbolic link at path is followed (SaveTarget: the file it names is replaced, in its own folder). The new file keeps the permission bits of the
// file it replaces. On failure the target is untouched, the temporary file removed and *error (when given)
// says why (WriteFailureReason: UTF-8, Chinese).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Whether a file name (without folder) is one WriteFileAtomically makes for its temporary: the target's name
// followed by ".tmp<process>-<number>-<attempt>". A killed save leaves such a file beside its target.
bool IsAtomicWriteTempName(std::string_view fileName);
