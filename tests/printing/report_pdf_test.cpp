/*
 * Prints every report template of a sample project to PDF and checks the text layer with
 * pdftotext. Sample builds a project with two parts, totals for the first part and project
 * attributes. Each Expect names a report, the texts that must appear and an optional row pattern.
 * For each case the test fills a ReportJob according to the template's dataset, prepares and
 * writes the PDF, and checks that every printed box, every expected text and the row come back.
 */
#include "platform/report/page_painter.h"
#include "printing/report_job.h"
#include "printing/reports/hzb_rows.h"
#include "printing/reports/qd_rows.h"

#include "ground/date_time.h"
#include "tests/printing/reports/print_project_support.h"
#include "tests/support/pdf_text_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

using namespace printrows;
using cp936::gbk;

namespace {

// The project 教学楼 with two parts, totals and attributes.
struct Sample {
    TAppList list;
    Sample()
    {
        auto* p1 = print_samples::addPart(list, "基础", {{"1-23|挖土方", "", "2*3", "外墙基础", 6, "m3"},
                                                          {"4-5|砖基础", "一层", "1.5*2", "", 3, "m3"}});
        print_samples::addPart(list, "主体", {{"5-1|现浇柱", "二层", "4", "", 4, "m3"}});
        // The totals of 基础 as its totals page left them, with a library type and a location given.
        p1->HZList = std::make_unique<THZList>();
        // Two totals rows for 基础, both with library type 土建 and location 一层.
        for (const auto& [debh, name, sl] : {std::tuple{"1-23", "挖土方", 6.0}, std::tuple{"4-5", "砖基础", 3.0}}) {
            auto* h = new THZOb;
            h->DELB = gbk("土建");
            h->DEBH = debh;
            h->DEMC = gbk(name);
            h->GG = gbk(name);
            h->SL = sl;
            h->DW = "m3";
            h->BW = gbk("一层");
            p1->HZList->AddOb(h);
        }
        auto att = std::make_unique<TAppAttob>();
        att->JSDW = gbk("教育局");
        att->BZDW = gbk("设计院");
        att->BZR = gbk("张工");
        att->DYRQ = datetime::Join({2024, 3, 5});
        att->BZLB = gbk("结算");
        list.AttOb = std::move(att);
    }
};

struct Expect {
    ReportId id;
    std::vector<const char*> texts; // title, header text, column headers, cover labels and values
    // A regular expression over the laid-out text, where " +" allows any run of blanks between
    // columns.
    const char* row;                // a data row as a pattern of the laid-out text, or nothing
};

QString pdfText(const QString& pdf)
{
    // -layout keeps columns apart with blanks. If the tool fails to run, the text is empty, and
    // the test reports that.
    const auto text = report_samples::runTool("pdftotext", {"-layout", pdf, "-"});
    return text ? *text : QString();
}

} // namespace

TEST(ReportTemplates, EveryTemplatePrintsItsTitleHeadersAndRows)
{
    Sample s;
    const std::string name = gbk("教学楼");
    const std::vector<Expect> cases = {
        {ReportId::JssCover, {"工程量计算书(结算)", "项目名称：", "教学楼", "建设单位：", "教育局", "编制单位：", "设计院",
                              "编 制 人：", "张工", "打印日期：", "2024-03-05"}, nullptr},
        {ReportId::HzbCover, {"工程量汇总表(结算)", "项目名称：", "教学楼", "编 制 人：", "张工", "2024-03-05"}, nullptr},
        {ReportId::JssA4hx, {"工程量计算书(结算)", "工程名称:教学楼->【基础】", "序号", "定额编号", "定额名称", "计算式说明",
                             "第 1 页 共 1 页"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::JssA4Zx, {"工程量计算书(结算)", "工程名称:教学楼->【基础】", "定额名称", "计算式"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::JssB5Hx, {"工程量计算书(结算)", "第 1 页", "共 1 页", "定额名称"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::JssA4hxBW, {"工程量计算书(结算)", "部位", "定额编号"}, "2 +一层 +4-5 +砖基础 +m3 +3.00"},
        {ReportId::JssA4ZxBW, {"工程量计算书(结算)", "部位", "定额编号"}, "2 +一层 +4-5 +砖基础 +m3 +3.00"},
        {ReportId::JssByGrid, {"工程量计算书(结算)", "工程名称:教学楼->【基础】", "定额名称"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::NewJss, {"工程量计算书(结算)", "第 1 页", "定额名称"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::JssB5Zx, {"工程量计算书(结算)", "第 1 页", "定额名称"}, "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::Ksg, {"工程量计算书(结算)", "工程名称：", "第    页", "序号", "定额编号", "定额名称", "计算式说明", "计算式",
                         "单位"}, nullptr},
        {ReportId::Hzb, {"工程量汇总表(结算)", "工程名称：教学楼->【汇总表】", "定额类别", "定额编号", "定额名称", "数量",
                         "第 1 页 共 1 页"}, "1 +土建 +TJ1-23 +挖土方 +6.00 +m3"},
        {ReportId::NewHzb, {"工程量汇总表(结算)", "工程名称：教学楼->【汇总表】", "部位", "名称"},
         "1 +一层 +土建 +TJ1-23 +挖土方 +6.00 +m3"},
        {ReportId::Qd, {"工程量项目清单表(结算)", "工程名称：教学楼->【汇总表】", "部位", "定额编号", "定额名称"},
         "1 +1-23 +挖土方 +m3 +6.00"},
        {ReportId::NewQd, {"工程量项目清单表(结算)", "教学楼->【汇总表】", "项目名称", "数量"}, "2 +一层 +4-5\\|砖基础 +m3 +3.00"},
    };
    // One case per template, so a template added without a case fails here.
    ASSERT_EQ(static_cast<int>(cases.size()), kReportCount);
    QTemporaryDir dir;
    for (const Expect& c : cases) {
        ReportJob job;
        job.report = c.id;
        job.title = ReportTitleFor(c.id, &s.list);
        job.data = ReportData(c.id);
        // Only NewQd prints without direct quotas. Its row shows the code and name joined by a
        // "|", which is escaped in the pattern.
        job.fields.quotaDirect = c.id != ReportId::NewQd;
        PrintRows rows;
        JssRowOptions ro;
        switch (job.data) {
        case DatasetKind::Jss:
            // Only the two location layouts get the location column.
            ro.withLocation = c.id == ReportId::JssA4hxBW || c.id == ReportId::JssA4ZxBW;
            rows = BuildJssRows(s.list.GetObject(0), ro);
            job.nameHeader = gbk("定额名称");
            job.variables = {{"GCMC", gbk("工程名称:教学楼->【基础】")}};
            break;
        case DatasetKind::Hzb:
            // Totals rows of the list, with quantities formatted to two decimals.
            rows = BuildHzbRows(&s.list, PartChoice{}, true, "%0.2f");
            job.variables = {{"gcmc", name + gbk("->【汇总表】")}};
            break;
        case DatasetKind::Qd:
            rows = BuildQdRows(&s.list, PartChoice{}, job.fields.quotaDirect, "%0.2f");
            job.variables = {{"GCMC", name + gbk("->【汇总表】")}};
            break;
        case DatasetKind::None:
            // Covers have no rows, only variables filled from the project and its attributes.
            job.variables = CoverVariables(&s.list, name);
            break;
        }
        job.rows = &rows;
        const QString pdf = dir.filePath(QString::fromLatin1(ReportName(c.id)) + ".pdf");
        const report::PreparedReport prepared = printing::PrepareJob(job);
        report::writePdf(prepared, pdf);
        const QString text = pdfText(pdf);
        ASSERT_FALSE(text.isEmpty()) << ReportName(c.id) << ": pdftotext (poppler-utils) runs";
        // Every text printed comes back from the text layer as printed (no radical for an ideograph); runs of
        // blanks are as wide as the layout of the page makes them.
        const QString words = text.simplified();
        for (const report::ReportPage& page : prepared.pages)
            for (const report::PageBox& box : page.boxes) {
                const QString printed = QString::fromStdString(cp936::toUtf8Lossy(box.text)).simplified();
                // Empty boxes are skipped; any other box must appear in the text as it was
                // printed.
                EXPECT_TRUE(printed.isEmpty() || words.contains(printed))
                    << ReportName(c.id) << ": " << printed.toStdString() << "\n" << text.toStdString();
            }
        for (const char* t : c.texts)
            EXPECT_TRUE(words.contains(QString::fromUtf8(t).simplified())) << ReportName(c.id) << ": " << t << "\n"
                                                              << text.toStdString();
        if (c.row) {
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.row))))
                << ReportName(c.id) << ": " << c.row << "\n" << text.toStdString();
        }
        // With REPORT_KEEP set, the first page is also rendered to a PNG at 60 dpi in that folder.
        if (qEnvironmentVariableIsSet("REPORT_KEEP"))
            report_samples::runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
                                                 qEnvironmentVariable("REPORT_KEEP") + "/" + ReportName(c.id)});
    }
}
