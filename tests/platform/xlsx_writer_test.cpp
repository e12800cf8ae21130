/*
 * Tests the spreadsheet writer by building a grid or table, writing it with WriteXlsx into a
 * temporary folder and reading the result back. The output is read in two ways: raw XML entries
 * taken from the zip with libzip, checked with substring counts and regexes, or a parsed view from
 * xlsx_readback::Read with values, formats, merges, widths and frames. The helpers entry, count
 * and readAll are plain functions with no shared state. The tests cover text escaping, per-cell
 * styles, number formats, replacing a file only when the write succeeds, title rows and column
 * widths.
 */
#include "platform/xlsx_writer.h"

#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "support/xlsx_readback.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <regex>
#include <string>

using cp936::gbk;

namespace {

// One entry of a zip file as text; empty when it is not there.
std::string entry(const std::string& zipPath, const char* name)
{
    int err = 0;
    // When the file is missing or is not a zip, zip_open returns null and the function gives an
    // empty string, so callers' find and count simply see no match.
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    std::string out;
    zip_stat_t st;
    // The entry is read only if its size is known and under 64u << 20 = 67,108,864 bytes, which
    // bounds the buffer that resize allocates.
    if (zip_stat(z, name, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < (64u << 20)) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(st.size);
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
            // zip_fread returns -1 on error, so the string shrinks to the bytes actually read, or
            // to empty, rather than keeping zero padding.
            out.resize(n > 0 ? std::size_t(n) : 0);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search restarts one byte past each match, so overlapping matches are counted: "aa" in
    // "aaa" gives 2.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no characters, so a missing file reads as an empty
    // string.
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(XlsxWriter, AGridReopensWithItsTextsAndThinBordersOnEveryCell)
{
    QTemporaryDir dir;
    // The Chinese file name checks that non-ASCII paths, passed on as UTF-8 from toStdString, are
    // written correctly.
    const std::string path = dir.filePath(QStringLiteral("导出.xlsx")).toStdString();
    view::GridModel grid(3, 3);
    // GridModel::setCell takes the column first: (0,0), (1,0) and (2,0) fill the header row.
    grid.setCell(0, 0, gbk("序号"));
    grid.setCell(1, 0, gbk("项目名称"));
    grid.setCell(2, 0, gbk("数量"));
    grid.setCell(0, 1, "1");
    // This cell tests XML escaping: the check below expects &lt;, &gt; and &amp;, while the double
    // quotes stay literal in element text.
    grid.setCell(1, 1, gbk("砖墙<M5>&\"1\""));
    grid.setCell(2, 1, "12.50");
    grid.setCell(0, 2, "2"); // row 2 otherwise empty: still framed

    platform::WriteXlsx(platform::TableFromGrid(grid), path);

    const std::string strings = entry(path, "xl/sharedStrings.xml");
    const std::string sheet = entry(path, "xl/worksheets/sheet1.xml");
    const std::string styles = entry(path, "xl/styles.xml");
    ASSERT_FALSE(sheet.empty());
    for (const char* text : {"序号", "项目名称", "数量", "砖墙&lt;M5&gt;&amp;\"1\"", "12.50"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    // A 3×3 grid gives 9 cell elements, including the two empty cells of row 2, which have a style
    // but no text.
    EXPECT_EQ(count(sheet, "<c "), 9) << "every cell of the grid is written";
    // Seven of the nine cells hold text: three headers, three values and the "2" in row 2. "12.50"
    // is stored as a shared string here because the grid gives no numeric kind.
    EXPECT_EQ(count(sheet, "t=\"s\""), 7) << "texts are strings, numbers included";
    EXPECT_NE(styles.find("<left style=\"thin\""), std::string::npos);
    EXPECT_NE(styles.find("<bottom style=\"thin\""), std::string::npos);
    // Every cell carries the framed style.
    EXPECT_EQ(count(sheet, " s=\"1\""), 9);
}

TEST(XlsxWriter, TextFormatIsGivenPerCell)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("04.xlsx")).toStdString();
    platform::SpreadsheetTable table;
    // SpreadsheetTable::set takes the row first, so (1,1) is B2 and (2,4) is E3.
    table.set(1, 1, gbk("编号"));
    table.set(2, 1, "1-1", platform::CellKind::Text);
    table.set(2, 4, "12.50", platform::CellKind::Text);
    platform::WriteXlsx(table, path);

    const std::string sheet = entry(path, "xl/worksheets/sheet1.xml");
    const std::string styles = entry(path, "xl/styles.xml");
    EXPECT_NE(styles.find("numFmtId=\"49\""), std::string::npos) << "the built-in text format \"@\"";
    // A cell of the default kind gets no s attribute, while the two Text cells share style index
    // 1, which carries format 49.
    EXPECT_NE(sheet.find("<c r=\"B2\" t=\"s\">"), std::string::npos) << "a plain cell has no style";
    EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"B3\" s=\"1\" t=\"s\">")));
    EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"E3\" s=\"1\" t=\"s\">")));
    // borders is left at its default here, so the styles part must contain no thin border at all.
    EXPECT_EQ(styles.find("style=\"thin\""), std::string::npos) << "no frames unless asked";
}

TEST(XlsxWriter, AFailedWriteLeavesTheExistingFileAlone)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("old.xlsx")).toStdString();
    {
        // The ofstream is a temporary, so it is flushed and closed at the end of this statement,
        // before the writer runs.
        std::ofstream(path) << "old contents";
    }
    platform::SpreadsheetTable table;
    table.set(0, 0, "x");
    table.sheetName = "bad/name[]"; // refused by the writer
    // The sheet name is checked before anything replaces the target, so the old bytes survive, and
    // the folder count of one shows that no temporary file is left.
    EXPECT_THROW(platform::WriteXlsx(table, path), std::runtime_error);
    EXPECT_EQ(readAll(path), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";

    // With a valid name, the same path and table write successfully, which shows the failure came
    // only from the name.
    table.sheetName = "Sheet1";
    platform::WriteXlsx(table, path);
    EXPECT_NE(entry(path, "xl/worksheets/sheet1.xml").find("<c r=\"A1\""), std::string::npos) << "replaced";
}

TEST(XlsxWriter, NumericCellsAreNumbersWithTheDecimalsTheirTextShows)
{
    struct Case {
        const char* text;
        const char* type;
        const char* value;
        const char* format;
    };
    // A numeric cell takes its format from the decimals its text shows: "12.50" gives the value
    // 12.5 and the format "0.00", and "1.5E-7" gives "0.0E+00". Text that strtod-style parsing
    // would not fully accept, or that overflows a double like "1E400", becomes a string with
    // format General.
    const Case cases[] = {
        {"12.50", "n", "12.5", "0.00"},   {"  313.65", "n", "313.65", "0.00"}, {"7", "n", "7", "0"},
        {"-0.125", "n", "-0.125", "0.000"}, {"0.0", "n", "0", "0.0"},       {"1-1", "s", "1-1", "General"},
        {"12.", "s", "12.", "General"},   {".5", "s", ".5", "General"},        {"3*4", "s", "3*4", "General"},
        {"", "", "", ""},
        // A text with an exponent, as the program writes values of 1E15 and beyond, is a number as long as a
        // double holds it.
        {"1E40", "n", "1e+40", "0E+00"},  {"1.5E-7", "n", "1.5e-07", "0.0E+00"}, {"-2.25e+20", "n", "-2.25e+20", "0.00E+00"},
        {"1e5", "n", "100000", "0E+00"},  {"1E400", "s", "1E400", "General"},   {"1E", "s", "1E", "General"},
        {"1E+", "s", "1E+", "General"},   {"E5", "s", "E5", "General"},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("n.xlsx").toStdString();
    platform::SpreadsheetTable table;
    int row = 0;
    for (const Case& c : cases)
        table.set(row++, 0, c.text, platform::CellKind::Numeric);
    platform::WriteXlsx(table, path);

    const auto sheet = xlsx_readback::Read(path);
    ASSERT_TRUE(sheet) << "python3-openpyxl reads the file";
    row = 0;
    for (const Case& c : cases) {
        // The pre-increment makes the first case A1, matching row 0 written above.
        const std::string at = std::string("A").append(std::to_string(++row));
        // An empty type marks the blank case: an empty numeric cell must not appear in the
        // read-back at all.
        if (!*c.type) {
            EXPECT_EQ(sheet->cells.count(at), 0u) << "an empty numeric cell stays blank";
            continue;
        }
        ASSERT_EQ(sheet->cells.count(at), 1u) << c.text;
        const auto& cell = sheet->cells.at(at);
        EXPECT_EQ(cell.type, c.type) << c.text;
        EXPECT_EQ(cell.value, c.value) << c.text;
        EXPECT_EQ(cell.numberFormat, c.format) << c.text;
    }
}

TEST(XlsxWriter, TitleRowsSpanTheTableAndFramesCoverTheTableOnly)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.xlsx").toStdString();
    platform::SpreadsheetTable table;
    table.set(0, 0, gbk("规格工程量汇总表"));
    table.set(1, 0, gbk("工程名称：教学楼"));
    // Each span gives a row, a first column, a last column and a style: columns 0 to 2 of row 0
    // give the merge A1:C1.
    table.spans = {{0, 0, 2, platform::SheetSpan::Style::Title}, {1, 0, 2, platform::SheetSpan::Style::Line}};
    table.borders = true;
    // Frames start at table row 2, that is sheet row 3, so the two title rows stay unframed.
    table.firstFramedRow = 2;
    table.fitColumns = true;
    table.maxColumnWidth = 20;
    table.set(2, 0, gbk("序号"));
    table.set(2, 1, gbk("计算式"));
    table.set(3, 0, "1", platform::CellKind::Numeric);
    table.set(3, 1, std::string(30, 'x'));
    // "y" at (4,2) makes the table 5 rows by 3 columns, so frames must cover A3:C5, empty cells
    // included.
    table.set(4, 2, "y");
    platform::WriteXlsx(table, path);

    const auto sheet = xlsx_readback::Read(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->merged, (std::vector<std::string>{"A1:C1", "A2:C2"}));
    EXPECT_EQ(sheet->cells.at("A1").value, "规格工程量汇总表");
    EXPECT_TRUE(sheet->cells.at("A1").bold);
    EXPECT_FALSE(sheet->cells.at("A1").framed);
    EXPECT_EQ(sheet->cells.at("A2").value, "工程名称：教学楼");
    EXPECT_FALSE(sheet->cells.at("A2").bold);
    EXPECT_EQ(sheet->maxRow, 5) << "nothing after the last row";
    for (const char* at : {"A3", "B3", "C3", "A4", "B4", "C4", "A5", "B5", "C5"})
        EXPECT_TRUE(sheet->cells.count(at) && sheet->cells.at(at).framed) << at;
    // Widths: the widest text of the column and two characters of room (the file adds the cell's margin of
    // under one character); a title does not widen its column.
    EXPECT_NEAR(sheet->widths.at("A"), 6, 1);
    // The 30-character text in B4 exceeds maxColumnWidth 20, so the width stops at 20 and that
    // cell wraps, while the short header in B3 does not.
    EXPECT_NEAR(sheet->widths.at("B"), 20, 1) << "capped";
    EXPECT_NEAR(sheet->widths.at("C"), 4, 1) << "at least a few characters";
    EXPECT_TRUE(sheet->cells.at("B4").wrap) << "a text wider than the cap wraps";
    EXPECT_FALSE(sheet->cells.at("B3").wrap);
}
