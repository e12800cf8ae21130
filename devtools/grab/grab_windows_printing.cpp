/*
 * Registers the printing windows the grab tool can build: the print dialog, the totals-report
 * preview, that preview's page setup, and the page-set and set-jsfs dialogs. Each entry pairs a
 * name with a factory that builds its window over sample data made in this file. The windows share
 * function-local statics: one prompt object, a two-part project built once, and the report rows,
 * job and dataset that each preview call rebuilds. The page-setup entry builds a preview only to
 * read its page layout.
 */
#include "grab_windows.h"

#include "core/model/app_attob.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "platform/report/report_preview.h"
#include "printing/print_frm.h"
#include "printing/report_job.h"
#include "printing/reports/hzb_rows.h"
#include "printing/page_set_frm.h"
#include "printing/set_jsfs_frm.h"
#include "support/fake_prompts.h"
#include "ground/display_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// One prompt object serves every window here; being static, it outlives each window that is handed
// out.
testing_support::FakePrompts& printingPrompts()
{
    static testing_support::FakePrompts prompts;
    return prompts;
}

// No settings file: the dialogs show their defaults.
std::string NoSettingsFile() { return QDir::tempPath().toStdString() + "/calcora-grab-no-settings.ini"; }

// Left empty and static, because the page-set and set-jsfs dialogs keep a pointer to it.
TAppAttob& sampleProject()
{
    static TAppAttob att;
    return att;
}

// A project of two parts with results; its totals are built when the totals report asks for them.
TAppList& sampleList()
{
    static TAppList project;
    // The list is filled only on the first call; any later call returns the same two parts.
    if (project.Count() > 0)
        return project;
    RegisterModelClasses();
    const struct {
        const char* part;
        std::initializer_list<std::pair<const char*, double>> items;
    } parts[] = {
        {"土石方工程", {{"1-1|人工挖土方", 313.65}, {"1-5|回填土", 120.4}}},
        {"砌筑工程", {{"闽010101001|砖基础", 13.824}, {"3-8|砖砌台阶", 2.5}}},
    };
    // Each part gets its items in order, so the first part holds 1-1 at 313.65, then 1-5 at 120.4.
    for (const auto& p : parts) {
        auto* part = new TPartOb;
        part->Mc = cp936::gbk(p.part);
        part->GGList = std::make_unique<TGGList>();
        for (const auto& [name, result] : p.items) {
            auto* item = new TGGOb;
            item->Mc = cp936::gbk(name);
            item->JG = result;
            item->Jss = std::string(1, '1');
            item->DW = std::string("m3");
            item->DeLb = cp936::gbk("土建");
            part->GGList->AddOb(item);
        }
        // Called only once all of the part's items have been added.
        part->GGList->DoRefGGType();
        project.AddOb(part);
    }
    return project;
}

TPrintContext samplePrintContext()
{
    // Static, so the context's pointer to it stays valid after the context is returned.
    static TPartOb ledgerEntry;
    TPrintContext c;
    c.list = &sampleList();
    c.projectOb = &ledgerEntry;
    c.projectName = cp936::gbk("教学楼");
    // The second part, 砌筑工程, since GetObject counts from zero.
    c.selected = sampleList().GetObject(1);
    c.quotaDirect = true;
    return c;
}

// The totals report of the sample as its preview shows it.
std::unique_ptr<QWidget> totalsPreview()
{
    // Static because the job points at these rows and the preview reads the dataset; each call
    // rebuilds all three.
    static printrows::PrintRows rows;
    static printrows::ReportJob job;
    static std::unique_ptr<printing::RowsDataset> data;
    // Amounts are formatted with "%0.2f", so 13.824 shows as 13.82.
    rows = printrows::BuildHzbRows(&sampleList(), printrows::PartChoice{}, true, "%0.2f");
    job.report = printrows::ReportId::Hzb;
    job.title = printrows::ReportTitleFor(job.report, &sampleList());
    job.data = printrows::ReportData(job.report);
    job.fields.quotaDirect = true;
    job.variables = {{"GCMC", cp936::gbk("教学楼->【汇总表】")}};
    job.rows = &rows;
    data = std::make_unique<printing::RowsDataset>(job);
    return std::make_unique<report::ReportPreview>(printing::JobTemplate(job), data.get(), printing::JobVariables(job),
                                                   printingPrompts());
}

const GrabWindowRegistration printingWindows{
    {"print", [] { return std::make_unique<TPrintFrm>(nullptr, printingPrompts(), samplePrintContext()); }},
    {"report-preview", totalsPreview},
    {"report-page-setup",
     [] {
         // The preview's page setup: the page as the totals report lies on it, margins included.
         static QPrinter printer(QPrinter::ScreenResolution);
         // This preview is destroyed when the lambda returns; only its page layout is kept, and
         // the printer is static because the dialog holds a pointer to it.
         const auto preview = totalsPreview();
         printer.setPageLayout(static_cast<report::ReportPreview*>(preview.get())->pageLayout());
         return std::unique_ptr<QWidget>(new QPageSetupDialog(&printer));
     }},
    {"page-set",
     [] {
         // The settings in force as the program has them after start-up.
         mainwin::ApplyDisplaySettings(mainwin::ReadDisplaySettings(NoSettingsFile(), 96));
         return std::make_unique<TfrmPageSet>(nullptr, printingPrompts(), NoSettingsFile(), &sampleProject(), 96);
     }},
    {"set-jsfs",
     [] {
         auto dialog = std::make_unique<TSetJsfsFrm>(nullptr, printingPrompts(), NoSettingsFile(), &sampleProject());
         // Ticked after construction, so the dialog opens with this box checked.
         dialog->cbNeeSetJsFH->setChecked(true);
         return dialog;
     }},
};

} // namespace
