/*
 * Tests paginate and ReportTemplate with the sample layouts from report_samples. Each test builds
 * a template, paginates a dataset of sample rows, or none, into a PreparedReport, and checks its
 * pages of positioned PageBoxes and its exportRows. The checks cover rows per page and page
 * counts, running line numbers, a two-part cell, the cover layout, relaying out on another page
 * setup, refusing rows that are too wide, text fitting, and find. Boxes of the data area are
 * picked out by their top edge; boxes of the first column are those at x 0.
 */
#include "platform/report/paginator.h"

#include "core/text/cp936.h"
#include "tests/platform/report/report_samples_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace report;
using cp936::gbk;

namespace {

// No variable has a value here.
const VariableSource kNoVariables;

// The boxes of a page whose top lies in the data area, in order.
std::vector<const PageBox*> dataBoxes(const PreparedReport& r, int page, double dataTop)
{
    std::vector<const PageBox*> out;
    for (const PageBox& b : r.pages[static_cast<std::size_t>(page)].boxes)
        if (b.rect.y >= dataTop - 1e-6)
            out.push_back(&b);
    return out;
}

std::vector<std::string> firstColumn(const PreparedReport& r, int page, double dataTop)
{
    std::vector<std::string> out;
    for (const PageBox* b : dataBoxes(r, page, dataTop))
        if (b->rect.x == 0)
            out.push_back(b->text);
    return out;
}

bool hasText(const ReportPage& page, const std::string& text)
{
    for (const PageBox& b : page.boxes)
        if (b.text == text)
            return true;
    return false;
}

} // namespace

// One paper layout with the rows it fits on a page, the page count for 1000 rows, and texts its
// first and last pages must show.
struct PaginationCase {
    const char* name;
    ReportTemplate (*make)();
    int rowsPerPage;
    int pages;
    std::vector<std::string> firstPageTexts;
    std::vector<std::string> lastPageTexts;
};

TEST(Paginator, ThousandRowsOnA4AndB5Landscape)
{
    // A4: 76 full pages of 13 rows hold 988, leaving 12 for page 77; B5: 90 pages of 11 hold 990,
    // leaving 10 for page 91.
    const PaginationCase cases[] = {
        {"A4 landscape", report_samples::jssA4Landscape, 13, 77, {gbk("第 1 页 共 77 页")}, {gbk("第 77 页 共 77 页")}},
        {"B5 landscape",
         report_samples::jssB5Landscape,
         11,
         91,
         {gbk("第 1 页"), gbk("共 91 页")},
         {gbk("第 91 页"), gbk("共 91 页")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateSpec spec = c.make().spec();
        // The first column shows the running line number, so each page's numbers can be checked.
        spec.columns[0].text = "[_RM_Line]";
        const ReportTemplate tpl(spec);
        auto data = report_samples::jssRows(1000);
        const PreparedReport r = paginate(tpl, &data, kNoVariables);
        ASSERT_EQ(r.pageCount(), c.pages);
        // Data starts below the page header band and the column header row.
        const double dataTop = spec.headerBandMm + spec.bandMm;
        for (int p = 0; p < r.pageCount(); ++p) {
            const auto lines = firstColumn(r, p, dataTop);
            // Every page but the last is full; e.g. A4's last page gets 1000 − 76 × 13 = 12 rows.
            const int expected = p + 1 < r.pageCount() ? c.rowsPerPage : 1000 - (c.pages - 1) * c.rowsPerPage;
            ASSERT_EQ(static_cast<int>(lines.size()), expected) << "page " << p + 1;
            // The line number runs on across pages.
            EXPECT_EQ(lines.front(), std::to_string(p * c.rowsPerPage + 1));
            EXPECT_EQ(lines.back(), std::to_string(p * c.rowsPerPage + expected));
            for (const PageBox& b : r.pages[static_cast<std::size_t>(p)].boxes) {
                // No box may cross the printable area.
                EXPECT_LE(b.rect.bottom(), tpl.printableHeightMm() + 1e-6);
                EXPECT_LE(b.rect.right(), tpl.printableWidthMm() + 1e-6);
            }
        }
        for (const auto& t : c.firstPageTexts)
            EXPECT_TRUE(hasText(r.pages.front(), t)) << cp936::toUtf8Lossy(t);
        for (const auto& t : c.lastPageTexts)
            EXPECT_TRUE(hasText(r.pages.back(), t)) << cp936::toUtf8Lossy(t);
        // One header row followed by the 1000 data rows.
        EXPECT_EQ(r.exportRows.size(), 1001u);
    }
}

TEST(Paginator, EmptyDatasetGivesOnePageOfHeaders)
{
    auto data = report_samples::jssRows(0);
    const PreparedReport r = paginate(report_samples::jssA4Landscape(), &data, kNoVariables);
    ASSERT_EQ(r.pageCount(), 1);
    // With no rows the page still shows its page number and the column headers.
    EXPECT_TRUE(hasText(r.pages[0], gbk("第 1 页 共 1 页")));
    EXPECT_TRUE(hasText(r.pages[0], gbk("定额名称")));
}

TEST(Paginator, FixedCountPrintsItsBandThatOften)
{
    TemplateSpec spec = report_samples::jssA4Landscape().spec();
    spec.source = DataSource::FixedCount;
    spec.fixedCount = 1;
    spec.columns[0].text = "[_RM_Line]";
    // FixedCount needs no dataset, and fixedCount 1 prints the band once, numbered "1".
    const PreparedReport r = paginate(ReportTemplate(spec), nullptr, kNoVariables);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(firstColumn(r, 0, spec.headerBandMm + spec.bandMm), std::vector<std::string>{"1"});
}

TEST(Paginator, TwoPartCellShowsUpperAndLowerTextInOneColumn)
{
    const ReportTemplate tpl = report_samples::jssA4Landscape();
    const auto& spec = tpl.spec();
    auto data = report_samples::jssRows(1);
    const PreparedReport r = paginate(tpl, &data, kNoVariables);
    const double top = spec.headerBandMm + spec.bandMm;
    std::vector<const PageBox*> cell;
    for (const PageBox* b : dataBoxes(r, 0, top))
        if (b->rect.x > 116)
            cell.push_back(b);
    ASSERT_EQ(cell.size(), 2u);
    EXPECT_EQ(cell[0]->text, gbk(" 外墙基础"));
    EXPECT_EQ(cell[1]->text, gbk(" 12.5*40+(6.6-0.6)*1.0=506.00"));
    EXPECT_DOUBLE_EQ(cell[0]->rect.y, top);
    // Each part takes half the band: the upper from its top, the lower down to its bottom.
    EXPECT_DOUBLE_EQ(cell[1]->rect.y, top + spec.bandMm / 2);
    EXPECT_DOUBLE_EQ(cell[0]->rect.h, spec.bandMm / 2);
    EXPECT_DOUBLE_EQ(cell[1]->rect.bottom(), top + spec.bandMm);
    EXPECT_DOUBLE_EQ(cell[0]->rect.w, 149.8);
    EXPECT_EQ(cell[1]->rect.x, cell[0]->rect.x);
    // The spreadsheet gives each part a column of its own, under the two header texts, without the blank that
    // pads the printed cell.
    EXPECT_EQ(r.exportRows[0].back(), gbk("计算式"));
    EXPECT_EQ(r.exportRows[0][5], gbk("计算式说明"));
    EXPECT_EQ(r.exportRows[1][5], gbk("外墙基础"));
    EXPECT_EQ(r.exportRows[1][6], gbk("12.5*40+(6.6-0.6)*1.0=506.00"));
}

// The cover is placed in fixed positions, and its variable XMMC is looked up with sameName, so
// "XMMC" matches whatever case the cover uses.
TEST(Paginator, CoverBoxesStandWhereTheLayoutPutsThem)
{
    const VariableSource vars = [](std::string_view name) -> std::optional<std::string> {
        if (sameName(name, "XMMC"))
            return gbk("教学楼");
        return std::nullopt;
    };
    const ReportTemplate cover = report_samples::jssCover();
    const PreparedReport r = paginate(cover, nullptr, vars);
    ASSERT_EQ(r.pageCount(), 1);
    const auto& boxes = r.pages[0].boxes;
    auto find = [&](const std::string& text) -> const PageBox* {
        for (const PageBox& b : boxes)
            if (b.text == text)
                return &b;
        return nullptr;
    };
    struct Expect {
        const PageBox* box;
        RectMm rect;
    };
    // A label is as wide as its text needs at 29 px.
    const double labelWidth = textWidthMm(gbk("项目名称："), 29) + 2 * kCellPaddingMm;
    const Expect expects[] = {
        {&boxes[0], {4.2, 14.8, 254.0, 153.5}},
        {&boxes[1], {6.3, 16.9, 249.2, 148.7}},
        {find(gbk("工程量计算书")), {-5.3, 37.6, 267.0, 10.1}},
        {find(gbk("项目名称：")), {39.7, 63.2, labelWidth, 7.9}},
        {find(gbk("教学楼")), {80.7, 63.2, 150.0, 7.9}},
        {find(gbk("打印日期：")), {39.7, 128.6, labelWidth, 7.9}},
    };
    for (const auto& e : expects) {
        ASSERT_NE(e.box, nullptr);
        EXPECT_DOUBLE_EQ(e.box->rect.x, e.rect.x);
        EXPECT_DOUBLE_EQ(e.box->rect.y, e.rect.y);
        EXPECT_DOUBLE_EQ(e.box->rect.w, e.rect.w);
        EXPECT_DOUBLE_EQ(e.box->rect.h, e.rect.h);
    }
    EXPECT_EQ(find(gbk("教学楼"))->style.frames, unsigned(kFrameBottom)) << "values are underlined";
    EXPECT_EQ(boxes[0].style.frames, unsigned(kFrameAll));
    // The cover keeps 15 mm margins all round.
    EXPECT_EQ(r.margins, MarginsMm::uniform(15));
    // Exported line by line: the title, then label and value side by side.
    ASSERT_GE(r.exportRows.size(), 2u);
    EXPECT_EQ(r.exportRows[0], std::vector<std::string>{gbk("工程量计算书")});
    EXPECT_EQ(r.exportRows[1], (std::vector<std::string>{gbk("项目名称："), gbk("教学楼")}));
}

TEST(Paginator, APageSetupLaysTheReportOutAgainOnItsPageWithoutScaling)
{
    const ReportTemplate tpl = report_samples::jssA4Landscape();
    const double rowWidth = tpl.rowWidthMm();
    auto data = report_samples::jssRows(1000);
    struct Case {
        const char* what;
        PageSetup setup;
        double printableWidth, printableHeight;
    } cases[] = {
        {"as the template is", {kA4Landscape, MarginsMm::uniform(15)}, 267, 180},
        {"portrait", {kA4Portrait, MarginsMm::uniform(15)}, 180, 267},
        {"a 30 mm left margin", {kA4Landscape, {30, 15, 15, 15}}, 252, 180},
        {"B5 with other margins", {kB5Landscape, {10, 20, 10, 5}}, 237, 157},
    };
    for (const Case& c : cases) {
        const PreparedReport r = paginate(tpl, &data, kNoVariables, c.setup);
        EXPECT_EQ(r.margins, c.setup.margins) << c.what;
        EXPECT_EQ(r.paper.orientation, c.setup.paper.orientation) << c.what;
        // The header row spans the new printable width; the texts keep their heights.
        double right = 0;
        for (const PageBox& b : r.pages[0].boxes) {
            right = std::max(right, b.rect.right());
            // Text heights stay at 12, 13 or 32 px: the layout changes, the text is not scaled.
            EXPECT_EQ(b.style.heightPx == 12 || b.style.heightPx == 13 || b.style.heightPx == 32, true) << c.what;
        }
        // The row is stretched in proportion to the new printable width, from the wider of its own
        // width and 267 mm.
        EXPECT_NEAR(right, std::max(rowWidth, 267.0) * c.printableWidth / 267.0, 1e-6) << c.what;
        // As many rows on a page as its printable height holds.
        const int perPage = static_cast<int>((c.printableHeight - kPageHeaderMm - kCalcSheetBandMm) / kCalcSheetBandMm);
        // Rounded up: a partly filled last page still counts.
        EXPECT_EQ(r.pageCount(), (1000 + perPage - 1) / perPage) << c.what;
    }
}

TEST(ReportTemplate, RowWiderThanThePrintableWidthIsRefused)
{
    // The widest rows of the layouts fit.
    EXPECT_NO_THROW(report_samples::jssByGrid());
    EXPECT_NO_THROW(report_samples::jssB5Landscape());
    // 266.8 mm fits the 267 mm printable width; adding 0.3 mm gives 267.1 mm, which the
    // constructor refuses.
    EXPECT_DOUBLE_EQ(report_samples::jssByGrid().rowWidthMm(), 266.8);
    TemplateSpec wide = report_samples::jssByGrid().spec();
    wide.columns.back().widthMm += 0.3;
    EXPECT_THROW(ReportTemplate{wide}, TemplateError);
    // The A4 row on B5 is far too wide.
    TemplateSpec onB5 = report_samples::jssA4Landscape().spec();
    onB5.paper = kB5Landscape;
    EXPECT_THROW(ReportTemplate{onB5}, TemplateError);
}

TEST(ReportTemplate, ViewsAreFoundByNameWithoutCase)
{
    ReportTemplate tpl = report_samples::jssA4Landscape();
    EXPECT_TRUE(tpl.setViewText("MEMTITLE", gbk("工程量计算书")));
    // View names match without regard to case, and an unknown name returns false.
    EXPECT_TRUE(tpl.setViewText("tgg", gbk("项目名称")));
    EXPECT_FALSE(tpl.setViewText("memNone", "x"));
    auto data = report_samples::jssRows(1);
    const PreparedReport r = paginate(tpl, &data, kNoVariables);
    EXPECT_TRUE(hasText(r.pages[0], gbk("工程量计算书")));
    EXPECT_TRUE(hasText(r.pages[0], gbk("项目名称")));
    // The header text the "tgg" view showed before is replaced.
    EXPECT_FALSE(hasText(r.pages[0], gbk("定额名称")));
}

TEST(PageBoxes, TextsFitTheirCellsWithinThePaddingOrAreDrawnSmaller)
{
    const ReportTemplate tpl = report_samples::jssB5Landscape();
    TableDataset data(report_samples::jssFieldNames());
    std::string line74;
    // "墙12" is 4 bytes in GBK; 19 of them give 76 bytes, and the cut to 74 leaves 18 of them plus
    // one whole "墙".
    while (line74.size() < 74)
        line74 += gbk("墙") + "12";
    line74.resize(74 - 74 % 2);
    while (line74.size() < 74)
        line74 += "9";
    ASSERT_EQ(line74.size(), 74u);
    data.addRow({"1", "", "", line74, line74 + "1234567", "", "", "", ""});
    const PreparedReport r = paginate(tpl, &data, kNoVariables);
    const auto& boxes = r.pages[0].boxes;
    // Boxes counted from the end of the page: the last row's sequence number, its long text, and
    // the longer text after it.
    const PageBox& xh = boxes[boxes.size() - 7];
    const PageBox& sm = boxes[boxes.size() - 2];
    const PageBox& jss = boxes.back();
    EXPECT_EQ(sm.text, " " + line74);
    EXPECT_EQ(xh.fit, 1.0) << "a short text as it is";
    for (const PageBox* b : {&sm, &jss}) {
        EXPECT_LE(b->fit, 1.0);
        // A text that is too wide gets a fit below 1, which scales it to the cell's 119.9 mm less
        // its padding; one that fits keeps its width.
        EXPECT_NEAR(textWidthMm(b->text, 12) * b->fit + 2 * kCellPaddingMm, std::min(119.9, textWidthMm(b->text, 12) + 2 * kCellPaddingMm), 1e-9)
            << "drawn within the cell and its padding on both sides";
    }
    // The longer text is drawn smaller.
    EXPECT_LT(jss.fit, sm.fit);
}

TEST(PreparedReport, FindMovesFromBoxToBoxAndWrapsAround)
{
    auto data = report_samples::jssRows(100);
    const PreparedReport r = paginate(report_samples::jssA4Landscape(), &data, kNoVariables);
    const auto first = r.find(gbk("第 3 页"));
    ASSERT_TRUE(first);
    // Pages count from 0, so "第 3 页" is on page 2.
    EXPECT_EQ(first->page, 2);
    const auto again = r.find(gbk("第 3 页"), first);
    // Searching on from the only match wraps around to it again.
    EXPECT_EQ(again, first) << "the only match is found again after wrapping";
    const auto wall = r.find(gbk("外墙"));
    const auto nextWall = r.find(gbk("外墙"), wall);
    ASSERT_TRUE(wall && nextWall);
    EXPECT_EQ(nextWall->page, wall->page);
    // The next match on the same page is a later box.
    EXPECT_GT(nextWall->box, wall->box);
    EXPECT_TRUE(r.find("M3")) << "ASCII letters without case";
    EXPECT_FALSE(r.find(gbk("不存在")));
}
