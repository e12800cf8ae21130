#pragma once
// The restore dialog without its window: the listing of backup copies below a project folder, the name
// filter, the row of the project's newest copy, and restoring a copy (or any chosen file) as a project file,
// the project file as it was going into its backup rotation first, so that a restore can be taken back.
// Paths are UTF-8; names shown and filtered are code page 936. Messages go through the prompts port.

#include "core/backup/file_list.h"
#include "core/ports/prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace restore {

// The text without a leading ".".
std::string StripLeadingDot(std::string_view text);

struct RecoverRow {
    std::string caption; // path below the scan folder (code page 936)
    std::string time;    // "YYYY-MM-DD hh:mm"
    std::string size;    // kilobytes, "%.2f"
    const TFileInfo* info = nullptr;
};

// What the dialog does after a command.
enum class RecoverOutcome { StayOpen, CloseOK, CloseCancel };

class TProjectFileRecover {
public:
    // folder: the project folder (target and scan folder, "/" added when missing); ext and bakExt with or
    // without their dot; restored: receives the path of each restored file (may be null).
    TProjectFileRecover(ports::Prompts& prompts, std::string folder, std::string_view ext, std::string_view bakExt,
                        std::vector<std::string>* restored, bool useFilter, std::string projectName);

    const std::string& folder() const { return folder_; }
    const std::string& filterText() const { return filter_; }
    const std::vector<RecoverRow>& rows() const { return rows_; }
    bool restoredFlag() const { return restoredFlag_; }

    void FillList();
    // Sets the filter text and fills the list again.
    void SetFilter(std::string filterCp936);
    // The row to select: the first whose base name equals the project name without case, else the first
    // row; -1 with no rows.
    int LocateProject() const;
    // "*.bak*", and ";*.<bakExt>*" when there is a backup extension.
    std::string BackupMask() const;

    // 恢复 on the selected row (-1: none).
    RecoverOutcome DoRecover(int selectedRow);
    // 另存为... on the selected row: the file dialog, then the copy (a failed copy is reported).
    void RecoverTo(int selectedRow);
    // The file dialog of "restore from another folder"; nothing when it was cancelled.
    std::optional<std::string> ChooseOtherFile();
    // Restores the chosen file after the question: CloseOK or CloseCancel.
    RecoverOutcome RecoverFromFile(const std::string& chosen);

    // Where a copy is restored to: folder + name without backup markers + "." + ext.
    std::string TargetFor(const std::string& source) const;

private:
    RecoverOutcome Restore(const std::string& source);

    ports::Prompts& prompts_;
    std::string folder_;
    std::string ext_;
    std::string bakExt_;
    std::vector<std::string>* restored_;
    std::string projectName_;
    std::string filter_;
    TFileList files_;
    std::vector<RecoverRow> rows_;
    bool restoredFlag_ = false;
};

} // namespace restore
