#pragma once
// What the dialog's "开始转换" does, without widgets: the archive converted into the host's project, or
// in standalone use (no host list) into a new project saved to the output file. The user hears of
// failures through the prompts port, with the plug-in's caption.

#include <string>
#include <string_view>

class TAppList;

namespace ports {
class Prompts;
}

namespace impora {

inline constexpr const char* kSaveFailedText = "转换后的计算式文件保存失败，请检查文件夹和文件是否可写！";

enum class ConvertRun {
    NoOutputFolder, // standalone use whose output folder does not exist: nothing happens
    NothingConverted,
    Converted,      // into the host's list
    Saved,          // standalone: the output file written
    SaveFailed,     // standalone: the output file could not be written (the user was told)
};

// Paths are UTF-8; temporary files go below tempDir. Never throws.
ConvertRun ConvertLegacyProject(const std::string& archivePath, const std::string& outputPath, TAppList* hostList,
                                const std::string& tempDir, ports::Prompts& prompts);

// The result of the export: the archive field's file name without folder and extension, in code page 936
// (characters outside it become "?"); empty for an empty field.
std::string ArchiveResultName(std::string_view archiveFieldUtf8);

} // namespace impora
