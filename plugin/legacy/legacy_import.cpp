/*
 * Imports one archive. It checks the archive, makes a fresh ExtractionFolder below tempDir and
 * unzips into it. It then finds "<archive stem>.idx" there ignoring case, loads it as a TGcClass
 * and converts it, reading each section's ".dat" from the same folder. The folder object lives
 * until the function returns, so the extracted files are removed on every return after it was
 * made.
 */
#include "plugin/legacy/legacy_import.h"

#include "plugin/legacy/extraction_folder.h"
#include "plugin/legacy/legacy_zip.h"
#include "plugin/legacy/zq_base.h"

#include <filesystem>

namespace impora {

namespace {

ImportOutcome failed(ImportStatus status, const char* message)
{
    ImportOutcome outcome;
    outcome.Status = status;
    outcome.Message = message;
    return outcome;
}

} // namespace

ImportOutcome ImportLegacyArchive(const std::string& archivePath, const std::string& tempDir)
{
    std::error_code ec;
    // A status query that fails also counts as a missing archive.
    if (!std::filesystem::exists(archivePath, ec))
        return failed(ImportStatus::MissingArchive, kMissingArchiveText);
    // A FIFO or a device is refused here, before anything waits on it or reads it.
    if (!std::filesystem::is_regular_file(archivePath, ec))
        return failed(ImportStatus::UnreadableArchive, kUnreadableArchiveText);
    auto folder = ExtractionFolder::Create(tempDir);
    if (!folder)
        return failed(ImportStatus::NoTempFolder, kNoTempFolderText);
    // A failed extraction gets the same status and message as a file that is not regular.
    if (!UnZipFile(archivePath, folder->path()))
        return failed(ImportStatus::UnreadableArchive, kUnreadableArchiveText);

    // Example: "/d/Proj.VMK" looks for "Proj.idx", which FindFileNoCase also finds as "proj.IDX".
    const std::string indexName = std::filesystem::path(archivePath).stem().string() + ".idx";
    const auto index = FindFileNoCase(folder->path(), indexName);
    TGcClass tree;
    // A missing or unloadable index gives the default outcome: NoProject, no message and an empty
    // project.
    if (!index || !tree.LoadFromFile(*index))
        return {};

    // Converted while the folder still exists, because the section files are read from it.
    ConvertResult converted = ConvertLegacyTree(tree, folder->path());
    ImportOutcome outcome;
    outcome.Project = std::move(converted.Project);
    // Each conversion status maps to one import status; only Damaged adds a message.
    switch (converted.Status) {
    case ConvertStatus::Converted: outcome.Status = ImportStatus::Converted; break;
    case ConvertStatus::NothingToConvert: outcome.Status = ImportStatus::NoProject; break;
    case ConvertStatus::Damaged:
        outcome.Status = ImportStatus::Damaged;
        outcome.Message = kDamagedProjectText;
        break;
    }
    return outcome;
}

} // namespace impora
