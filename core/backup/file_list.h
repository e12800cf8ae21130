#pragma once
// A listing of files with sizes and times, filled by scanning a folder: the backup rotation looks for its
// free or oldest name in one, the restore dialog shows one. The list owns its records; a record stays at
// its address until the list is cleared or refilled. Paths are UTF-8.

#include "core/backup/file_info.h"

#include <memory>
#include <string>
#include <vector>

class TFileList {
public:
    virtual ~TFileList();

    // During a scan the folder being read (with "/"), after it the folder asked for.
    std::string Folder;

    // Clears the list and adds every file of Folder matching Mask1 and then every one matching Mask2 (an
    // empty mask adds nothing; a file matching both is added twice); with Recurse the sub-folders follow,
    // down to Depth levels in all (Depth 1: the folder alone). Files of a folder come in name order.
    // With Sort the list is sorted by SortBy(1). True when the list holds any file.
    bool Fill(const std::string& Folder, const std::string& Mask1, const std::string& Mask2, bool Sort, bool Recurse,
              int Depth);

    int Count() const { return static_cast<int>(items_.size()); }
    // The record at the index, or nothing when the index is out of range.
    const TFileInfo* GetInfo(int index) const;
    void Clear() { items_.clear(); }
    void Delete(int index);
    void Add(const TFileInfo& info);

    // First listed file with the size and CRC-32 of the file, or -1. Only files of its size are read, the
    // file itself at most once. A file that cannot be read throws std::runtime_error.
    int IndexOfSame(const std::string& FileName) const;

    // First entry among the first Limit (all when Limit is 0 or not below the count) whose FullName
    // equals Path without case, or -1.
    int IndexOfName(const std::string& Path, int Limit) const;

    // Kind 1 sorts with CompareBakFiles (not stable); any other kind keeps the order.
    void SortBy(int Kind);

    // The name the next backup of FileName takes: empty when an identical copy is listed; else the first
    // candidate (plain, then numbered 1..MaxCount) not listed; else the listed candidate that comes last
    // (in a sorted list the oldest).
    void GetBakName(const std::string& FileName, const std::string& SubDir, const std::string& Ext, int MaxCount,
                    std::string& Target) const;

private:
    void Scan(const std::string& base, const std::string& folder, const std::string& Mask1, const std::string& Mask2,
              bool Recurse, int Depth);
    void AddMatching(const std::string& base, const std::vector<std::string>& files, const std::string& mask);

    std::vector<std::unique_ptr<TFileInfo>> items_;
};

// The listing of a backup folder.
class TBakFileList : public TFileList {
public:
    ~TBakFileList() override;
};

// Candidate n of the backup names of FileName (0: plain; 1..: numbered).
std::string BakCandidateName(const std::string& FileName, const std::string& SubDir, const std::string& Ext, int n);
