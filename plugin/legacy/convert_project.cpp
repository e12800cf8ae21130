/*
 * Runs one conversion for the dialog or the test export. In standalone use it first checks that
 * the output folder exists. It then imports the archive and shows any import message. Finally it
 * either fills the host's list or fills a new project and saves it. `convert` does the work and
 * `ConvertLegacyProject` wraps it so that no exception leaves the plug-in; `ArchiveResultName`
 * derives the export's return text from the archive field alone, whatever the conversion gave.
 */
#include "plugin/legacy/convert_project.h"

#include "core/model/app_list.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "plugin/legacy/host_project.h"
#include "plugin/legacy/legacy_import.h"

#include <filesystem>

namespace impora {

namespace {

void tell(ports::Prompts& prompts, const std::string& utf8Text)
{
    // Both the message and the caption are UTF-8 here and are turned into code page 936 bytes for
    // the prompts port; the message is converted lossily, so characters it cannot hold do not stop
    // the message from showing.
    prompts.messageBox(cp936::fromUtf8Lossy(utf8Text), cp936::gbk(kMessageCaption), ports::MsgIcon::None,
                       ports::MsgButtons::OK);
}

bool outputFolderExists(const std::string& outputPath)
{
    // A bare file name such as "out.qx" has an empty parent path, so it counts as having no output
    // folder.
    const std::filesystem::path folder = std::filesystem::path(outputPath).parent_path();
    std::error_code ec;
    // The error_code overload keeps a failing status query from throwing; it simply reads as "no
    // folder".
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

bool save(TAppList& project, const std::string& outputPath)
{
    // A save that throws is reported like one that returns Saved == false, so the caller shows the
    // same failure message for both.
    try {
        // The record count field holds 300, as projects of this converter always had.
        return project.SaveToFile(outputPath, 300, true).Saved;
    } catch (const std::exception&) {
        return false;
    }
}

ConvertRun convert(const std::string& archivePath, const std::string& outputPath, TAppList* hostList,
                   const std::string& tempDir, ports::Prompts& prompts)
{
    const bool standalone = hostList == nullptr;
    // Checked before the import, so nothing is extracted when the result could not be written
    // anywhere; no message is shown for this case.
    if (standalone && !outputFolderExists(outputPath))
        return ConvertRun::NoOutputFolder;
    const ImportOutcome outcome = ImportLegacyArchive(archivePath, tempDir);
    // The message is shown even when a partial project follows, as for a damaged tree.
    if (!outcome.Message.empty())
        tell(prompts, outcome.Message);
    // A damaged tree still gives what was converted before the damage; the message said it is incomplete.
    if (!outcome.Project.HasInfo)
        return ConvertRun::NothingConverted;
    // With a host list the records go straight into it and nothing is saved here.
    if (!standalone) {
        FillHostProject(outcome.Project, *hostList);
        return ConvertRun::Converted;
    }
    TAppList project;
    FillHostProject(outcome.Project, project);
    if (save(project, outputPath))
        return ConvertRun::Saved;
    tell(prompts, kSaveFailedText);
    return ConvertRun::SaveFailed;
}

} // namespace

ConvertRun ConvertLegacyProject(const std::string& archivePath, const std::string& outputPath, TAppList* hostList,
                                const std::string& tempDir, ports::Prompts& prompts)
{
    try {
        return convert(archivePath, outputPath, hostList, tempDir, prompts);
    } catch (...) {
        // Only the allocator or the prompts can get here; the plug-in's export must not pass it on.
        return ConvertRun::NothingConverted;
    }
}

std::string ArchiveResultName(std::string_view archiveFieldUtf8)
{
    std::string_view name = archiveFieldUtf8;
    // Only "/" is treated as a separator; the folder is removed before the extension, so a dot in
    // a folder name is never taken for one. Example: "/d/a.b/工程.x.vmk" gives "工程.x", and a name
    // without a dot stays whole.
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return cp936::fromUtf8Lossy(name);
}

} // namespace impora
