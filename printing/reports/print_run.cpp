/*
 * Drives one print run: RunReports builds a Run over the project, options and tree ticks, and
 * all() sends each ticked report to the runner in a fixed order, each cover before its sheets.
 * Each report becomes a ReportJob carrying its title, data, field context, variables, rows and
 * file name; the rows are built just before the call and live only for it. When a report throws,
 * the user is asked whether to go on, and a no skips every report after it.
 */
#include "printing/reports/print_run.h"

#include "core/model/app_list.h"
#include "core/text/cp936.h"
#include "ground/date_time.h"
#include "printing/reports/hzb_rows.h"
#include "printing/reports/qd_rows.h"
#include "printing/reports/report_file_name.h"

#include <exception>

namespace printrows {

namespace {

using cp936::gbk;

// Holds references to its inputs, so it must not outlive the RunReports call that creates it;
// stopped_ is the only state carried from one report to the next.
class Run {
public:
    Run(const PrintProject& project, const PrintOptions& options, const TreeTicks& ticks, ports::Prompts& prompts,
        ReportRunner& runner)
        : p_(project), o_(options), t_(ticks), prompts_(prompts), runner_(runner)
    {
        // Set once, since these fields are the same for every job; job() copies them into each
        // report.
        fields_.quotaDirect = p_.quotaDirect;
        fields_.hideQuotaNumber = o_.noQuotaNumber;
        fields_.resFormat = p_.resFormat;
    }

    void all()
    {
        // With nothing ticked no report runs, not even the blank sheet.
        if (!t_.anyTicked)
            return;
        if (o_.jssCover)
            cover(ReportId::JssCover);
        if (o_.jss)
            forChoices([this](PartChoice c) { calcSheets(c); });
        if (o_.hzbCover)
            cover(ReportId::HzbCover);
        if (o_.hzb)
            forChoices([this](PartChoice c) { totals(c); });
        if (o_.itemList)
            forChoices([this](PartChoice c) { itemList(c); });
        if (o_.blankSheet)
            run(job(ReportId::Ksg), nullptr, gbk("空筹录"));
    }

private:
    // One call over every part when the project is checked, else one per checked part in tree order.
    template <class F>
    void forChoices(F f)
    {
        if (t_.rootChecked) {
            f(PartChoice{});
            return;
        }
        for (std::size_t i = 0; i < t_.partChecked.size(); ++i)
            if (t_.partChecked[i])
                f(PartChoice{false, static_cast<int>(i)});
    }

    // The part common to every job; callers add the variables, and run adds the rows and file
    // name.
    ReportJob job(ReportId id) const
    {
        ReportJob j;
        j.report = id;
        j.title = ReportTitleFor(id, p_.list);
        j.data = ReportData(id);
        j.fields = fields_;
        return j;
    }

    // A report that fails is reported by its title; the user goes on with the other reports or stops.
    // detail tells the report from others of its title in the name of its file: the part of a report of one
    // part, the cover's or the blank sheet's word; empty for a report over every part.
    void run(ReportJob j, const PrintRows* rows, std::string_view detail = {})
    {
        // Once the user has declined to go on, every later report is skipped before a file name is
        // drawn.
        if (stopped_)
            return;
        j.fileName = fileNames_.next(p_.name, j.title, detail);
        // rows points at the caller's local list, valid only while runReport runs; a report
        // without rows has a record count of 0.
        j.rows = rows;
        j.fields.recordCount = rows ? static_cast<int>(rows->size()) : 0;
        try {
            runner_.runReport(j);
        } catch (const std::exception& e) {
            const std::string text = gbk("“") + j.title + gbk("”没有打印出来：") + e.what() +
                                     gbk("\n\n是否继续打印其余的报表？");
            // Any answer but Yes stops the run.
            stopped_ = prompts_.messageBox(text, gbk("打印"), ports::MsgIcon::Warning, ports::MsgButtons::YesNo) !=
                       ports::MsgResult::Yes;
        }
    }

    void cover(ReportId id)
    {
        ReportJob j = job(id);
        j.variables = CoverVariables(p_.list, p_.name);
        run(std::move(j), nullptr, gbk("封面"));
    }

    void calcSheets(PartChoice choice)
    {
        // A project with no parts warns once per choice and runs no calculation sheet.
        if (!p_.list || p_.list->Count() == 0) {
            prompts_.messageBox(p_.name + gbk("工程下面没有数据存在!"), gbk("警告"), ports::MsgIcon::Warning,
                                ports::MsgButtons::OK);
            return;
        }
        JssRowOptions ro;
        ro.sort = o_.sort;
        ro.withLocation = o_.withLocation;
        ro.paper = o_.paper;
        ro.calcColWidth = p_.calcColWidth;
        ro.widthOfA = p_.widthOfA;
        ro.resFormat = p_.resFormat;
        for (int i = 0; i < p_.list->Count(); ++i) {
            if (!choice.covers(i))
                continue;
            TPartOb* part = p_.list->GetObject(i);
            const PrintRows rows = BuildJssRows(part, ro);
            // A part without items gets no report at all, unlike the totals and item lists, which
            // run even when empty.
            if (rows.empty())
                continue;
            ReportJob j = job(JssReportFor(o_.paper, o_.withLocation));
            // The name column's header follows quotaDirect and is the same for every part.
            j.nameHeader = gbk(p_.quotaDirect ? "定额名称" : "项目名称");
            j.variables = {{"GCMC", gbk("工程名称:") + TrimBlanks(p_.name) + gbk("->【") + TrimBlanks(part->Mc) +
                                        gbk("】")}};
            run(std::move(j), &rows, part->Mc);
        }
    }

    // The part a report of one part stands for (empty for the project), and the header of the totals and
    // the item list, from the choice alone.
    std::string partName(PartChoice choice) const
    {
        // A choice whose part index gives no object yields an empty name, as the project choice
        // does.
        const TPartOb* part = !choice.all && p_.list ? p_.list->GetObject(choice.part) : nullptr;
        return part ? part->Mc : std::string();
    }
    std::string listHeader(PartChoice choice) const
    {
        if (choice.all)
            return p_.name + gbk("->【汇总表】");
        return p_.name + gbk("->【") + partName(choice) + gbk("】");
    }

    void totals(PartChoice choice)
    {
        const PrintRows rows = BuildHzbRows(p_.list, choice, p_.quotaDirect, p_.resFormat);
        ReportJob j = job(o_.hzbWithPart ? ReportId::NewHzb : ReportId::Hzb);
        j.variables = {{"GCMC", listHeader(choice)}};
        run(std::move(j), &rows, partName(choice));
    }

    void itemList(PartChoice choice)
    {
        const PrintRows rows = BuildQdRows(p_.list, choice, p_.quotaDirect, p_.resFormat);
        // The item list's layout follows the project's quotaDirect, not an option.
        ReportJob j = job(p_.quotaDirect ? ReportId::Qd : ReportId::NewQd);
        j.variables = {{"GCMC", listHeader(choice)}};
        run(std::move(j), &rows, partName(choice));
    }

    const PrintProject& p_;
    const PrintOptions& o_;
    const TreeTicks& t_;
    ports::Prompts& prompts_;
    ReportRunner& runner_;
    FieldContext fields_;
    ReportFileNames fileNames_;
    bool stopped_ = false;
};

} // namespace

std::string ReportTitleFor(ReportId id, const TAppList* list)
{
    std::string title = ReportTitle(id);
    // The kind is appended only when it is non-blank after trimming: a title T with kind " A "
    // becomes T(A).
    if (const TAppAttob* att = GetAttOb(list)) {
        const std::string kind = TrimBlanks(att->BZLB);
        if (!kind.empty())
            title += "(" + kind + ")";
    }
    return title;
}

std::vector<std::pair<std::string, std::string>> CoverVariables(const TAppList* list, const std::string& projectName)
{
    const TAppAttob* att = GetAttOb(list);
    // Without an attribute object the cover still gets all five variables, with only the project
    // name filled.
    if (!att)
        return {{"XMMC", projectName}, {"JSDW", {}}, {"BZDW", {}}, {"BZR", {}}, {"DYRQ", {}}};
    return {{"XMMC", projectName},
            {"JSDW", att->JSDW},
            {"BZDW", att->BZDW},
            {"BZR", att->BZR},
            {"DYRQ", datetime::FormatDate(att->DYRQ)}};
}

void RunReports(const PrintProject& project, const PrintOptions& options, const TreeTicks& ticks,
                ports::Prompts& prompts, ReportRunner& runner)
{
    // A temporary Run: its file names and stop state last for this one call.
    Run(project, options, ticks, prompts, runner).all();
}

} // namespace printrows
