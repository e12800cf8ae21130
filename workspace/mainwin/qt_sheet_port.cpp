/*
 * Puts the SheetPort calls onto the one calculation sheet held in the global AppLiFrm. Each call
 * except pause first checks that a sheet exists. With no sheet open, calls do nothing, saveProject
 * gives false and parser gives null. create builds the sheet and wires it to the main window. The
 * window then owns it in its document area. close lets the sheet close itself and then has the
 * window take it out of view.
 */
#include "workspace/mainwin/qt_sheet_port.h"

#include "workspace/mainwin/main_frm.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"
#include "workspace/sheet/window/app_li_frm_tools.h"

#include "core/globals/global_var.h"

#include "platform/qt_text.h"

#include <QThread>

namespace mainwin {

bool QtSheetPort::exists() const { return AppLiFrm != nullptr; }

void QtSheetPort::create()
{
    // The sheet is built with the main window and the port's session; the window's document area
    // takes it in AdoptSheet below.
    auto* sheet = new TAppLiFrm(&window_, nullptr, &session_);
    // Set before the remaining steps, so exists() and every other port call see the new sheet from
    // here on.
    AppLiFrm = sheet;
    GiveProjectTools(*sheet);
    // progress_ is the port's own StatusProgressBar, so the sheet's grid fill moves the bar in
    // status panel 0 for as long as the port lives.
    sheet->Controller().SetProgressBar(&progress_);
    window_.AdoptSheet(sheet);
}

void QtSheetPort::showCalcMode()
{
    if (!AppLiFrm)
        return;
    // Status panel 2 shows which calculation mode IsZtde selects.
    window_.SetStatusText(2, QString::fromUtf8(IsZtde ? "直套定额" : "开列项目"));
    AppLiFrm->SetNameHeaders();
}

void QtSheetPort::applyAutoSaveTime()
{
    if (AppLiFrm)
        AppLiFrm->SetAutoSaveTime();
}

void QtSheetPort::applyLayout()
{
    if (AppLiFrm)
        AppLiFrm->SetGrid(false);
}

void QtSheetPort::reevaluateAll()
{
    if (!AppLiFrm)
        return;
    AppLiFrm->EvaluateAllItems();
    // The refresh follows the evaluation so that the sheet shows the new values.
    AppLiFrm->sbRefushClick();
}

void QtSheetPort::close()
{
    // Kept in a local so the same pointer still reaches ReleaseSheet if CloseSheet clears the
    // global.
    TAppLiFrm* sheet = AppLiFrm;
    if (!sheet)
        return;
    sheet->CloseSheet();
    window_.ReleaseSheet(sheet);
}

void QtSheetPort::hideEditors()
{
    if (AppLiFrm)
        AppLiFrm->HideEditors();
}

bool QtSheetPort::saveProject(const std::string& backupExt) { return AppLiFrm && AppLiFrm->SaveProject(backupExt); }

// CalcParser is handed out only while a sheet exists.
TZqParser* QtSheetPort::parser() { return AppLiFrm ? CalcParser : nullptr; }

void QtSheetPort::showProject(bool hasParts)
{
    if (!AppLiFrm)
        return;
    AppLiFrm->DispTv();
    AppLiFrm->ClearGridRows();
    // Node 1 is selected only when the tree has at least two nodes; with fewer, no node is
    // selected.
    if (hasParts && AppLiFrm->TreeNodeCount() > 1)
        AppLiFrm->SelectTreeNode(1);
    AppLiFrm->show();
    showCalcMode();
}

// Blocks the calling (GUI) thread for the whole wait.
void QtSheetPort::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

} // namespace mainwin
