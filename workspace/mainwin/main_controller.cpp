#include "workspace/mainwin/main_controller.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/model.h"
#include "core/model/project_delimiters.h"
#include "core/store/store_error.h"
#include "core/text/cp936.h"
#include "ground/display_settings.h"
#include "ground/project_check.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "ground/session.h"
#include "ground/stale_temps.h"
#include "workspace/ledger/ledger_file.h"

#include <exception>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;
using ports::MsgResult;

namespace mainwin {

namespace {

constexpr int kPauseAfterClose = 300;

int ScreenPpi = 96;

// The widths an opened project's grid takes: all six of the project's own when XHK is above 0 (a width beyond
// what the grid can show is taken as missing: the settings' width stands), else the settings' widths, never
// those of the project open before.
void ApplyProjectWidths(const TAppAttob* att)
{
    const DisplaySettings settings = ReadDisplaySettings(SettingsFile(), ScreenPpi);
    if (!att || !(att->XHK > 0)) {
        ApplyColumnWidths(settings);
        return;
    }
    NumColWidth = ColumnPixels(att->XHK, ScreenPpi).value_or(settings.NumColWidth);
    TypeColWidth = ColumnPixels(att->GGK, ScreenPpi).value_or(settings.TypeColWidth);
    PartColWidth = ColumnPixels(att->BWK, ScreenPpi).value_or(settings.PartColWidth);
    CalcColWidth = ColumnPixels(att->JSK, ScreenPpi).value_or(settings.CalcColWidth);
    UnitColWidth = ColumnPixels(att->DWK, ScreenPpi).value_or(settings.UnitColWidth);
    SLColWidth = ColumnPixels(att->SLK, ScreenPpi).value_or(settings.SLColWidth);
}

} // namespace

TMainController::TMainController(ports::Prompts& prompts, SheetPort& sheet, ground::Session& session)
    : prompts_(prompts), sheet_(sheet), session_(session)
{
}

std::string TMainController::CurrentProjectFile()
{
    return CurGcOb ? projectfiles::ProjectFile(CurGcOb->Mc) : std::string();
}

void TMainController::Start(int pixelsPerInch)
{
    ScreenPpi = pixelsPerInch;
    for (const std::string& folder : stale::WrittenFolders())
        if (!folder.empty())
            projectfiles::EnsureFolder(AppPath + folder);
    // This is the only instance: every temporary file in the folders it writes was left by a killed one.
    stale::RemoveStaleTempsAtStart(AppPath);
    ledger::LoadLedger(prompts_, session_);
    ApplyDisplaySettings(ReadDisplaySettings(SettingsFile(), pixelsPerInch));
}

bool TMainController::RequireSheet()
{
    if (sheet_.exists())
        return true;
    prompts_.messageBox(gbk("您还没有选择工程"), gbk("禾岚提示"), MsgIcon::Information, MsgButtons::OK);
    return false;
}

bool TMainController::SaveLedger() { return ledger::SaveLedger(prompts_); }

bool TMainController::Save()
{
    if (!RequireSheet())
        return false;
    sheet_.hideEditors();
    return sheet_.saveProject("bak");
}

bool TMainController::CloseSheet(bool atExit)
{
    if (!sheet_.exists())
        return true;
    if (SaveOnExit && CurGcOb) {
        sheet_.hideEditors();
        if (!sheet_.saveProject("bak")) {
            const std::string question =
                atExit ? gbk("工程未能保存，是否仍然退出系统？") : gbk("工程未能保存，是否仍然关闭工程？");
            if (prompts_.messageBox(question, gbk("禾岚提问"), MsgIcon::Warning, MsgButtons::YesNo,
                                    MsgResult::No) != MsgResult::Yes)
                return false;
        }
        // Saved just now (or given up): the sheet's close must not write the file a second time.
        const bool keep = SaveOnExit;
        SaveOnExit = false;
        sheet_.close();
        SaveOnExit = keep;
        return true;
    }
    sheet_.close();
    return true;
}

void TMainController::ReplaceCurAppList() { session_.OpenProject(); }

void TMainController::SaveFragment(const std::string& file)
{
    std::string fragment = file.substr(0, file.size() - 3);
    fragment.append("(碎片).Bak");
    const projectsave::SaveOptions options{
        .backupExt = "", .recordCount = 0, .showProgress = true, .createFolder = false};
    if (projectsave::SaveListFile(prompts_, *CurAppList, fragment, projectsave::SavedFile::Project, options))
        prompts_.messageBox(gbk("文件已损坏，请尝试\"导入备份\"功能，导入系统找回的碎片文件:\r\n") +
                                cp936::fromUtf8Lossy(fragment),
                            gbk("提示"), MsgIcon::Information, MsgButtons::OK);
}

bool TMainController::LoadForOpen(const std::string& file)
{
    const TLoadResult loaded = CurAppList->LoadFromFile(file, true);
    // Which file, why, and where to turn: the file itself is left as it is.
    const auto refuse = [&](const std::string& reasonUtf8) {
        prompts_.messageBox(gbk("工程文件无法读取：\r\n") + cp936::fromUtf8Lossy(file) + "\r\n" +
                                cp936::fromUtf8Lossy(reasonUtf8) + gbk("\r\n请尝试\"导入备份\"功能，恢复它的备份文件。"),
                            gbk("提示"), MsgIcon::Error, MsgButtons::OK);
        session_.CloseProject();
        return false;
    };
    // Any file of the store reads as a list: a ledger or a library renamed ".qx" is no project.
    if (loaded && !HoldsProject(*CurAppList))
        return refuse(kNotAProjectText);
    if (loaded.Partial)
        prompts_.messageBox(gbk("文件有部分损坏，已修复！可能存在部分数据丢失！\r\n"), gbk("提示"), MsgIcon::Information,
                            MsgButtons::OK);
    // A missing file has been told by the ledger; a refused password by the store, or the user cancelled.
    if (loaded || loaded.Refused || loaded.Kind == TStoreErrorKind::Missing)
        return loaded.Loaded;
    // An empty file or one the format turns away is told as well: without a word the user would not know
    // why nothing opened.
    if (CurAppList->Count() > 0) {
        SaveFragment(file);
        session_.CloseProject();
        return false;
    }
    return refuse(loaded.Reason);
}

void TMainController::PrepareDelimiters(bool showCalcMethod)
{
    TAppAttob* att = CurAppList ? CurAppList->GetAttOb() : nullptr;
    if (!att)
        return;
    FillDefaultDelimiters(*att);
    // Whatever the dialog answers, the evaluator takes the project's delimiters next.
    if (showCalcMethod && calcMethodDialog_) {
        calcMethodDialog_(att);
        sheet_.showCalcMode();
    }
    if (TZqParser* parser = sheet_.parser())
        CopyDelimiters(*att, *parser);
}

bool TMainController::Open(const std::function<int()>& runLedger)
{
    if (sheet_.exists()) {
        if (!CloseSheet(false))
            return false;
        sheet_.pause(kPauseAfterClose);
    }
    const int row = runLedger();
    if (row < 1 || !GcList)
        return false;
    TGcOb* entry = GcList->GetObject(row - 1);
    if (!entry || !ledger::CheckEntryName(prompts_, entry->Mc))
        return false;
    session_.SetCurrentEntry(entry);
    GcList->Extract(row - 1);
    GcList->InsertOb(0, entry);
    SaveLedger();

    ReplaceCurAppList();
    const std::string file = CurrentProjectFile();
    if (!LoadForOpen(file))
        return false;
    projectfiles::CopyFileOver(file, projectfiles::ProjectFile(CurGcOb->Mc, ".~~qx"));
    const CalcModeSettings mode = ReadCalcModeSettings(SettingsFile());
    IsZtde = mode.isZtde;
    // The sheet lays its grid out as it is made, with the widths in force: they are this project's by then.
    ApplyProjectWidths(CurAppList->GetAttOb());
    sheet_.create();
    PrepareDelimiters(mode.tip);
    sheet_.showProject(CurAppList->Count() > 0);
    return true;
}

bool TMainController::New(const NewDialogRunner& runNewDialog)
{
    sheet_.hideEditors();
    if (!runNewDialog([this] { return CloseSheet(false); }))
        return false;
    SaveLedger();
    if (!CloseSheet(false))
        return false;
    session_.SetCurrentEntry(GcList ? GcList->GetObject(0) : nullptr);
    if (!CurGcOb || !ledger::CheckEntryName(prompts_, CurGcOb->Mc))
        return false;
    ReplaceCurAppList();
    const projectsave::LoadMessages messages{
        .damaged = gbk("新建的文件出错！"), .withFileAndReason = false, .partial = {}, .caption = gbk("禾岚提示"),
        .icon = MsgIcon::Error};
    if (!projectsave::LoadListFile(prompts_, *CurAppList, CurrentProjectFile(), messages))
        return false;
    sheet_.create();
    // A new project evaluates with the same delimiters as it will after it is opened again.
    PrepareDelimiters();
    sheet_.showProject(CurAppList->Count() > 0);
    return true;
}

bool TMainController::Properties(const std::function<void()>& runPropertiesDialog)
{
    if (!RequireSheet())
        return false;
    sheet_.hideEditors();
    runPropertiesDialog();
    // The dialog may have renamed the project and its entry.
    SaveLedger();
    return true;
}

bool TMainController::Close()
{
    if (!CloseSheet(true))
        return false;
    if (GcList) {
        if (!SaveLedger() &&
            prompts_.messageBox(gbk("工程台帐未能保存，是否仍然退出系统？"), gbk("禾岚提问"), MsgIcon::Warning,
                                MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
            return false;
        session_.CloseLedger();
    }
    return true;
}

bool TMainController::CalcMethod()
{
    if (!RequireSheet())
        return false;
    sheet_.hideEditors();
    TAppAttob* att = CurAppList ? CurAppList->GetAttOb() : nullptr;
    if (calcMethodDialog_ && calcMethodDialog_(att) && att) {
        if (TZqParser* parser = sheet_.parser()) {
            CopyDelimiters(*att, *parser);
            sheet_.reevaluateAll();
        }
    }
    sheet_.showCalcMode();
    return true;
}

bool TMainController::PageSet(const std::function<bool()>& runDialog)
{
    if (!RequireSheet())
        return false;
    if (runDialog())
        sheet_.applyAutoSaveTime();
    sheet_.applyLayout();
    return true;
}

bool TMainController::AskRecalculateAll()
{
    return prompts_.messageBox(gbk("您确定要重新计算所有计算项目的计算结果吗？"), gbk("禾岚提示"),
                               MsgIcon::Question, MsgButtons::OKCancel) == MsgResult::OK;
}

int TMainController::ClearBackups()
{
    if (prompts_.messageBox(gbk("你是确定要清除所有工程备份文件吗？"), gbk("禾岚提示"), MsgIcon::Question,
                            MsgButtons::OKCancel) != MsgResult::OK)
        return 0;
    const std::string folder = projectfiles::ProjectFolder();
    int deleted = 0;
    for (const char* mask : {"备份/*.bak?", "备份/*.~qx?", "*.~~qx"})
        deleted += projectfiles::DeleteFilesByMask(folder + mask);
    return deleted;
}

} // namespace mainwin
