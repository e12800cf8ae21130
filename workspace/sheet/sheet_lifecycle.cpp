/*
 * Runs the sheet window's life from show to close. The show splits the unit list and reads the
 * calculation mode from "系统设置.ini"; activation and deactivation start and stop the auto-save
 * timer. The timer tick and the close both save through SaveProject, which settles variables and
 * stored totals before writing. BusyCount, shared in SheetState and written only here, lets an
 * action in progress make the tick skip a save.
 */
#include "workspace/sheet/sheet_lifecycle.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/grid_layout.h"
#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/quota_pane.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/sheet_layout.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/hz_build.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/view/tree_view.h"
#include "ground/project_files.h"
#include "ground/project_save.h"

using cp936::gbk;

namespace sheet {

void SheetLifecycle::FormShow()
{
    TIniFile ini(AppPath + "系统设置.ini");
    // The first unit choice is always empty text, ahead of the configured units.
    W.UnitChoices.assign(1, std::string());
    const std::string units = ini.ReadString(gbk("常用单位"), gbk("单位"), gbk("米,平方米,立方米,千克,吨,升,克,套,台,个,件"));
    std::size_t start = 0;
    // The `<=` lets the last piece, or a text with no comma, be taken. Empty pieces are skipped:
    // "米,,吨" gives "米" and "吨"; an empty setting adds nothing.
    while (start <= units.size()) {
        std::size_t comma = units.find(',', start);
        if (comma == std::string::npos)
            comma = units.size();
        if (comma > start)
            W.UnitChoices.push_back(units.substr(start, comma - start));
        start = comma + 1;
    }
    // The grid's combo gets the same list, with its leading empty entry.
    grid_.comboItems() = W.UnitChoices;
    IsZtde = ini.ReadBool("desz", "isztde", false);
    E.SetRow(1);
    W.ModeStatusText = IsZtde ? gbk("直套定额") : gbk("开列项目");
    layout_.SetGrid(false);
    SetAutoSaveTime();
}

void SheetLifecycle::FormActivate()
{
    // Minutes outside 1..120 turn the timer off and leave its old interval as it was.
    const std::optional<int> ms = AutoSaveIntervalMs(AutoSaveTime);
    if (ms)
        W.AutoSaveTimer.intervalMs = *ms;
    W.AutoSaveTimer.enabled = ms.has_value();
}

void SheetLifecycle::FormDeactivate()
{
    W.AutoSaveTimer.enabled = false;
    // CurList may be null when no part is selected.
    E.UnmarkEdited(S.CurList());
}

void SheetLifecycle::SetAutoSaveTime()
{
    // The timer is stopped first, so an out-of-range setting leaves it off.
    W.AutoSaveTimer.enabled = false;
    if (const std::optional<int> ms = AutoSaveIntervalMs(AutoSaveTime)) {
        W.AutoSaveTimer.intervalMs = *ms;
        W.AutoSaveTimer.enabled = true;
    }
}

void SheetLifecycle::timerAutoSaveTimer()
{
    // A busy sheet skips this tick only; the timer stays enabled for the next one.
    if (S.IsBusy())
        return;
    // The timer and the window stay off while saving, and BeginBusy counts the save. All three are
    // undone afterwards even when the save failed.
    W.AutoSaveTimer.enabled = false;
    W.WindowEnabled = false;
    BeginBusy();
    if (CurGcOb && CurAppList)
        SaveProject("~qx");
    EndBusy();
    W.WindowEnabled = true;
    W.AutoSaveTimer.enabled = true;
}

bool SheetLifecycle::FormClose()
{
    bool saved = true;
    {
        // The cell-selection event stays detached only until the end of this block, so it covers
        // just the save.
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell);
        if (CurGcOb && CurAppList && SaveOnExit)
            saved = SaveProject("bak");
    }
    W.AutoSaveTimer.enabled = false;
    W.FocusTimer.enabled = false;
    cells_.HideCellEditors();
    clipboard_.Release();
    FreeLibraries();
    CurGcOb = nullptr;
    // What pointed into the tree or the project must not outlive the sheet.
    parts_.ForgetProject();
    TreeSelOb = nullptr;
    return saved;
}

bool SheetLifecycle::SaveProject(const std::string& backupExt)
{
    // With nothing open, it returns false without settling or writing anything.
    if (!CurGcOb || !CurAppList)
        return false;
    // What the file stores is current: the variables' values, and the totals lists of the parts totalled.
    SettleWholeProject(S, evaluator_);
    BringStoredTotalsUpToDate(*CurAppList, IsZtde);
    const projectsave::SaveOptions options{
        .backupExt = backupExt, .recordCount = 0, .showProgress = true, .createFolder = false};
    return projectsave::SaveListFile(prompts_, *CurAppList, ProjectFilePath(), projectsave::SavedFile::Project,
                                     options)
        .Saved;
}

std::string SheetLifecycle::ProjectFilePath() const
{
    // Without a project, the path is built from an empty name.
    return projectfiles::ProjectFile(CurGcOb ? CurGcOb->Mc : std::string());
}

// Own() is reachable because SheetLifecycle is BusyCount's owner.
void SheetLifecycle::BeginBusy() { ++S.BusyCount.Own(); }

void SheetLifecycle::EndBusy()
{
    // An unmatched EndBusy leaves the count at zero instead of going negative.
    if (S.BusyCount > 0)
        --S.BusyCount.Own();
}

// The supplementary library is saved only when it is present and changed. Both flags are reset
// either way.
void SheetLifecycle::FreeLibraries()
{
    // The libraries themselves are the session's: the window lets them go after this close.
    if (BcDek && BcDekChanged)
        quota_.SaveSupplementaryLibrary();
    BcDekLoaded = false;
    BcDekChanged = false;
}

} // namespace sheet
