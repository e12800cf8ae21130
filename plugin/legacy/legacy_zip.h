#pragma once
// Legacy archives are zip files whose entries are written flat into one folder. Entry names are code page
// 936 unless the entry is flagged UTF-8; files on disk get UTF-8 names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace impora {

// The UTF-8 base name an entry is written under, or nothing for an entry that names no file (a folder,
// "." or ".."). Separators "/" and "\" both count, so no name leaves the target folder.
std::optional<std::string> FlattenEntryName(std::string_view rawName, bool utf8Flagged);

// The most one entry and one whole archive may give when extracted; legacy projects are a few megabytes.
inline constexpr std::uint64_t kMaxEntryBytes = std::uint64_t {256} << 20;
inline constexpr std::uint64_t kMaxExtractedBytes = std::uint64_t {1} << 30;

// Extracts every file entry of the archive into folder; a later entry of the same base name replaces an
// earlier one. False when the archive is no regular file, when it or one of its entries cannot be read or
// written, or when an entry would give more than kMaxEntryBytes or the whole more than
// kMaxExtractedBytes: an entry that says so is refused before its file is made, one that only turns
// out so is removed.
bool UnZipFile(const std::string& archivePath, const std::string& folder);

// The path of the file in folder whose name equals fileName without regard to ASCII letter case (an exact
// match first), or nothing.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view fileName);

} // namespace impora
