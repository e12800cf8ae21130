/*
 * Builds each report's layout as a TemplateSpec and hands it to the report engine's template. spec
 * picks a builder by report id; the builders fill in the paper, data source, band height, columns
 * and header views, and addPageHeader adds the shared title, name line and page text. Calculation
 * sheets come from one JssLayout per paper, the totals and item lists from ListColumn lists on A4
 * portrait, and the covers and the blank sheet from fixed view positions. Header views are added
 * in a set order (title, name line, page text), and two builders rely on it by patching a view by
 * its position after addPageHeader returns.
 */
#include "printing/report_templates.h"

#include "core/text/cp936.h"
#include "platform/report/report_pages.h"

#include <algorithm>

namespace printing {

namespace {

using namespace report;
using cp936::gbk;
using printrows::ReportId;

// Header styles: two title sizes, the left-aligned name line and the right-aligned page text, all
// unframed; kBox frames the cover borders.
constexpr TextStyle kTitle32{32, false, Align::Center, kFrameNone};
constexpr TextStyle kTitle29{29, false, Align::Center, kFrameNone};
constexpr TextStyle kLine13{13, false, Align::Left, kFrameNone};
constexpr TextStyle kPage13{13, false, Align::Right, kFrameNone};
constexpr TextStyle kBox{12, false, Align::Left, kFrameAll};

// A body cell of the given pixel size and alignment, framed on every side.
TextStyle cell(int px, Align align) { return {px, false, align, kFrameAll}; }

// The page text right of the project-name line.
enum class PageText { PageOfTotal, TwoCells, PageOnly };

// Appends, in this order, the title across the printable width, the name line of width gcmcWidth
// at the left, and the page text filling the rest of that line; callers that patch a view by index
// depend on this order.
void addPageHeader(TemplateSpec& s, const std::string& gcmc, double gcmcWidth, PageText page, const TextStyle& title)
{
    // The printable width is the page less both margins, so the page views always end at the right
    // margin whatever gcmcWidth is.
    const double width = s.paper.pageWidthMm() - 2 * s.marginMm;
    s.headerViews.push_back({"memTitle", "[TITLE]", {0, 0, width, kHeaderTitleMm}, title});
    s.headerViews.push_back({"memGcmc", gcmc, {0, kHeaderLineTopMm, gcmcWidth, kHeaderLineMm}, kLine13});
    const double rest = width - gcmcWidth;
    switch (page) {
    case PageText::PageOfTotal:
        s.headerViews.push_back({"memPage", gbk("第 [_RM_Page] 页 共 [_RM_TotalPages] 页"),
                                 {gcmcWidth, kHeaderLineTopMm, rest, kHeaderLineMm}, kPage13});
        break;
    // The rest is split into two equal cells: with a printable width of 250 and gcmcWidth 154.3
    // the rest is 95.7, each cell is 47.85 wide and the second starts at 202.15.
    case PageText::TwoCells:
        s.headerViews.push_back(
            {"memPage", gbk("第 [_RM_Page] 页"), {gcmcWidth, kHeaderLineTopMm, rest / 2, kHeaderLineMm}, kPage13});
        s.headerViews.push_back({"memPages", gbk("共 [_RM_TotalPages] 页"),
                                 {gcmcWidth + rest / 2, kHeaderLineTopMm, rest / 2, kHeaderLineMm}, kPage13});
        break;
    case PageText::PageOnly:
        s.headerViews.push_back(
            {"memPage", gbk("第 [_RM_Page] 页"), {gcmcWidth, kHeaderLineTopMm, rest, kHeaderLineMm}, kPage13});
        break;
    }
}

// Widths of a calculation sheet's columns; a location width of 0 means no location column.
struct JssWidths {
    // Each width feeds the column jssSpec adds in the same order, from the serial column to the
    // expression column.
    double xh, bw, bh, gg, dw, sl, jss;
};

struct JssLayout {
    const char* name;
    Paper paper;
    JssWidths widths;
    double gcmcWidth;
    PageText page;
    bool exportAllowed;
    // Header of the name column unless a layout gives its own; that column also carries the tGG
    // view name.
    const char* nameHeader = "定额名称";
};

// Lays out a calculation sheet: serial, optional location, number, name, unit, quantity, and a
// last column with two header lines for note and expression.
TemplateSpec jssSpec(const JssLayout& l)
{
    TemplateSpec s;
    s.name = l.name;
    s.paper = l.paper;
    s.exportAllowed = l.exportAllowed;
    s.source = DataSource::Dataset;
    s.bandMm = kCalcSheetBandMm;
    const JssWidths& w = l.widths;
    // The trailing true marks the serial and quantity columns with the same flag listSpec sets on
    // its numeric fields.
    s.columns.push_back({gbk("序号"), "", "", "[XH]", "", w.xh, cell(12, Align::Center), true});
    // The location column exists only for a positive width; the BW layouts narrow the expression
    // column to make room, so A4 landscape sums to 266.6 without it and 266.3 with it, and A4
    // portrait to 179.6 either way.
    if (w.bw > 0)
        s.columns.push_back({gbk("部位"), "", "", "[BW]", "", w.bw, cell(12, Align::Center)});
    s.columns.push_back({gbk("定额编号"), "", "", "[BH]", "", w.bh, cell(12, Align::Center)});
    s.columns.push_back({gbk(l.nameHeader), "", "tGG", "[GG]", "", w.gg, cell(13, Align::Left)});
    s.columns.push_back({gbk("单位"), "", "", "[DW]", "", w.dw, cell(12, Align::Center)});
    s.columns.push_back({gbk("数量"), "", "", "[SL]", "", w.sl, cell(12, Align::Right), true});
    // The last column has two header texts and two fields, the note and the expression, each field
    // led by a space.
    s.columns.push_back({gbk("计算式说明"), gbk("计算式"), "", " [SM]", " [JSS]", w.jss, cell(12, Align::Left)});
    addPageHeader(s, "[GCMC]", l.gcmcWidth, l.page, kTitle32);
    return s;
}

// A column of the totals and item lists: header, field and width.
struct ListColumn {
    const char* header;
    const char* field;
    double width;
    Align align;
};

// Lays out a totals or item list on A4 portrait from its columns; the name line shows a fixed
// label before the project name.
TemplateSpec listSpec(const char* name, bool exportAllowed, double gcmcWidth, PageText page,
                      std::initializer_list<ListColumn> columns)
{
    TemplateSpec s;
    s.name = name;
    s.paper = kA4Portrait;
    s.exportAllowed = exportAllowed;
    s.source = DataSource::Dataset;
    s.bandMm = kListBandMm;
    s.headerStyle.heightPx = 13;
    for (const ListColumn& c : columns) {
        const std::string_view field = c.field;
        // Only these two exact field texts are flagged numeric; the leading space of the quantity
        // field is part of the match, so a quantity field written without it would not be flagged.
        const bool numeric = field == "[XH]" || field == " [SL]";
        s.columns.push_back({gbk(c.header), "", "", c.field, "", c.width, cell(13, c.align), numeric});
    }
    addPageHeader(s, gbk("工程名称：[GCMC]"), gcmcWidth, page, kTitle29);
    return s;
}

// A cover's label and value row; the label is as wide as its text needs, so it is never cut.
void coverRow(TemplateSpec& s, const char* label, const char* value, double x, double labelWidth, double valueX,
              double valueWidth, double y, int px)
{
    // Row height shared by the label and its value view.
    constexpr double kRowMm = 7.9;
    const std::string text = gbk(label);
    // The label needs its measured text width plus padding on both sides.
    const double need = textWidthMm(text, px) + 2 * kCellPaddingMm;
    // When the label would run past valueX, the value view moves right by the overlap and shrinks
    // by the same amount, so its right edge stays put: with x 39.7, valueX 80.7 and a need of
    // 45.0, shift is 4.0 and the value spans 84.7 to 230.7 on a width of 146.0.
    const double shift = std::max(0.0, x + need - valueX);
    // The label takes the larger of its given width and what its text needs.
    s.headerViews.push_back({"", text, {x, y, std::max(labelWidth, need), kRowMm}, {px, false, Align::Left, kFrameNone}});
    // The value is drawn with only a bottom frame.
    s.headerViews.push_back(
        {"", value, {valueX + shift, y, valueWidth - shift, kRowMm}, {px, false, Align::Left, kFrameBottom}});
}

// A landscape cover: two nested frames, the title, and five label rows at 29 px, each with its
// value's variable.
TemplateSpec jssCover()
{
    TemplateSpec s;
    s.name = "rptJSSFM";
    s.paper = kA4Landscape;
    s.exportAllowed = true;
    s.coverBand = true;
    // Assigned rather than appended, so the two frames and the title are the first views and each
    // coverRow appends after them.
    s.headerViews = {
        {"Frame1", "", {4.2, 14.8, 254.0, 153.5}, kBox},
        {"Frame2", "", {6.3, 16.9, 249.2, 148.7}, kBox},
        {"memTitle", "[TITLE]", {-5.3, 37.6, 267.0, 10.1}, kTitle32},
    };
    const char* labels[] = {"项目名称：", "建设单位：", "编制单位：", "编 制 人：", "打印日期："};
    const char* values[] = {"[XMMC]", "[JSDW]", "[BZDW]", "[BZR]", "[DYRQ]"};
    const double rows[] = {63.2, 79.4, 95.5, 111.7, 128.6};
    for (int i = 0; i < 5; ++i)
        coverRow(s, labels[i], values[i], 39.7, 34.9, 80.7, 150.0, rows[i], 29);
    return s;
}

// The portrait cover sets four rows at 24 px and puts the last row lower on the page at 29 px,
// with its own x and widths.
TemplateSpec hzbCover()
{
    TemplateSpec s;
    s.name = "rptHZBFM";
    s.paper = kA4Portrait;
    s.exportAllowed = true;
    s.coverBand = true;
    s.headerViews = {
        {"Frame1", "", {10.1, 25.7, 159.5, 215.4}, kBox},
        {"Frame2", "", {12.2, 28.0, 155.0, 210.6}, kBox},
        {"memTitle", "[TITLE]", {0.0, 59.5, 179.9, 10.1}, kTitle32},
    };
    const char* labels[] = {"项目名称：", "建设单位：", "编制单位：", "编 制 人："};
    const char* values[] = {"[XMMC]", "[JSDW]", "[BZDW]", "[BZR]"};
    const double rows[] = {87.6, 103.7, 119.9, 136.0};
    for (int i = 0; i < 4; ++i)
        coverRow(s, labels[i], values[i], 20.1, 29.1, 49.5, 109.0, rows[i], 24);
    coverRow(s, "打印日期：", "[DYRQ]", 30.4, 36.8, 67.2, 81.5, 196.3, 29);
    return s;
}

// The blank sheet has columns with headers but no fields.
TemplateSpec blankSheet()
{
    TemplateSpec s;
    s.name = "rptKSG";
    s.paper = kA4Landscape;
    s.exportAllowed = true;
    // The data source is a fixed count of 1 rather than the job's rows.
    s.source = DataSource::FixedCount;
    s.fixedCount = 1;
    s.bandMm = kCalcSheetBandMm;
    s.columns = {
        {gbk("序号"), "", "", "", "", 15.3, cell(12, Align::Center)},
        {gbk("定额编号"), gbk("定额名称"), "", "", "", 81.8, cell(12, Align::Left)},
        {gbk("计算式说明"), gbk("计算式"), "", "", "", 155.0, cell(12, Align::Left)},
        {gbk("单位"), "", "", "", "", 14.6, cell(12, Align::Center)},
    };
    addPageHeader(s, gbk("工程名称："), 200.0, PageText::PageOnly, kTitle32);
    // PageOnly adds a single page view last, so back() is that view; its text is replaced by one
    // with no page variable.
    s.headerViews.back().text = gbk("第    页");
    return s;
}

// Maps a report id to its layout; the calculation sheets differ only in their JssLayout, the lists
// only in their columns and name-line setup.
TemplateSpec spec(ReportId id)
{
    switch (id) {
    case ReportId::JssCover:
        return jssCover();
    case ReportId::HzbCover:
        return hzbCover();
    case ReportId::JssA4hx:
        return jssSpec({"RptJssA4hx", kA4Landscape, {12.4, 0, 20.6, 46.0, 14.8, 23.0, 149.8}, 208.5,
                        PageText::PageOfTotal, true});
    case ReportId::JssA4Zx:
        return jssSpec({"RptJssA4Zx", kA4Portrait, {9.3, 0, 18.0, 37.8, 9.5, 16.1, 88.9}, 134.7,
                        PageText::PageOfTotal, true});
    case ReportId::JssB5Hx:
        return jssSpec({"RptJssB5Hx", kB5Landscape, {13.2, 0, 19.1, 41.0, 13.8, 19.6, 119.9}, 154.3,
                        PageText::TwoCells, true});
    case ReportId::JssA4hxBW:
        return jssSpec({"RptJssA4hxBW", kA4Landscape, {12.4, 18.5, 20.6, 46.0, 14.8, 23.0, 131.0}, 203.2,
                        PageText::PageOfTotal, false});
    case ReportId::JssA4ZxBW:
        return jssSpec({"RptJssA4ZxBW", kA4Portrait, {9.3, 13.0, 18.0, 37.8, 9.5, 16.1, 75.9}, 134.7,
                        PageText::PageOfTotal, false});
    case ReportId::JssByGrid:
        return jssSpec({"rptJSS", kA4Landscape, {13.8, 0, 18.8, 41.8, 14.3, 19.1, 159.0}, 192.9,
                        PageText::PageOfTotal, true});
    case ReportId::NewJss:
        return jssSpec({"rptNewJss", kA4Landscape, {15.1, 0, 17.2, 56.1, 12.4, 14.6, 147.6}, 208.5,
                        PageText::PageOnly, true, "项目名称"});
    case ReportId::JssB5Zx:
        // This paper is given by its size directly instead of by one of the named paper constants.
        return jssSpec({"RptJssB5Zx", Paper{210.2, 297, Orientation::Portrait}, {13.0, 0, 19.3, 33.1, 11.6, 16.1, 86.5},
                        134.7, PageText::PageOnly, true});
    case ReportId::Ksg:
        return blankSheet();
    case ReportId::Hzb:
        return listSpec("rptHZB", true, 130.2, PageText::PageOfTotal,
                        {{"序号", "[XH]", 11.9, Align::Center},
                         {"定额类别", "[DELB]", 15.6, Align::Left},
                         {"定额编号", " [DEBH]", 20.6, Align::Left},
                         {"定额名称", " [GG]", 91.5, Align::Left},
                         {"数量", " [SL]", 24.9, Align::Right},
                         {"单位", " [DW]", 15.1, Align::Center}});
    case ReportId::NewHzb:
        return listSpec("rptNewHZB", true, 148.2, PageText::PageOnly,
                        {{"序号", "[XH]", 10.3, Align::Center},
                         {"部位", "[BW]", 22.2, Align::Left},
                         {"定额类别", "[DELB]", 15.6, Align::Left},
                         {"定额编号", " [DEBH]", 19.8, Align::Left},
                         {"名称", " [GG]", 77.5, Align::Left},
                         {"数量", " [SL]", 19.8, Align::Right},
                         {"单位", " [DW]", 14.3, Align::Center}});
    case ReportId::Qd:
        return listSpec("rptQD", false, 149.2, PageText::PageOnly,
                        {{"序号", "[XH]", 11.9, Align::Center},
                         {"部位", "[BW]", 15.6, Align::Left},
                         {"定额编号", " [DEBH]", 17.5, Align::Left},
                         {"定额名称", " [GG]", 94.7, Align::Left},
                         {"单位", " [DW]", 14.3, Align::Center},
                         {"数量", " [SL]", 25.7, Align::Right}});
    case ReportId::NewQd:
        // NewQd leaves the switch for the code below, as does any id that no case matches.
        break;
    }
    TemplateSpec s = listSpec("rptNewQD", false, 149.2, PageText::PageOnly,
                              {{"序号", "[XH]", 10.3, Align::Center},
                               {"部位", "[BW]", 22.2, Align::Left},
                               {"项目名称", " [GG]", 110.9, Align::Left},
                               {"单位", " [DW]", 14.3, Align::Center},
                               {"数量", " [SL]", 22.0, Align::Right}});
    // Index 1 is the name line addPageHeader adds after the title; this list shows the bare
    // project name without the label listSpec puts in front.
    s.headerViews[1].text = "[GCMC]";
    return s;
}

} // namespace

// Builds the spec anew on each call and passes it to the engine's template.
report::ReportTemplate MakeReportTemplate(ReportId id) { return report::ReportTemplate(spec(id)); }

} // namespace printing
