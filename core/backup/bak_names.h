#pragma once
// Names of backup copies: where they lie, the markers a copy's name may carry, and their sort order.

#include "core/backup/file_info.h"

#include <string>
#include <string_view>

// Folder of the file + sub-folder + "/" (UTF-8 path).
std::string GetBakDir(const std::string& fileName, const std::string& subDir);

// The name (code page 936) without the markers "【备份文件1】", "【备份文件2】" and "【备份文件3】" (the
// first of each).
std::string StripBakMarks(std::string_view name);

// Order of backups: by base name without markers (bytes, with case), then the newer first. -1, 0 or 1.
int CompareBakFiles(const TFileInfo& a, const TFileInfo& b);

// The temporary file a backup copy is written to before it is renamed to target: ".~<name>.tmp" beside it.
std::string BakTempName(const std::string& target);
// A file name (without folder) of that form, as a killed copy leaves it behind.
bool IsBakTempName(std::string_view fileName);
