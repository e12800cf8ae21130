#pragma once
// Sample templates laid out as the calculation sheets and their cover are, for the report engine's tests
// and bench: the calculation sheet on A4 landscape and on B5 landscape, the widest row of all, and the
// calculation-sheet cover. Also a dataset of calculation-sheet rows.

#include "core/text/cp936.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_template.h"

#include <string>
#include <vector>

namespace report_samples {

using namespace report;

inline constexpr TextStyle kCentred12{12, false, Align::Center, kFrameAll};
inline constexpr TextStyle kLeft12{12, false, Align::Left, kFrameAll};
inline constexpr TextStyle kLeft13{13, false, Align::Left, kFrameAll};
inline constexpr TextStyle kRight12{12, false, Align::Right, kFrameAll};
inline constexpr TextStyle kTitle32{32, false, Align::Center, kFrameNone};
inline constexpr TextStyle kLine13{13, false, Align::Left, kFrameNone};
inline constexpr TextStyle kPage13{13, false, Align::Right, kFrameNone};

// Widths of the six calculation-sheet columns: serial, quota number, name, unit, quantity, note/expression.
struct JssWidths {
    double xh, bh, gg, dw, sl, jss;
};

inline constexpr JssWidths kA4LandscapeWidths{12.4, 20.6, 46.0, 14.8, 23.0, 149.8};
inline constexpr JssWidths kB5LandscapeWidths{13.2, 19.1, 41.0, 13.8, 19.6, 119.9};
inline constexpr JssWidths kByGridWidths{13.8, 18.8, 41.8, 14.3, 19.1, 159.0};

inline std::vector<Column> jssColumns(const JssWidths& w)
{
    using cp936::gbk;
    return {
        {gbk("序号"), "", "", "[XH]", "", w.xh, kCentred12},
        {gbk("定额编号"), "", "", "[BH]", "", w.bh, kCentred12},
        {gbk("定额名称"), "", "tGG", "[GG]", "", w.gg, kLeft13},
        {gbk("单位"), "", "", "[DW]", "", w.dw, kCentred12},
        {gbk("数量"), "", "", "[SL]", "", w.sl, kRight12},
        {gbk("计算式说明"), gbk("计算式"), "", " [SM]", " [JSS]", w.jss, kLeft12},
    };
}

// A calculation sheet; splitPageText puts "第 x 页" and "共 y 页" in two cells as the B5 layout does.
inline TemplateSpec jssSpec(const std::string& name, Paper paper, const JssWidths& widths, double gcmcWidth,
                            bool splitPageText)
{
    using cp936::gbk;
    TemplateSpec s;
    s.name = name;
    s.paper = paper;
    s.exportAllowed = true;
    s.source = DataSource::Dataset;
    s.bandMm = kCalcSheetBandMm;
    s.columns = jssColumns(widths);
    const double width = paper.pageWidthMm() - 2 * s.marginMm;
    s.headerViews.push_back({"memTitle", "[JSS]", {0, 0, width, kHeaderTitleMm}, kTitle32});
    s.headerViews.push_back({"memGcmc", "[GCMC]", {0, kHeaderLineTopMm, gcmcWidth, kHeaderLineMm}, kLine13});
    const double rest = width - gcmcWidth;
    if (splitPageText) {
        s.headerViews.push_back(
            {"memPage", gbk("第 [_RM_Page] 页"), {gcmcWidth, kHeaderLineTopMm, rest / 2, kHeaderLineMm}, kPage13});
        s.headerViews.push_back({"memPages",
                                 gbk("共 [_RM_TotalPages] 页"),
                                 {gcmcWidth + rest / 2, kHeaderLineTopMm, rest / 2, kHeaderLineMm},
                                 kPage13});
    } else {
        s.headerViews.push_back({"memPage",
                                 gbk("第 [_RM_Page] 页 共 [_RM_TotalPages] 页"),
                                 {gcmcWidth, kHeaderLineTopMm, rest, kHeaderLineMm},
                                 kPage13});
    }
    return s;
}

inline ReportTemplate jssA4Landscape()
{
    return ReportTemplate(jssSpec("RptJssA4hx", kA4Landscape, kA4LandscapeWidths, 208.5, false));
}
inline ReportTemplate jssB5Landscape()
{
    return ReportTemplate(jssSpec("RptJssB5Hx", kB5Landscape, kB5LandscapeWidths, 154.3, true));
}
inline ReportTemplate jssByGrid()
{
    return ReportTemplate(jssSpec("rptJSS", kA4Landscape, kByGridWidths, 192.9, false));
}

// The calculation-sheet cover: two nested frames, the title, five label and value rows.
inline ReportTemplate jssCover()
{
    using cp936::gbk;
    constexpr TextStyle kBox{12, false, Align::Left, kFrameAll};
    constexpr TextStyle kLabel{29, false, Align::Left, kFrameNone};
    constexpr TextStyle kValue{29, false, Align::Left, kFrameBottom};
    constexpr double kRowMm = 7.9;
    TemplateSpec s;
    s.name = "rptJSSFM";
    s.paper = kA4Landscape;
    s.exportAllowed = true;
    s.coverBand = true;
    s.headerViews = {
        {"Frame1", "", {4.2, 14.8, 254.0, 153.5}, kBox},
        {"Frame2", "", {6.3, 16.9, 249.2, 148.7}, kBox},
        {"memTitle", gbk("工程量计算书"), {-5.3, 37.6, 267.0, 10.1}, kTitle32},
    };
    const char* labels[] = {"项目名称：", "建设单位：", "编制单位：", "编 制 人：", "打印日期："};
    const char* values[] = {"[XMMC]", "[JSDW]", "[BZDW]", "[BZR]", "[DYRQ]"};
    const double rows[] = {63.2, 79.4, 95.5, 111.7, 128.6};
    for (int i = 0; i < 5; ++i) {
        s.headerViews.push_back({"", gbk(labels[i]), {39.7, rows[i], 34.9, kRowMm}, kLabel});
        s.headerViews.push_back({"", values[i], {80.7, rows[i], 150.0, kRowMm}, kValue});
    }
    return ReportTemplate(s);
}

inline std::vector<std::string> jssFieldNames()
{
    return {"XH", "BH", "GG", "SM", "JSS", "DW", "SL", "TotalPage", "BW"};
}

// Rows as the calculation sheets print them: every second row a continuation line without serial, name
// and quantity.
inline TableDataset jssRows(int count)
{
    using cp936::gbk;
    TableDataset data(jssFieldNames());
    int serial = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            data.addRow({std::to_string(++serial), "1-23", gbk("砖基础"), gbk("外墙基础"),
                         gbk("12.5*40+(6.6-0.6)*1.0=506.00"), "m3", "506.00", "", "01023"});
        else
            data.addRow({"", "", "", gbk("内墙"), gbk("(4.2-0.24)*2*8"), "", "", "", ""});
    }
    return data;
}

} // namespace report_samples
