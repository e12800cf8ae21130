#include "platform/xlsx_writer.h"

#include "core/text/cp936.h"
#include "core/view/grid_model.h"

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
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < (64u << 20)) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(st.size);
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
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
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(XlsxWriter, AGridReopensWithItsTextsAndThinBordersOnEveryCell)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("导出.xlsx")).toStdString();
    view::GridModel grid(3, 3);
    grid.setCell(0, 0, gbk("序号"));
    grid.setCell(1, 0, gbk("项目名称"));
    grid.setCell(2, 0, gbk("数量"));
    grid.setCell(0, 1, "1");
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
    EXPECT_EQ(count(sheet, "<c "), 9) << "every cell of the grid is written";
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
    table.set(1, 1, gbk("编号"));
    table.set(2, 1, "1-1", true);
    table.set(2, 4, "12.50", true);
    platform::WriteXlsx(table, path);

    const std::string sheet = entry(path, "xl/worksheets/sheet1.xml");
    const std::string styles = entry(path, "xl/styles.xml");
    EXPECT_NE(styles.find("numFmtId=\"49\""), std::string::npos) << "the built-in text format \"@\"";
    EXPECT_NE(sheet.find("<c r=\"B2\" t=\"s\">"), std::string::npos) << "a plain cell has no style";
    EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"B3\" s=\"1\" t=\"s\">")));
    EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"E3\" s=\"1\" t=\"s\">")));
    EXPECT_EQ(styles.find("style=\"thin\""), std::string::npos) << "no frames unless asked";
}

TEST(XlsxWriter, AFailedWriteLeavesTheExistingFileAlone)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("old.xlsx")).toStdString();
    {
        std::ofstream(path) << "old contents";
    }
    platform::SpreadsheetTable table;
    table.set(0, 0, "x");
    table.sheetName = "bad/name[]"; // refused by the writer
    EXPECT_THROW(platform::WriteXlsx(table, path), std::runtime_error);
    EXPECT_EQ(readAll(path), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";

    table.sheetName = "Sheet1";
    platform::WriteXlsx(table, path);
    EXPECT_NE(entry(path, "xl/worksheets/sheet1.xml").find("<c r=\"A1\""), std::string::npos) << "replaced";
}
