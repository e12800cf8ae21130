#include "core/backup/bakup_action.h"

#include "core/backup/bak_names.h"
#include "core/backup/file_copy.h"
#include "core/backup/file_list.h"
#include "core/backup/file_times.h"
#include "core/backup/name_text.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Copies through a temporary file in the target's folder, so that a failing copy never leaves a cut-short
// backup in place of a good one. The copy keeps the source's last-write time, as a file copy of the
// platform the project files come from does: the rotation and the restore list go by that time. The
// temporary name is fixed; whatever an earlier, killed copy (or anybody else) left there is removed, never
// written through.
void copyOver(const std::string& source, const std::string& target)
{
    const std::string temp = BakTempName(target);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(temp, ec)))
        fs::remove(temp, ec);
    CopyFileThrough(source, temp, target, true);
}

} // namespace

TBaseFileBakupAction::TBaseFileBakupAction(std::string fileName, int maxCount, std::string ext, std::string subDir)
    : MaxCount(maxCount), Ext(std::move(ext)), FileName(std::move(fileName)), SubDir(std::move(subDir))
{
}

void TBaseFileBakupAction::Execute()
{
    if (FileName.empty() || !isFile(FileName))
        return;
    if (GetFileSize64(FileName) <= 0)
        return;
    const std::string dir = GetBakDir(FileName, SubDir);
    std::string target = BakCandidateName(FileName, SubDir, Ext, 0);
    const std::string folder = dir.substr(0, dir.size() - 1);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        TBakFileList list;
        const std::string mask = nametext::baseNameOf(FileName) + "." + Ext + "?";
        if (list.Fill(folder, mask, "", true, false, 3))
            list.GetBakName(FileName, SubDir, Ext, MaxCount, target);
    } else {
        fs::create_directories(folder, ec);
    }
    if (!target.empty())
        copyOver(FileName, target);
}

void BakupFile(const std::string& FileName, const std::string& SubDir, const std::string& Ext, int MaxCount)
{
    try {
        if (isFile(FileName))
            TBaseFileBakupAction(FileName, MaxCount, Ext, SubDir).Execute();
    } catch (...) {
        // The save that follows matters more than its backup.
    }
}
