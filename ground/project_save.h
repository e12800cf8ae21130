#pragma once
// The one way a project or the ledger reaches its file: the file as it was goes into the backup rotation
// first (when asked), the list is written atomically, and a failure is told to the user with one text per
// kind of file and the reason appended. Loading has its counterpart: the result is checked in one place and
// the user told once with the caller's own message. GUI-free: messages go through the prompts port.

#include "core/ports/prompts.h"
#include "core/store/save_result.h"

#include <string>

class tzqlist;

namespace projectsave {

// The rotation a file goes into before it is replaced: this folder beside it, and the number of numbered
// copies besides the unnumbered one (TBaseFileBakupAction).
inline constexpr const char* kBackupFolder = "备份";
inline constexpr int kBackupCopies = 3;
// The extension of the project file's copies in the rotation.
inline constexpr const char* kProjectBackupExt = "bak";

// Puts the file as it is into its rotation (kBackupFolder, ext, kBackupCopies) before it is replaced.
// Nothing when it is missing or empty; never throws, and a failed backup is not told: the replacement it
// precedes matters more.
void BackUpBeforeReplacing(const std::string& file, const std::string& ext);

// Which file is written; each kind has its own failure text.
enum class SavedFile { Project, Ledger };

struct SaveOptions {
    std::string backupExt;  // the rotation's extension ("bak", "~qx"); empty: no backup copy
    int recordCount = 0;    // the header's record count; 0: counted
    bool showProgress = false;
    bool createFolder = false; // make the file's folder (and its parents) when missing
};

// The failure message (code page 936): "工程文件保存失败：" or "工程台帐保存失败：", then the file, when
// known the reason (UTF-8, converted here), and that the file on the disk is unchanged, on lines of their own.
std::string FailureText(SavedFile kind, const std::string& file, const std::string& reasonUtf8);

// Writes the list to the file (UTF-8 path). The file as it was is backed up into its rotation first
// (BackUpBeforeReplacing) when options.backupExt is set. A failure, also one the writer throws, is told
// (caption "禾岚提示", error icon) and comes back with its reason.
TSaveResult SaveListFile(ports::Prompts& prompts, tzqlist& list, const std::string& file, SavedFile kind,
                         const SaveOptions& options = {});

// What the user is told when a load goes wrong (code page 936; an empty text tells nothing). A missing
// file, a refused password and a file the format turns away are never told here: the store is silent on
// them, or has spoken itself ("密码错误！").
struct LoadMessages {
    std::string damaged;          // not loaded: the file is damaged or cannot be read
    bool withFileAndReason = false; // the file and the reason on lines of their own after `damaged`
    // A file the format turns away (empty, or not one of the program's files) is told as damaged too; a
    // refused password still is not.
    bool tellRejected = false;
    std::string partial;          // loaded, but only in part
    std::string caption;
    ports::MsgIcon icon = ports::MsgIcon::Information;
};

// `damaged`, then (when asked) the file and the reason (UTF-8, converted here) on lines of their own.
std::string LoadFailureText(const LoadMessages& messages, const std::string& file, const std::string& reasonUtf8);

// Reads the file (UTF-8 path) into the empty list and tells the user once, with the caller's message, when
// it was damaged or read in part. Never throws; what was read before a fault stays in the list.
TLoadResult LoadListFile(ports::Prompts& prompts, tzqlist& list, const std::string& file,
                         const LoadMessages& messages, bool showProgress = false);

} // namespace projectsave
