/*
 * Carries out the sheet's exports. Each totals export first goes through CurrentTotals, which
 * settles the project's variables, brings the stored totals up to date and rebuilds the totals
 * page. It then turns that grid into a workbook, clipboard text or quantity-file bytes. Workbooks
 * go through SaveWorkbook, which asks for a path and hands the writing to the window's
 * WriteWorkbook. Write failures of workbooks and quantity files end in ReportFailure, and every
 * totals export does nothing while no totals grid has been given.
 */
#include "workspace/sheet/sheet_exports.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/totals_page.h"
#include "workspace/sheet/variable_settling.h"
#include "ground/project_files.h"

#include "core/billdb/de_fun.h"
#include "core/globals/global_var.h"
#include "core/io/file_io.h"
#include "core/io/write_failure.h"
#include "core/model/hz_build.h"
#include "core/model/model.h"
#include "core/model/section_list.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"

#include <stdexcept>

namespace sheet {

namespace {

using cp936::gbk;

// Built once, on first use, because gbk converts at run time.
const std::string& ExportCaption()
{
    static const std::string caption = gbk("导出提示");
    return caption;
}

const std::string& SheetCaption()
{
    static const std::string caption = gbk("禾岚提示");
    return caption;
}

} // namespace

// The four enumerators map one to one onto the handlers; any other value does nothing.
void SheetExports::btnExportTjClick(TotalsExport choice)
{
    switch (choice) {
    case TotalsExport::Form05: pmiExport05QDClick(); break;
    case TotalsExport::Form04: pmiExport04QDClick(); break;
    case TotalsExport::PricingClipboard: pmiExportZHBClick(); break;
    case TotalsExport::QuantityFile: pmiExport98Click(); break;
    }
}

// Null while the window has given no totals grid, and each caller then returns without exporting.
// Project settling is skipped when there is no parts list, but the page is still made current.
view::GridModel* SheetExports::CurrentTotals()
{
    if (!totalsGrid_)
        return nullptr;
    // What leaves the program is current, as for printing and saving: the page and the parts' totals lists.
    if (CurAppList) {
        SettleWholeProject(S, evaluator_);
        BringStoredTotalsUpToDate(*CurAppList, IsZtde);
    }
    totals_.EnsureCurrent();
    return totalsGrid_;
}

// The path is converted from UTF-8 to code page 936 for the message. The reason goes on its own
// line only when it is non-empty, followed by the note that the file is unchanged.
void SheetExports::ReportFailure(const std::string& path, const std::string& reasonGbk)
{
    prompts_.messageBox(gbk("导出失败：") + cp936::fromUtf8Lossy(path) + (reasonGbk.empty() ? "" : "\r\n" + reasonGbk) +
                            "\r\n" + gbk(kFileUnchangedText),
                        ExportCaption(), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

// Returns empty in three cases: the dialog is cancelled, no writer was given, or the writer
// throws. Only a written file returns its path.
std::string SheetExports::SaveWorkbook(const Workbook& book, const char* filter)
{
    ports::FileDialogSpec spec;
    spec.filter = gbk(filter);
    spec.defaultExt = "xlsx";
    const auto path = prompts_.saveFile(spec);
    if (!path)
        return {};
    try {
        // A missing writer is reported like a failed write, so the user sees a reason and the path
        // instead of nothing happening.
        if (!WriteWorkbook)
            throw std::runtime_error(gbk("没有电子表格写入程序"));
        WriteWorkbook(book, *path);
    } catch (const std::exception& e) {
        ReportFailure(*path, projectfiles::FailureReason(e));
        return {};
    }
    return *path;
}

void SheetExports::pmiExport05QDClick()
{
    view::GridModel* totals = CurrentTotals();
    if (!totals)
        return;
    view::UpdateScope update(*totals);
    // The success message appears only when a path came back; a cancelled dialog ends silently.
    if (SaveWorkbook(TotalsWorkbook(*totals), "Excel文件|*.xlsx").empty())
        return;
    prompts_.messageBox(gbk("导出成功!"), ExportCaption(), ports::MsgIcon::Warning, ports::MsgButtons::OK);
}

void SheetExports::pmiExport04QDClick()
{
    // No success message here; only failures are reported, through SaveWorkbook.
    if (view::GridModel* totals = CurrentTotals())
        SaveWorkbook(Form04Workbook(*totals), "电子表格文件|*.xlsx");
}

void SheetExports::PmiExportClick()
{
    view::UpdateScope update(grid_);
    const std::string path = SaveWorkbook(ItemsWorkbook(grid_), "Excel文件|*.xlsx");
    // The written workbook is opened only after a successful save, and only when the window gave a
    // viewer.
    if (!path.empty() && OpenDocument)
        OpenDocument(path);
}

void SheetExports::pmiExportZHBClick()
{
    view::GridModel* totals = CurrentTotals();
    if (!totals)
        return;
    if (SetClipboardText)
        SetClipboardText(PricingClipboardText(*totals));
    prompts_.messageBox(gbk("导出成功,请打开岚通本进行粘贴！"), SheetCaption(), ports::MsgIcon::Information,
                        ports::MsgButtons::OK);
}

void SheetExports::pmiExport98Click()
{
    view::GridModel* totals = CurrentTotals();
    if (!totals)
        return;
    // An empty result means the library was not found, and the export stops before any dialog.
    const std::string file = TDefun::DeLibraryFile(AppPath, gbk(kGckLibraryName));
    if (file.empty()) {
        prompts_.messageBox(gbk("98定额库不存在！"), SheetCaption(), ports::MsgIcon::Warning, ports::MsgButtons::YesNo);
        return;
    }
    TSectionList library;
    if (!library.LoadFromFile(file, false)) {
        prompts_.messageBox(gbk("定额库打开失败！"), SheetCaption(), ports::MsgIcon::Warning, ports::MsgButtons::YesNo);
        return;
    }
    // The bytes are built before the path is asked for, so a cancelled dialog simply discards
    // them.
    const std::string bytes = GckFileBytes(*totals, &library);
    ports::FileDialogSpec spec;
    spec.filter = gbk("汇岚算价工程量导入文件|*.gck");
    spec.defaultExt = "gck";
    const auto path = prompts_.saveFile(spec);
    if (!path)
        return;
    std::string error;
    // The window's writer is used when given, otherwise WriteFileAtomically. Either reports its
    // reason in UTF-8, which is converted for the message.
    const bool written = WriteFile ? WriteFile(*path, bytes, &error) : WriteFileAtomically(*path, bytes, &error);
    if (!written) {
        ReportFailure(*path, cp936::fromUtf8Lossy(error));
        return;
    }
    prompts_.messageBox(gbk("导出成功，请运行禾岚汇岚算软件软件进行工程量导入！"), SheetCaption(),
                        ports::MsgIcon::Information, ports::MsgButtons::OK);
}

} // namespace sheet
