#pragma once
// The one way a project or the ledger reaches its file: the file as it was goes into the backup rotation
// first (when asked), the list is written atomically, and a failure is told to the user with one text per
// kind of file and the reason appended. GUI-free: the message goes through the prompts port.

#include "core/ports/prompts.h"
#include "core/store/save_result.h"

#include <string>

class tzqlist;

namespace projectsave {

// Which file is written; each kind has its own failure text.
enum class SavedFile { Project, Ledger };

struct SaveOptions {
    std::string backupExt;  // the rotation's extension ("bak", "~qx"); empty: no backup copy
    int recordCount = 0;    // the header's record count; 0: counted
    bool showProgress = false;
    bool createFolder = false; // make the file's folder (and its parents) when missing
};

// The failure message (code page 936): "工程文件保存失败：" or "工程台帐保存失败：", then the file and,
// when known, the reason (UTF-8, converted here) on lines of their own.
std::string FailureText(SavedFile kind, const std::string& file, const std::string& reasonUtf8);

// Writes the list to the file (UTF-8 path). The file as it was is
// backed up into the rotation of the "备份" folder beside it first when options.backupExt is set. A failure,
// also one the writer throws, is told (caption "禾岚提示", error icon) and comes back with its reason.
TSaveResult SaveListFile(ports::Prompts& prompts, tzqlist& list, const std::string& file, SavedFile kind,
                         const SaveOptions& options = {});

} // namespace projectsave
