/*
 * Fills a file list by walking a folder, and optionally its sub-folders, adding each file whose
 * name matches either mask, with its size and times taken from a stat call. Fill clears the list,
 * then Scan reads each folder once and AddMatching turns matching names into records. Folder is
 * overwritten as each folder is scanned and reset to the folder asked for at the end. IndexOfSame
 * and IndexOfName feed GetBakName, which picks the next rotation target among the names
 * BakCandidateName builds.
 */
#include "core/backup/file_list.h"

#include "core/backup/bak_names.h"
#include "core/backup/crc32.h"
#include "core/backup/file_times.h"
#include "core/backup/name_text.h"
#include "core/backup/wildcard.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct FolderEntries {
    std::vector<std::string> files;   // names
    std::vector<std::string> folders; // names
};

// The folder's files and sub-folders by name; a folder that cannot be read has none. Entries that are
// neither (devices, sockets, dangling links) are no files to list.
FolderEntries readFolder(const std::string& folder)
{
    FolderEntries entries;
    std::error_code ec;
    // Iteration stops at the first error, so a folder that fails partway yields only the entries
    // read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        // These tests follow symbolic links, so a link to a folder is recursed into and a link to
        // a file is listed; an entry whose test fails is left out.
        if (it->is_directory(typeError))
            entries.folders.push_back(name);
        else if (it->is_regular_file(typeError))
            entries.files.push_back(name);
    }
    std::sort(entries.files.begin(), entries.files.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    return entries;
}

std::string withSlash(const std::string& folder)
{
    return (folder.empty() || folder.back() == '/') ? folder : folder + "/";
}

} // namespace

TFileList::~TFileList() = default;
TBakFileList::~TBakFileList() = default;

const TFileInfo* TFileList::GetInfo(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TFileList::Delete(int index)
{
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

void TFileList::Add(const TFileInfo& info) { items_.push_back(std::make_unique<TFileInfo>(info)); }

bool TFileList::Fill(const std::string& folder, const std::string& Mask1, const std::string& Mask2, bool Sort,
                     bool Recurse, int Depth)
{
    Clear();
    const std::string base = withSlash(folder);
    // base is both the root and the first folder; RelName is later cut from FullName by base's
    // length.
    Scan(base, base, Mask1, Mask2, Recurse, Depth);
    const bool any = !items_.empty();
    if (any && Sort)
        SortBy(1);
    Folder = folder;
    return any;
}

void TFileList::Scan(const std::string& base, const std::string& folder, const std::string& Mask1,
                     const std::string& Mask2, bool Recurse, int Depth)
{
    // Depth counts levels including this one: Depth 3 reads the folder and two levels below it,
    // and 0 or less reads nothing.
    if (Depth <= 0)
        return;
    const FolderEntries entries = readFolder(folder);
    Folder = folder;
    if (!Mask1.empty())
        AddMatching(base, entries.files, Mask1);
    if (!Mask2.empty())
        AddMatching(base, entries.files, Mask2);
    if (!Recurse)
        return;
    for (const std::string& sub : entries.folders)
        Scan(base, folder + sub + "/", Mask1, Mask2, Recurse, Depth - 1);
}

void TFileList::AddMatching(const std::string& base, const std::vector<std::string>& files, const std::string& mask)
{
    for (const std::string& name : files) {
        if (!MatchesMask(name, mask))
            continue;
        TFileInfo info;
        // Scan sets Folder to the folder being read just before this call, so FullName is that
        // folder plus the name.
        info.FullName = Folder + name;
        TFileStat stat;
        if (!GetFileStat(info.FullName, stat))
            continue; // gone since the folder was read
        info.BaseName = cp936::fromUtf8Lossy(nametext::baseNameOf(name));
        info.RelName = cp936::fromUtf8Lossy(std::string_view(info.FullName).substr(base.size()));
        info.Size = stat.Size;
        info.WriteTime = FileTimeToDateTime(stat.WriteTime);
        info.CreateTime = FileTimeToDateTime(stat.CreateTime);
        info.AccessTime = FileTimeToDateTime(stat.AccessTime);
        Add(info);
    }
}

int TFileList::IndexOfSame(const std::string& FileName) const
{
    // A missing file gives size -1, which no listed size matches, so no CRC is computed.
    const std::int64_t size = GetFileSize64(FileName);
    bool haveCrc = false;
    std::uint32_t fileCrc = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFileInfo& info = *items_[static_cast<std::size_t>(i)];
        if (info.Size != size)
            continue;
        if (!haveCrc) {
            fileCrc = FileCrc32(FileName);
            haveCrc = true;
        }
        if (FileCrc32(info.FullName) == fileCrc)
            return i;
    }
    return -1;
}

int TFileList::IndexOfName(const std::string& Path, int Limit) const
{
    // With 10 entries, Limit 3 checks entries 0..2, and Limit 0 or 12 checks all 10.
    const int n = (Limit > 0 && Limit < Count()) ? Limit : Count();
    for (int i = 0; i < n; ++i)
        if (cp936::sameUtf8NameNoCase(items_[static_cast<std::size_t>(i)]->FullName, Path))
            return i;
    return -1;
}

void TFileList::SortBy(int Kind)
{
    if (Kind != 1)
        return;
    std::sort(items_.begin(), items_.end(),
              [](const auto& a, const auto& b) { return CompareBakFiles(*a, *b) < 0; });
}

std::string BakCandidateName(const std::string& FileName, const std::string& SubDir, const std::string& Ext, int n)
{
    std::string name = GetBakDir(FileName, SubDir) + nametext::baseNameOf(FileName) + "." + Ext;
    if (n > 0)
        name += std::to_string(n);
    return name;
}

void TFileList::GetBakName(const std::string& FileName, const std::string& SubDir, const std::string& Ext,
                           int MaxCount, std::string& Target) const
{
    Target.clear();
    if (IndexOfSame(FileName) >= 0)
        return;
    int oldest = -1;
    // Example: with MaxCount 2 and base.bak and base.bak1 listed, base.bak2 is free and becomes
    // the target.
    for (int n = 0; n <= MaxCount; ++n) {
        const std::string candidate = BakCandidateName(FileName, SubDir, Ext, n);
        const int at = IndexOfName(candidate, 0);
        if (at < 0) {
            Target = candidate;
            return;
        }
        // Keeping the largest index picks the candidate listed last; after SortBy(1), entries of
        // one base name run newest first, so it is the oldest of them.
        oldest = std::max(oldest, at);
    }
    // oldest stays -1 only when MaxCount is negative and no candidate is tried; Target then stays
    // empty.
    if (oldest >= 0)
        Target = items_[static_cast<std::size_t>(oldest)]->FullName;
}
