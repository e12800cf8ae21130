#pragma once
// One import of a legacy archive: extraction into a fresh folder, the project tree and its sections read,
// converted to records, the folder removed. Talks to the user only through the message it returns.

#include "plugin/legacy/legacy_convert.h"

#include <string>

namespace impora {

// Caption of every message of the plug-in (UTF-8 here; the form shows it).
inline constexpr const char* kMessageCaption = "禾岚提示！";

enum class ImportStatus {
    Converted,
    MissingArchive,
    NoTempFolder,
    UnreadableArchive,
    NoProject, // no ".idx" or nothing in it to convert: nothing converted, no message
    Damaged,   // Project holds what was converted before the damage
};

struct ImportOutcome {
    ImportStatus Status = ImportStatus::NoProject;
    std::string Message; // UTF-8, empty when the user is told nothing
    ConvertedProject Project;
};

// archivePath and tempDir are UTF-8 paths; the archive is extracted below tempDir.
ImportOutcome ImportLegacyArchive(const std::string& archivePath, const std::string& tempDir);

// The message texts (UTF-8).
inline constexpr const char* kMissingArchiveText = "您所选择的衡筹本2002的文件不存在！请重新选择！";
inline constexpr const char* kUnreadableArchiveText = "您所选择的衡筹本2002的文件无法解压，可能已经损坏！";
inline constexpr const char* kNoTempFolderText = "无法建立临时文件夹，转换没有进行！";
inline constexpr const char* kDamagedProjectText = "您所选择的衡筹本2002的文件数据不完整，转换没有全部完成！";

} // namespace impora
