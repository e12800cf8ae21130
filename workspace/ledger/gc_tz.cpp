/*
 * Carries out the project ledger dialog's commands on the global GcList, with no window of its
 * own. Rows() builds the grid from GcList, and row_ (counted from 1) picks the entry at list index
 * row_ - 1; ClampRow keeps it inside the grid after the list changes. A command that changes the
 * list writes the ledger through SaveLedger straight after. Commands on the selected entry check
 * its name with CheckEntryName before building a path from it. Imports from a file, a restored
 * backup or the plug-in put their entry at the top and select row 1, and ResolveImportName settles
 * clashes with names already in the ledger.
 */
#include "workspace/ledger/gc_tz.h"

#include "workspace/ledger/ledger_file.h"

#include "core/globals/global_var.h"
#include "core/io/file_io.h"
#include "core/model/model.h"
#include "core/store/load_check.h"
#include "core/text/cp936.h"
#include "ground/date_time.h"
#include "ground/project_check.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "workspace/projectdlg/project_name.h"

#include <exception>
#include <filesystem>
#include <memory>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;
using ports::MsgResult;
using projectdlg::FindGcIndex;
using projectdlg::IsValidProjectName;

namespace ledger {

namespace {

// Header record counts handed to the saves after a file import and after a plug-in import; the
// saves take 0 as "count the records".
constexpr int kFileImportRecords = 100000;
constexpr int kPluginImportRecords = 10000;

// True only when a file was there and went: remove gives false for a missing path, and the
// error_code form reports a failure instead of throwing.
bool RemoveFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::remove(std::filesystem::u8path(path), ec) && !ec;
}

} // namespace

TGcTzController::TGcTzController(ports::Prompts& prompts) : prompts_(prompts) {}

// Entries that GcList gives back as null are skipped. A missing or empty ledger still yields one
// empty row, so the grid always has a row to select.
std::vector<LedgerRow> TGcTzController::Rows() const
{
    std::vector<LedgerRow> rows;
    const int count = GcList ? GcList->Count() : 0;
    for (int i = 0; i < count; ++i)
        if (const TGcOb* entry = GcList->GetObject(i))
            rows.push_back({entry->Mc, datetime::FormatSeconds(entry->CreDate)});
    if (rows.empty())
        rows.push_back({});
    return rows;
}

void TGcTzController::setCurrentRow(int row)
{
    row_ = row;
    ClampRow();
}

// The bound is Rows().size(), which counts the placeholder row: with three entries a row of 5
// becomes 3 and a row of 0 becomes 1; with an empty ledger every row becomes 1.
void TGcTzController::ClampRow()
{
    const int rows = static_cast<int>(Rows().size());
    if (row_ > rows)
        row_ = rows;
    if (row_ < 1)
        row_ = 1;
}

std::string TGcTzController::SelectedName() const
{
    // The 1-based row maps to list index row_ - 1; the name is empty when there is no ledger or no
    // object at that index.
    const TGcOb* entry = GcList ? GcList->GetObject(row_ - 1) : nullptr;
    return entry ? entry->Mc : std::string();
}

void TGcTzController::Error(const std::string& text)
{
    prompts_.messageBox(text, gbk("禾岚提示"), MsgIcon::Error, MsgButtons::OK);
}

bool TGcTzController::CheckSelectedFile()
{
    // An empty name (an empty ledger) skips every name and file step and ends in the not-exists
    // message without touching GcList.
    const std::string name = SelectedName();
    if (!name.empty() && !CheckEntryName(prompts_, name))
        return false;
    if (!name.empty() && projectfiles::FileExists(projectfiles::ProjectFile(name)))
        return true;
    // A link that cannot be followed is there: the entry stays, and the user learns what is wrong with it.
    if (!name.empty() && IsLinkLoop(projectfiles::ProjectFile(name))) {
        Error(gbk("工程文件无法打开：\r\n") + cp936::fromUtf8Lossy(projectfiles::ProjectFile(name)) + "\r\n" +
              gbk(kLinkLoopText));
        return false;
    }
    Error(gbk("工程文件不存在！"));
    // The file is missing: its entry is dropped from GcList and the ledger is written at once,
    // then the row is clamped because the list has shrunk.
    if (!name.empty()) {
        GcList->DeleteAt(row_ - 1);
        SaveLedger();
    }
    ClampRow();
    return false;
}

// Opening only needs the file to exist; the form closes the dialog on true.
bool TGcTzController::Open() { return CheckSelectedFile(); }

void TGcTzController::New(const NewDialogRunner& runNewDialog)
{
    // The ledger is written only when the new-project dialog closed with OK; the row is clamped
    // either way.
    if (runNewDialog())
        SaveLedger();
    ClampRow();
}

void TGcTzController::Delete()
{
    const std::string name = SelectedName();
    if (name.empty())
        return;
    if (prompts_.messageBox(gbk("此操作将永久删除工程文件，不可恢复，请确认是否删除?"), gbk("禾岚提示"),
                            MsgIcon::Warning, MsgButtons::OKCancel, MsgResult::Cancel) != MsgResult::OK)
        return;
    // An entry whose name cannot be a file name goes from the ledger; no file is looked for under it.
    if (CheckEntryName(prompts_, name)) {
        const std::string file = projectfiles::ProjectFile(name);
        // A missing file does not stop the delete. Only a failed removal of an existing file stops
        // it, and then the entry stays in the ledger.
        if (projectfiles::FileExists(file) && !RemoveFile(file)) {
            Error(gbk("工程文件删除失败：\r\n") + cp936::fromUtf8Lossy(file));
            return;
        }
    }
    GcList->DeleteAt(row_ - 1);
    SaveLedger();
    ClampRow();
}

void TGcTzController::Rename()
{
    TGcOb* entry = GcList ? GcList->GetObject(row_ - 1) : nullptr;
    if (!entry || !CheckEntryName(prompts_, entry->Mc))
        return;
    const std::string newName =
        prompts_.inputBox(gbk("禾岚提示"), gbk("请输入新工程名称："), entry->Mc);
    // CheckSelectedFile can delete the entry, so entry is not used after it returns false.
    if (!CheckSelectedFile())
        return;
    // Keeping the same name is a no-op.
    if (newName == entry->Mc)
        return;
    if (!IsValidProjectName(newName)) {
        Error(gbk("工程名为非法值!"));
        return;
    }
    const int other = FindGcIndex(newName, GcList);
    const std::string from = projectfiles::ProjectFile(entry->Mc);
    const std::string to = projectfiles::ProjectFile(newName);
    // A match on this very entry, or a target that is the same file as the source, is not a clash;
    // anything else found under the new name is refused.
    if ((other >= 0 && GcList->GetObject(other) != entry) ||
        (projectfiles::FileExists(to) && !projectfiles::SameFile(from, to))) {
        Error(gbk("工程名已经存在，请用其他工程名"));
        return;
    }
    // GcList is changed only after the file rename succeeds.
    if (!projectfiles::RenameFileNoReplace(from, to)) {
        Error(gbk("工程文件改名失败：\r\n") + cp936::fromUtf8Lossy(from));
        return;
    }
    entry->SetMc(newName);
    SaveLedger();
}

void TGcTzController::Export()
{
    const std::string name = SelectedName();
    if (name.empty() || !CheckEntryName(prompts_, name))
        return;
    ports::FileDialogSpec spec;
    spec.title = gbk("工程文件导出");
    spec.filter = gbk("筹录工程文件|*.qx");
    spec.defaultExt = "qx";
    spec.fileName = cp936::toUtf8Lossy(name) + ".qx";
    const std::optional<std::string> target = prompts_.saveFile(spec);
    if (!target)
        return;
    // An existing target is overwritten only after the user answers OK.
    if (projectfiles::FileExists(*target) &&
        prompts_.messageBox(gbk("要导出的目录下存在同名文件，是否覆盖此文件？"), gbk("禾岚提问"), MsgIcon::Warning,
                            MsgButtons::OKCancel) != MsgResult::OK)
        return;
    const std::string source = projectfiles::ProjectFile(name);
    // Exporting onto the project file itself is skipped, since that file already holds the
    // project.
    if (!projectfiles::SameFile(source, *target) && !projectfiles::CopyFileOver(source, *target))
        Error(gbk("工程文件导出失败：\r\n") + cp936::fromUtf8Lossy(*target));
}

bool TGcTzController::AskName(std::string& name)
{
    // Loops until the name is valid and not in the ledger, or the user cancels. An invalid name is
    // told and asked for again; a name already in the ledger is asked for again without a message.
    for (;;) {
        std::string value = name;
        if (!prompts_.inputQuery(gbk("重命名"), gbk("请输入新的工程名称："), value))
            return false;
        // The trimmed text goes into name before it is checked, so the next prompt starts from the
        // trimmed text even when that text was refused.
        name = projectdlg::TrimName(value);
        if (!IsValidProjectName(name)) {
            Error(gbk("工程名为非法值!"));
            continue;
        }
        if (FindGcIndex(name, GcList) < 0)
            return true;
    }
}

TGcTzController::NameChoice TGcTzController::ResolveImportName(std::string& name, int& replaceIndex)
{
    replaceIndex = -1;
    // An invalid name never gets the overwrite question; the user has to type a new one.
    if (!IsValidProjectName(name)) {
        Error(gbk("工程名为非法值!"));
        return AskName(name) ? NameChoice::Fresh : NameChoice::Cancel;
    }
    const int found = FindGcIndex(name, GcList);
    if (found < 0)
        return NameChoice::Fresh;
    // Yes replaces the found entry, No asks for another name, and any other answer cancels the
    // import.
    switch (prompts_.question(gbk("工程已存在！你要覆盖它吗？"), gbk("禾岚提示"), true)) {
    case MsgResult::Yes:
        replaceIndex = found;
        // The file keeps the entry's spelling, so that one file stays behind one entry.
        name = GcList->GetObject(found)->Mc;
        return NameChoice::Replace;
    case MsgResult::No:
        return AskName(name) ? NameChoice::Fresh : NameChoice::Cancel;
    default:
        return NameChoice::Cancel;
    }
}

void TGcTzController::AddEntryAtTop(const std::string& name, int replaceIndex)
{
    // The old entry is removed first, so replaceIndex, taken before the insert, still points at
    // it: with replaceIndex 2 that entry goes, then the new one is put at 0. The replacement gets
    // the current time as its creation date.
    if (replaceIndex >= 0)
        GcList->DeleteAt(replaceIndex);
    auto* entry = new TGcOb;
    entry->SetMc(name);
    entry->CreDate = datetime::Now();
    GcList->InsertOb(0, entry);
}

bool TGcTzController::SaveLedger(int recordCount) { return ledger::SaveLedger(prompts_, recordCount); }

bool TGcTzController::ImportableProject(const std::string& file)
{
    // Read as opening it would, but without its password: that guards opening, and the check only asks
    // whether the file can be read. A file read in part opens (repaired, with a message), so it is taken.
    TAppList probe;
    const TLoadResult checked = CheckListFile(probe, file);
    // Any file of the store reads as a list: a ledger or a library renamed ".qx" is no project.
    if (checked.Loaded && HoldsProject(probe))
        return true;
    // A list that loaded but holds no project gets kNotAProjectText as its reason; a failed read
    // brings its own reason.
    const std::string reason = checked.Loaded ? std::string(kNotAProjectText) : checked.Reason;
    Error(gbk("工程文件无法导入：\r\n") + cp936::fromUtf8Lossy(file) + "\r\n" + cp936::fromUtf8Lossy(reason) +
          gbk("\r\n工程台帐没有改动。"));
    return false;
}

bool TGcTzController::ImportProjectFile()
{
    if (!GcList)
        return false;
    ports::FileDialogSpec spec;
    spec.title = gbk("导入工程文件");
    spec.filter = gbk("筹录工程文件|*.qx");
    spec.defaultExt = "qx";
    const std::optional<std::string> chosen = prompts_.openFile(spec);
    // A looping link is told here. A cancelled dialog or a missing file returns at the next check
    // without a message.
    if (chosen && IsLinkLoop(*chosen)) {
        Error(gbk("工程文件无法导入：\r\n") + cp936::fromUtf8Lossy(*chosen) + "\r\n" + gbk(kLinkLoopText) +
              gbk("\r\n工程台帐没有改动。"));
        return false;
    }
    if (!chosen || !projectfiles::FileExists(*chosen))
        return false;
    // The ledger name is the chosen file's base name in code page 936.
    std::string name = projectfiles::BaseNameCp936(cp936::fromUtf8Lossy(*chosen));
    if (!projectfiles::FileExists(*chosen)) {
        Error(gbk("要导入的工程文件不存在！"));
        return false;
    }
    if (!ImportableProject(*chosen))
        return false;
    int replaceIndex = -1;
    if (ResolveImportName(name, replaceIndex) == NameChoice::Cancel)
        return false;
    // The project folder is made before the copy target is built.
    projectfiles::EnsureFolder(projectfiles::ProjectFolder());
    const std::string target = projectfiles::ProjectFile(name);
    // A file that already lies where it is imported to needs no copy (and must not be copied onto itself).
    if (!projectfiles::SameFile(*chosen, target) && !projectfiles::CopyFileOver(*chosen, target)) {
        Error(gbk("工程文件导入失败：\r\n") + cp936::fromUtf8Lossy(target));
        return false;
    }
    // The entry is added only once the file is in place, then selected at row 1 and written with
    // the file-import record count.
    AddEntryAtTop(name, replaceIndex);
    row_ = 1;
    SaveLedger(kFileImportRecords);
    return true;
}

bool TGcTzController::ImportBackup(const RestoreRunner& runRestore)
{
    std::vector<std::string> restored;
    if (!runRestore(SelectedName(), restored) || !GcList)
        return false;
    // Each restored path becomes an entry at the top, so with restored paths a then b, b ends up
    // first. An existing entry is the same object moved to the top and keeps its creation date.
    // Invalid names are told and skipped.
    for (const std::string& path : restored) {
        const std::string name = projectfiles::BaseNameCp936(cp936::fromUtf8Lossy(path));
        if (!CheckEntryName(prompts_, name))
            continue;
        TGcOb* entry = GcList->FindGc(name, false);
        if (entry) {
            GcList->Extract(GcList->IndexOf(entry));
        } else {
            entry = new TGcOb;
            entry->SetMc(name);
            entry->CreDate = datetime::Now();
        }
        GcList->InsertOb(0, entry);
    }
    // Row 1 is selected and the ledger written even when no restored name was valid.
    row_ = 1;
    SaveLedger();
    return true;
}

void TGcTzController::ImportLegacy(LegacyPlugin& plugin, void* owner)
{
    // Only Ready goes on. A missing export unloads without a message; a missing file or a failed
    // load is told and returns without unloading.
    switch (plugin.Load()) {
    case LegacyPlugin::Status::FileMissing:
        Error(gbk("插件不存在！"));
        return;
    case LegacyPlugin::Status::LoadFailed:
        Error(gbk("插件加载失败！"));
        return;
    case LegacyPlugin::Status::ExportMissing:
        plugin.Unload();
        return;
    case LegacyPlugin::Status::Ready:
        break;
    }
    {
        // The list and everything the plug-in put into it go before the library does.
        auto list = std::make_unique<TAppList>();
        std::string name;
        const bool ran = plugin.Run(owner, list.get(), name);
        if (!ran)
            Error(gbk("插件运行出错！"));
        int replaceIndex = -1;
        // An import needs a successful run, at least one object in the list, a ledger and a
        // settled name; otherwise the list is dropped unsaved.
        if (ran && list->Count() > 0 && GcList && ResolveImportName(name, replaceIndex) != NameChoice::Cancel) {
            const std::string file = projectfiles::ProjectFile(name);
            const projectsave::SaveOptions options{
                .backupExt = "", .recordCount = kPluginImportRecords, .showProgress = true, .createFolder = true};
            // The project file is written first, with no backup copy and with its folder made. The
            // ledger entry follows only when that save succeeded, and the success message only
            // when the ledger save succeeded too.
            if (projectsave::SaveListFile(prompts_, *list, file, projectsave::SavedFile::Project, options)) {
                AddEntryAtTop(name, replaceIndex);
                row_ = 1;
                if (SaveLedger(kPluginImportRecords))
                    prompts_.messageBox(gbk("工程已导入！打开工程后请点击重新计算更新计算结果！"), gbk("禾岚提示"),
                                        MsgIcon::Information, MsgButtons::OK);
            }
        }
    }
    // Reached on every path past the Ready case, after the list's scope has closed.
    plugin.Unload();
}

} // namespace ledger
