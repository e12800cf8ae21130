#include "workspace/mainwin/qt_sheet_port.h"

#include "workspace/mainwin/main_frm.h"
#include "workspace/sheet/app_li_frm.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/sheet_layout.h"

#include "core/globals/global_var.h"
#include "platform/string_grid.h"

#include "platform/qt_text.h"

#include <QThread>

namespace mainwin {

namespace {
// The item grid's name column.
constexpr int kNameCol = 2;
} // namespace

bool QtSheetPort::exists() const { return AppLiFrm != nullptr; }

void QtSheetPort::create()
{
    auto* sheet = new TAppLiFrm(&window_, nullptr, &session_);
    AppLiFrm = sheet;
    sheet->Controller().SetProgressBar(&progress_);
    window_.AdoptSheet(sheet);
}

void QtSheetPort::showCalcMode()
{
    if (!AppLiFrm)
        return;
    window_.SetStatusText(2, QString::fromUtf8(IsZtde ? "直套定额" : "开列项目"));
    // The sheet sets the item-list header; the quota-direct one is put back here.
    AppLiFrm->SetNameHeaders();
    if (IsZtde)
        AppLiFrm->sgCalc->grid().setCell(kNameCol, 0, sheet::ColumnHeader(kNameCol));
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
    AppLiFrm->sbRefushClick();
}

void QtSheetPort::close()
{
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

TZqParser* QtSheetPort::parser() { return AppLiFrm ? CalcParser : nullptr; }

void QtSheetPort::showProject(bool hasParts)
{
    if (!AppLiFrm)
        return;
    AppLiFrm->DispTv();
    AppLiFrm->ClearGridRows();
    if (hasParts && AppLiFrm->TreeNodeCount() > 1)
        AppLiFrm->SelectTreeNode(1);
    AppLiFrm->show();
    showCalcMode();
}

void QtSheetPort::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

} // namespace mainwin
