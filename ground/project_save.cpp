/*
 * Writes and reads tzqlist files for the project and the ledger and turns a failed outcome into
 * one message through the prompts port. Write makes the folder when asked, rotates the backup,
 * then saves, and turns a thrown exception into a failed result so SaveListFile reports it like
 * any other failure. LoadListFile decides from the load result whether the caller's damaged or
 * partial text applies and shows at most one box.
 */
#include "ground/project_save.h"

#include "core/backup/bakup_action.h"
#include "core/io/write_failure.h"
#include "core/store/zq_list.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"

#include <exception>

using cp936::gbk;

namespace projectsave {

namespace {

const char* LeadText(SavedFile kind)
{
    switch (kind) {
    case SavedFile::Ledger:
        return "工程台帐保存失败：";
    case SavedFile::Project:
        // Falling out of the switch lets the project text also cover any value outside the two
        // named kinds.
        break;
    }
    return "工程文件保存失败：";
}

TSaveResult Write(tzqlist& list, const std::string& file, const SaveOptions& options)
{
    try {
        const std::size_t slash = file.find_last_of('/');
        // slash > 0 leaves out a path directly under the root such as "/x.qx", and a name with no
        // slash has no folder to make.
        if (options.createFolder && slash != std::string::npos && slash > 0)
            projectfiles::EnsureFolder(file.substr(0, slash));
        if (!options.backupExt.empty())
            BackUpBeforeReplacing(file, options.backupExt);
        return list.SaveToFile(file, options.recordCount, options.showProgress);
    } catch (const std::exception& e) {
        return TSaveResult::Failed(TStoreErrorKind::FileError, e.what());
    }
}

} // namespace

void BackUpBeforeReplacing(const std::string& file, const std::string& ext)
{
    BakupFile(file, kBackupFolder, ext, kBackupCopies);
}

std::string FailureText(SavedFile kind, const std::string& file, const std::string& reasonUtf8)
{
    // Example: a Ledger failure for "a.bin" with reason "disk full" gives the ledger lead,
    // "a.bin", "disk full" and the unchanged notice on four CRLF-separated lines.
    std::string text = gbk(LeadText(kind)) + "\r\n" + cp936::fromUtf8Lossy(file);
    if (!reasonUtf8.empty())
        text += "\r\n" + cp936::fromUtf8Lossy(reasonUtf8);
    return text + "\r\n" + gbk(kFileUnchangedText);
}

TSaveResult SaveListFile(ports::Prompts& prompts, tzqlist& list, const std::string& file, SavedFile kind,
                         const SaveOptions& options)
{
    TSaveResult result = Write(list, file, options);
    if (!result.Saved)
        prompts.messageBox(FailureText(kind, file, result.Reason), gbk("禾岚提示"), ports::MsgIcon::Error,
                           ports::MsgButtons::OK);
    return result;
}

std::string LoadFailureText(const LoadMessages& messages, const std::string& file, const std::string& reasonUtf8)
{
    std::string text = messages.damaged;
    if (messages.withFileAndReason) {
        text += "\r\n" + cp936::fromUtf8Lossy(file);
        if (!reasonUtf8.empty())
            text += "\r\n" + cp936::fromUtf8Lossy(reasonUtf8);
    }
    return text;
}

TLoadResult LoadListFile(ports::Prompts& prompts, tzqlist& list, const std::string& file,
                         const LoadMessages& messages, bool showProgress)
{
    TLoadResult result = list.LoadFromFile(file, showProgress);
    const bool damaged = result.Damaged() || (messages.tellRejected && result.Kind == TStoreErrorKind::Rejected &&
                                              !result.Loaded && !result.Refused);
    // Damaged wins over Partial: a result that is both shows only the damaged text, and an empty
    // text for the chosen case shows nothing.
    const std::string& told = damaged ? messages.damaged : result.Partial ? messages.partial : std::string();
    if (told.empty())
        return result;
    // Only the damaged text gets the file and reason appended; the partial text is shown as the
    // caller gave it.
    prompts.messageBox(damaged ? LoadFailureText(messages, file, result.Reason) : told, messages.caption,
                       messages.icon, ports::MsgButtons::OK);
    return result;
}

} // namespace projectsave
