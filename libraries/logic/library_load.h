#pragma once
// Reading a quota library or navigation file for an editor: what, if anything, kept it from being read whole.
// An editor shows what was read and must not write a file that did not load whole back over it.

#include <optional>
#include <string>

class tzqlist;

// Reads the file (UTF-8 path) into the list; nothing when it was read whole, otherwise why not (code page
// 936): a refused password or unreadable data, a list cut short, the store's reason for a damaged file, or, for
// a library, objects that are no chapters or quotas (they are left out of the list).
std::optional<std::string> LoadWholeLibraryFile(tzqlist& list, const std::string& path, bool showProgress);

// The path (UTF-8) as a message quotes it: “…” in code page 936.
std::string QuotedPath(const std::string& pathUtf8);
