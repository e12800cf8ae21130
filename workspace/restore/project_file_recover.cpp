/*
 * Lists backup copies below a project folder and restores a chosen one over its project file, with
 * every question and failure going through the prompts port. FillList rescans into files_ and
 * builds rows_ that point into it, so a row's info is valid only until the next FillList or
 * SetFilter. DoRecover and RecoverTo take the row index the window shows. Restore asks first,
 * writes only when source and target differ, and leaves restoredFlag_ with the result of the last
 * write.
 */
#include "workspace/restore/project_file_recover.h"

#include "core/backup/bak_names.h"
#include "core/backup/name_text.h"
#include "core/io/file_io.h"
#include "core/store/ob_file.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "ground/date_time.h"
#include "ground/project_files.h"
#include "ground/project_save.h"

#include <cstdio>
#include <filesystem>

using cp936::gbk;

namespace restore {

namespace {

// Replaces the project file by the chosen copy, the file as it was going into the project rotation first,
// as a save with a backup does. The copy is read before: when every name of the rotation is taken its
// oldest copy is overwritten, and that may be the very copy being restored. False when the copy cannot be
// read or the file not written; the file is then as it was.
bool ReplaceKeepingBackup(const std::string& source, const std::string& target)
{
    const std::optional<std::string> chosen = ReadWholeFile(source, MaxObFileBytes);
    if (!chosen)
        return false;
    projectsave::BackUpBeforeReplacing(target, projectsave::kProjectBackupExt);
    // The write is atomic, so a failure leaves the project file as it was.
    return WriteFileAtomically(target, *chosen);
}

} // namespace

std::string StripLeadingDot(std::string_view text)
{
    // Only one dot is removed: "..bak" becomes ".bak"; an empty text stays empty.
    return std::string(!text.empty() && text.front() == '.' ? text.substr(1) : text);
}

TProjectFileRecover::TProjectFileRecover(ports::Prompts& prompts, std::string folder, std::string_view ext,
                                         std::string_view bakExt, std::vector<std::string>* restored, bool useFilter,
                                         std::string projectName)
    : prompts_(prompts), folder_(std::move(folder)), ext_(StripLeadingDot(ext)), bakExt_(StripLeadingDot(bakExt)),
      restored_(restored), projectName_(std::move(projectName))
{
    // Every path below is built as folder_ + name, so the slash is required; an empty folder stays
    // empty.
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
    // With the filter on, the list opens showing only names containing the project name.
    if (useFilter)
        filter_ = projectName_;
}

void TProjectFileRecover::FillList()
{
    rows_.clear();
    // With an empty bakExt_ the second mask becomes "*.*".
    files_.Fill(folder_, "*.bak*", "*." + bakExt_ + "*", true, true, 3);
    for (int i = 0; i < files_.Count(); ++i) {
        const TFileInfo* info = files_.GetInfo(i);
        // Only the base name is searched, so folder names in the relative path never match; an
        // empty filter keeps every file.
        if (!filter_.empty() && FindSubText(info->BaseName, filter_) == std::string::npos)
            continue;
        char size[64];
        // Size in kilobytes with two decimals: 1536 bytes shows as "1.50".
        std::snprintf(size, sizeof size, "%.2f", static_cast<double>(info->Size) / 1024.0);
        rows_.push_back({info->RelName, datetime::FormatMinutes(info->WriteTime), size, info});
    }
}

void TProjectFileRecover::SetFilter(std::string filterCp936)
{
    filter_ = std::move(filterCp936);
    // Each filter change rescans the folder, not just the kept rows.
    FillList();
}

int TProjectFileRecover::LocateProject() const
{
    if (rows_.empty())
        return -1;
    // The first row whose name matches wins; an empty project name skips the search and row 0 is
    // chosen.
    if (!projectName_.empty())
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (cp936::sameTextAscii(rows_[i].info->BaseName, projectName_))
                return static_cast<int>(i);
    return 0;
}

std::string TProjectFileRecover::BackupMask() const
{
    std::string mask = "*.bak*";
    // With bakExt "zqb" the mask is "*.bak*;*.zqb*".
    if (!bakExt_.empty())
        mask += ";*." + bakExt_ + "*";
    return mask;
}

std::string TProjectFileRecover::TargetFor(const std::string& source) const
{
    const std::string base = cp936::fromUtf8Lossy(nametext::baseNameOf(nametext::nameOf(source)));
    // The target is always in folder_, whatever folder the source is in, so a copy from a
    // subfolder or elsewhere restores beside the project.
    return folder_ + cp936::toUtf8Lossy(StripBakMarks(base)) + "." + ext_;
}

RecoverOutcome TProjectFileRecover::Restore(const std::string& source)
{
    const std::string target = TargetFor(source);
    // The question shows both full paths, converted from UTF-8 for display.
    const std::string question = gbk("将恢复备份工程文件\r\n") + cp936::fromUtf8Lossy(source) + gbk("\r\n=>") +
                                 cp936::fromUtf8Lossy(target) + gbk("\r\n你确定要恢复吗？\r\n");
    if (prompts_.messageBox(question, gbk("提示"), ports::MsgIcon::Question, ports::MsgButtons::OKCancel) !=
        ports::MsgResult::OK)
        return RecoverOutcome::CloseCancel;
    // Restoring a file onto itself writes nothing and leaves restoredFlag_ as it was, yet still
    // closes with OK.
    if (!projectfiles::SameFile(source, target)) {
        restoredFlag_ = ReplaceKeepingBackup(source, target);
        if (!restoredFlag_)
            prompts_.messageBox(gbk("备份恢复失败：\r\n") + cp936::fromUtf8Lossy(target), gbk("提示"),
                                ports::MsgIcon::Error, ports::MsgButtons::OK);
    }
    // The target is recorded whenever the flag is set, which includes a same-file restore after an
    // earlier successful one.
    if (restoredFlag_ && restored_)
        restored_->push_back(target);
    return RecoverOutcome::CloseOK;
}

RecoverOutcome TProjectFileRecover::DoRecover(int selectedRow)
{
    // With no rows the command closes the dialog as cancelled.
    if (rows_.empty())
        return RecoverOutcome::CloseCancel;
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows_.size())) {
        prompts_.messageBox(gbk("请选择要恢复的备份!"), gbk("提示"), ports::MsgIcon::Information,
                            ports::MsgButtons::OK);
        return RecoverOutcome::StayOpen;
    }
    // The question's Cancel keeps the dialog open here; only the other-folder path closes on it.
    const RecoverOutcome outcome = Restore(rows_[static_cast<std::size_t>(selectedRow)].info->FullName);
    // Cancel at the question becomes StayOpen so another row can be chosen.
    return outcome == RecoverOutcome::CloseCancel ? RecoverOutcome::StayOpen : outcome;
}

void TProjectFileRecover::RecoverTo(int selectedRow)
{
    // Without a selection nothing happens, unlike DoRecover, which asks for one.
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows_.size()))
        return;
    const TFileInfo& info = *rows_[static_cast<std::size_t>(selectedRow)].info;
    ports::FileDialogSpec spec;
    spec.title = gbk("备份另存为");
    // For ext "zq" the pattern part reads "(*.zq)|*.zq".
    spec.filter = gbk("工程文件(*.") + ext_ + ")|*." + ext_;
    spec.fileName = nametext::nameOf(info.FullName);
    const std::optional<std::string> chosen = prompts_.saveFile(spec);
    if (!chosen)
        return;
    // Only a copy to the chosen path; the project file and restoredFlag_ are untouched.
    if (!projectfiles::CopyFileOver(info.FullName, *chosen))
        prompts_.messageBox(gbk("备份另存失败：\r\n") + cp936::fromUtf8Lossy(*chosen), gbk("提示"),
                            ports::MsgIcon::Error, ports::MsgButtons::OK);
}

std::optional<std::string> TProjectFileRecover::ChooseOtherFile()
{
    ports::FileDialogSpec spec;
    spec.title = gbk("选择恢复的备份工程文件进行恢复");
    const std::string bakFolder = folder_ + projectsave::kBackupFolder;
    std::error_code ec;
    // Starts in the backup subfolder when it is a directory, else in the project folder; a
    // filesystem error counts as absent.
    spec.initialDir = std::filesystem::is_directory(std::filesystem::u8path(bakFolder), ec) ? bakFolder : folder_;
    spec.filter = gbk("备份文件|") + BackupMask() + gbk("|所有文件(*.*)|*.*");
    return prompts_.openFile(spec);
}

// Unlike DoRecover, Cancel at the question is passed on and closes the dialog.
RecoverOutcome TProjectFileRecover::RecoverFromFile(const std::string& chosen) { return Restore(chosen); }

} // namespace restore
