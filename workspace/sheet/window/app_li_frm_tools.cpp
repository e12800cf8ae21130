/*
 * Gives the sheet window its project tools. An adapter object forwards each tool call to the
 * dialog function of the same name, passing the window as owner and the sheet's prompts.
 * GiveProjectTools also sets the totals-part hook on the controller and enables "pmiGetTotal" when
 * the window has that action. It reads the prompts from the controller's context, so it must run
 * after the controller exists.
 */
#include "workspace/sheet/window/app_li_frm_tools.h"

#include "workspace/sheet/project_tools.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"

#include "core/globals/global_var.h"
#include "tools/gg_jss_xd_frm.h"
#include "tools/inport_other_frm.h"
#include "tools/total_frm.h"

#include <QAction>
#include <QObject>

namespace {

// Lives as a child of the sheet window, so it outlasts the sheet's controller, which only points at it.
class SheetProjectTools final : public QObject, public sheet::ProjectTools {
public:
    // QObject(owner) makes the adapter a Qt child of the window, so it is deleted together with
    // the window.
    SheetProjectTools(QWidget* owner, ports::Prompts& prompts) : QObject(owner), owner_(owner), prompts_(prompts) {}

    bool MultiCopyGG(const std::string& projectFile, TPartOb* part, TGGOb* item) override
    {
        return ::MultiCopyGG(owner_, prompts_, projectFile, part, item);
    }
    bool InportFromOther(TAppList& project, TPartOb* part) override
    {
        return ::InportFromOther(owner_, prompts_, project, part);
    }
    int GGJssXD(TAppList& project, TPartOb* part, TGGOb* item) override
    {
        return ::GGJssXD(owner_, prompts_, &project, part, item);
    }

private:
    QWidget* owner_;
    ports::Prompts& prompts_;
};

} // namespace

void GiveProjectTools(TAppLiFrm& sheet)
{
    ports::Prompts& prompts = sheet.Controller().Context().prompts;
    sheet.SetProjectTools(new SheetProjectTools(&sheet, prompts));
    // The hook holds the window and the prompts by reference, so it is good only while the window
    // lives. When no project is current (CurAppList null), it returns false without opening the
    // wizard.
    sheet.Controller().Totals().GetTotalPart = [&sheet, &prompts] {
        return CurAppList && GetTotalPart(&sheet, prompts, *CurAppList);
    };
    if (auto* entry = sheet.findChild<QAction*>("pmiGetTotal"))
        entry->setEnabled(true);
}
