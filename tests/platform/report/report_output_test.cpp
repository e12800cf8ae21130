/*
 * Renders calculation sheets from the shared sample templates and rows, writes them to PDF or
 * xlsx, and reads the files back with outside programs: pdftotext for the text and the word boxes,
 * pdftoppm for a picture of page 1, and python3 with openpyxl for the workbook. calcSheet gives
 * every report the same title and the same variable source, so the expected strings are shared by
 * all tests. A tool that does not run fails its test through the assertion on runTool's result;
 * nothing is skipped.
 */
#include "platform/report/page_painter.h"
#include "platform/report/paginator.h"
#include "platform/report/report_export.h"

#include "core/text/cp936.h"
#include "tests/support/pdf_text_support.h"
#include "tests/platform/report/report_samples_support.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using cp936::gbk;
using report_samples::runTool;

namespace {

// Only GCMC has a value, in any letter case as sameName compares it; every other name yields
// nullopt and expands to nothing.
const VariableSource kGcmc = [](std::string_view name) -> std::optional<std::string> {
    if (sameName(name, "GCMC"))
        return gbk("工程名称:教学楼->【基础】");
    return std::nullopt;
};

// The template arrives as a copy, so setting its title leaves the caller's template untouched; the
// dataset goes by address, not as a copy.
PreparedReport calcSheet(ReportTemplate tpl, TableDataset& data)
{
    tpl.setViewText("memTitle", gbk("工程量计算书"));
    return paginate(tpl, &data, kGcmc);
}

} // namespace

TEST(ReportPdf, TextLayerHoldsTitleHeadersRowsAndPageText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("jss.pdf");
    auto data = report_samples::jssRows(30);
    const PreparedReport r = calcSheet(report_samples::jssA4Landscape(), data);
    // 30 sample rows at 13 rows a page on A4 landscape make pages of 13, 13 and 4 rows, hence
    // three.
    ASSERT_EQ(r.pageCount(), 3);
    writePdf(r, pdf);

    // -layout keeps a row's cells on one text line, which the pattern for the first data row below
    // depends on.
    const auto text = runTool("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text) << "pdftotext (poppler-utils) runs";
    const QString& shown = *text;
    for (const char* expected :
         {"工程量计算书", "工程名称:教学楼->【基础】", "序号", "定额编号", "定额名称", "单位", "数量", "计算式说明",
          "计算式", "第 1 页 共 3 页", "第 3 页 共 3 页", "外墙基础", "内墙"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
    // One data row, its cells in order on one line of the layout.
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("1 +1-23 +砖基础 +m3 +506.00"))));

    // Page 1 as an image: ink on it, most of it white.
    ASSERT_TRUE(
        runTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, dir.filePath("p1")}));
    QImage png(dir.filePath("p1.png"));
    ASSERT_FALSE(png.isNull());
    // At 50 dpi the 297 mm long side of a landscape A4 page is 297 / 25.4 * 50, about 584.6 px.
    EXPECT_NEAR(png.width(), 297 / 25.4 * 50, 2);
    int dark = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            dark += qGray(png.pixel(x, y)) < 128;
    // Dark pixels must lie between 1% and 25% of the page: at about 585 by 413 px that is roughly
    // 2,400 to 60,400, so a blank page and a page filled black both fail.
    EXPECT_GT(dark, png.width() * png.height() / 100);
    EXPECT_LT(dark, png.width() * png.height() / 4);
    // REPORT_KEEP names a file to keep the picture of page 1 in for a look by eye.
    if (qEnvironmentVariableIsSet("REPORT_KEEP"))
        png.save(qEnvironmentVariable("REPORT_KEEP"));
}

TEST(ReportPdf, ByteCountedLineEndsInsideItsCell)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("b5.pdf");
    // 74 bytes: Chinese characters and digits, ending in a word of digits only.
    std::string line;
    // Each round adds 8 bytes, two double-byte characters and four digits; 9 rounds give 72 bytes,
    // and cutting to 66 keeps 8 whole rounds plus the first character, so no character is split.
    while (line.size() < 66)
        line += gbk("墙体") + "2468";
    line.resize(66);
    line += "13579135";
    ASSERT_EQ(line.size(), 74u);
    TableDataset data(report_samples::jssFieldNames());
    // The long line goes into JSS, the fifth field in the order jssFieldNames gives.
    data.addRow({"1", "1-23", gbk("砖基础"), gbk("说明"), line, "m3", "1.00", "", ""});
    const PreparedReport r = calcSheet(report_samples::jssB5Landscape(), data);
    writePdf(r, pdf);

    // -bbox writes every word with its box, in points, which the pattern below reads xMax from.
    const auto html = runTool("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(html);
    const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*13579135)</word>"));
    const auto m = word.match(*html);
    ASSERT_TRUE(m.hasMatch()) << html->toStdString();
    // The cell's right edge in points: 15 mm plus the template's row width, converted at 72 points
    // per 25.4 mm.
    const double cellRightPt = (15 + report_samples::jssB5Landscape().rowWidthMm()) / 25.4 * 72;
    // The cell is 119.9 mm wide, so its left edge lies that far back from the right one.
    const double cellLeftPt = cellRightPt - 119.9 / 25.4 * 72;
    const double xMax = m.captured(1).toDouble();
    EXPECT_LT(xMax, cellRightPt);
    EXPECT_GT(xMax, cellLeftPt + 100 / 25.4 * 72) << "the line runs across most of its cell";
}

TEST(ReportXlsx, ExportReadsBackRowByRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jss.xlsx");
    auto data = report_samples::jssRows(30);
    const PreparedReport r = calcSheet(report_samples::jssA4Landscape(), data);
    exportXlsx(r, path.toStdString());
    // The interpreter of the system, which the package python3-openpyxl installs into.
    const QString python =
        QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    // The script prints the sheet's row count, then the first five rows with their cells joined by
    // "|" and empty cells as empty text.
    const auto out = runTool(python, {"-c",
                                      "import sys, openpyxl\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                      "print(ws.max_row)\n"
                                      "for row in ws.iter_rows(min_row=1, max_row=5, values_only=True):\n"
                                      "    print('|'.join('' if v is None else str(v) for v in row))\n",
                                      path});
    ASSERT_TRUE(out) << "python3-openpyxl is installed";
    const QStringList lines = out->split('\n');
    // Six lines at least: the row count and five rows.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("33")) << "the title lines, the header row and one row per printed row";
    EXPECT_EQ(lines[1], QStringLiteral("工程量计算书||||||")) << "the title as printed, without the page text";
    EXPECT_EQ(lines[2], QStringLiteral("工程名称:教学楼->【基础】||||||"));
    EXPECT_EQ(lines[3], QStringLiteral("序号|定额编号|定额名称|单位|数量|计算式说明|计算式"));
    EXPECT_EQ(lines[4], QStringLiteral("1|1-23|砖基础|m3|506|外墙基础|12.5*40+(6.6-0.6)*1.0=506.00"))
        << "serial and quantity are numbers";
    EXPECT_EQ(lines[5], QStringLiteral("|||||内墙|(4.2-0.24)*2*8"));
}
