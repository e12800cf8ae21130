// The totals exports: the quantity file's bytes, the clipboard rows, the 04 cell plan, and failed writes.

#include "sheet_support.h"
#include "totals_support.h"

#include "workspace/sheet/export_tables.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/io/file_io.h"
#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

using namespace totals_test;

namespace {

// Totals rows: number, name, unit, quantity as displayed.
void FillTotals(view::GridModel& grid, std::initializer_list<std::array<const char*, 4>> rows)
{
    // Row 0 is left for the header, so data starts at row 1, and the grid keeps at least 2 rows.
    // Three data rows give 4 rows; none still leaves one blank data row.
    grid.setRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    int r = 1;
    for (const auto& row : rows) {
        grid.setCell(hzcol::Code, r, gbk(row[0]));
        grid.setCell(hzcol::Name, r, gbk(row[1]));
        grid.setCell(hzcol::Unit, r, gbk(row[2]));
        grid.setCell(hzcol::Quantity, r, gbk(row[3]));
        ++r;
    }
}

class ExportTables : public TotalsFixture {};

// Each line quotes the code, name and unit and leaves the quantity bare. Then come an empty field
// and the library's third field for that code, which is empty for "9-9" because it is not in the
// library. The quote inside a"b is written as it stands.
TEST_F(ExportTables, QuantityFileLines)
{
    auto lib = Library({{"1-1", "砖墙", ""}, {"2-1", "混凝土", "碎石"}});
    FillTotals(totals, {{"1-1", "砖墙", "m3", "12.50"}, {"2-1", "混凝土", "m3", "3.00"}, {"9-9", "a\"b", "", "0.00"}});
    EXPECT_EQ(sheet::GckFileBytes(totals, lib.get()),
              gbk("\"1-1\",\"砖墙\",\"m3\",12.50,,\"\"\r\n"
                  "\"2-1\",\"混凝土\",\"m3\",3.00,,\"碎石\"\r\n"
                  "\"9-9\",\"a\"b\",\"\",0.00,,\"\"\r\n"));
    // A blank grid of 7 columns and 2 rows still gives one line, built from its blank data row.
    view::GridModel empty(7, 2, 1, 1);
    EXPECT_EQ(sheet::GckFileBytes(empty, lib.get()), "\"\",\"\",\"\",,,\"\"\r\n");
}

// The text opens with a line of four tabs. The blanks around " 1-1 " are cut, and the B001 row
// does not appear. A name holding CR LF is quoted with only LF kept. When no row is written, the
// four tabs stand alone with no line end.
TEST_F(ExportTables, ClipboardRowsForThePricingProgram)
{
    FillTotals(totals, {{" 1-1 ", "砖墙", "m3", "12.50"}, {"B001", "无编号", "m", "1.00"}});
    EXPECT_EQ(sheet::PricingClipboardText(totals), gbk("\t\t\t\t\r\n1-1\t砖墙\tm3\t12.50\t\r\n"));
    FillTotals(totals, {{"1-1", "a", "m", "1.00"}, {"1-2", "b\r\nc", "m", "2.00"}});
    EXPECT_EQ(sheet::PricingClipboardText(totals), "\t\t\t\t\r\n1-1\ta\tm\t1.00\t\r\n1-2\t\"b\nc\"\tm\t2.00\t\r\n");
    FillTotals(totals, {{"", "a", "m", "1.00"}});
    EXPECT_EQ(sheet::PricingClipboardText(totals), "\t\t\t\t") << "no row with a number";
}

// Tabs, blanks and CR LF are cut only at a cell's ends, so the blank inside 混凝土 垫层 stays.
TEST_F(ExportTables, ClipboardCellsLoseBlanksAndControlCharactersAtTheirEnds)
{
    // A tab at a cell's end would move the rest into the next column; CR LF would break the cell's line.
    FillTotals(totals, {{"\t1-23 ", "\t砖墙\r\n", " m3\t", "12.50\r\n"}, {"1-24", "混凝土 垫层", "m3", "1.00"}});
    EXPECT_EQ(sheet::PricingClipboardText(totals),
              gbk("\t\t\t\t\r\n1-23\t砖墙\tm3\t12.50\t\r\n1-24\t混凝土 垫层\tm3\t1.00\t\r\n"));
}

// The workbook's cells stop at the last row that holds text, however many empty rows the grid has.
// Only the number and quantity columns of data rows are flagged numeric.
TEST_F(ExportTables, GridWorkbooksEndWithTheDataAndMarkNumbers)
{
    FillTotals(totals, {{"1-1", "砖墙", "m3", "12.50"}});
    totals.setCell(hzcol::Number, 1, "1");
    totals.setRowCount(6); // empty rows after the data
    const sheet::Workbook book = sheet::TotalsWorkbook(totals);
    EXPECT_TRUE(book.borders);
    EXPECT_TRUE(book.fitColumns);
    int lastRow = 0;
    std::set<std::pair<int, int>> numeric;
    for (const auto& c : book.cells) {
        lastRow = std::max(lastRow, c.row);
        if (c.numeric)
            numeric.insert({c.row, c.col});
    }
    EXPECT_EQ(lastRow, 1) << "no cells after the last row with a text";
    EXPECT_EQ(numeric, (std::set<std::pair<int, int>>{{1, hzcol::Number}, {1, hzcol::Quantity}}))
        << "the header row stays text";

    // In the item grid, both rows 1 and 2 are flagged numeric in the number and quantity columns,
    // and the expression column never is.
    view::GridModel items(calccol::Count, 8, 1, 1);
    items.setCell(calccol::Number, 2, "1");
    items.setCell(calccol::Quantity, 2, "6.00");
    items.setCell(calccol::Expression, 2, "2*3");
    numeric.clear();
    lastRow = 0;
    for (const auto& c : sheet::ItemsWorkbook(items).cells) {
        lastRow = std::max(lastRow, c.row);
        if (c.numeric)
            numeric.insert({c.row, c.col});
    }
    EXPECT_EQ(lastRow, 2);
    EXPECT_EQ(numeric, (std::set<std::pair<int, int>>{{1, calccol::Number}, {1, calccol::Quantity},
                                                      {2, calccol::Number}, {2, calccol::Quantity}}))
        << "expressions stay text";
}

// The 04 plan counts rows and columns from 1, with the header in row 1 and the data in row 2. Code
// and quantity are marked as text, while name and unit are not.
TEST_F(ExportTables, Form04CellPlan)
{
    FillTotals(totals, {{"1-1", "砖墙", "m3", "12.50"}});
    const sheet::Workbook book = sheet::Form04Workbook(totals);
    std::map<std::pair<int, int>, std::pair<std::string, bool>> cells;
    for (const auto& c : book.cells)
        cells[{c.row, c.col}] = {c.text, c.asText};
    const std::map<std::pair<int, int>, std::pair<std::string, bool>> expected{
        {{1, 1}, {gbk("编号"), false}}, {{1, 2}, {gbk("名称"), false}}, {{1, 3}, {gbk("单位"), false}},
        {{1, 4}, {gbk("工程量"), false}}, {{2, 1}, {"1-1", true}},       {{2, 2}, {gbk("砖墙"), false}},
        {{2, 3}, {"m3", false}},          {{2, 4}, {"12.50", true}},
    };
    EXPECT_EQ(cells, expected);
}

// The export commands with the window's seams replaced.
class ExportCommands : public sheet_test::SheetFixture {
protected:
    // Every export here goes through these replaced seams. With failWrites, the workbook writer
    // throws and WriteFile sets its error and returns false. Otherwise the workbook writer records
    // the path and cell count and writes "new".
    void SetUp() override
    {
        SheetFixture::SetUp();
        c->SetTotalsGrid(&totals);
        totals.setCell(hzcol::Code, 1, "1-1");
        auto& x = c->Exports();
        x.WriteWorkbook = [this](const sheet::Workbook& book, const std::string& path) {
            if (failWrites)
                throw std::runtime_error("disk full");
            written.emplace_back(path, book.cells.size());
            WriteFileAtomically(path, "new");
        };
        x.SetClipboardText = [this](const std::string& text) { clipboard = text; };
        x.OpenDocument = [this](const std::string& path) { opened = path; };
        x.WriteFile = [this](const std::string& path, const std::string& bytes, std::string* error) {
            if (failWrites) {
                *error = "disk full";
                return false;
            }
            return WriteFileAtomically(path, bytes, error);
        };
    }
    // Writes "old bytes" first, so a test can see whether an export replaced the file.
    std::string Old(const char* name)
    {
        const std::string path = (folder / name).string();
        WriteFileAtomically(path, "old bytes");
        return path;
    }
    // Gives "?" when the file cannot be read, so a missing file fails the comparison instead of
    // the test.
    static std::string Read(const std::string& path) { return ReadWholeFile(path, 1 << 20).value_or("?"); }

    // SetUp puts only the code "1-1" into row 1, so each export sees one row with an empty name,
    // unit and quantity.
    view::GridModel totals{7, 2, 1, 1};
    bool failWrites = false;
    std::vector<std::pair<std::string, std::size_t>> written;
    std::string clipboard;
    std::string opened;
};

// Each file dialog takes the next answer. Form05 asks once for an .xlsx file, writes "new" over
// the old file and reports success. Form04 uses its own filter and adds no message, and two
// workbooks are recorded in all.
TEST_F(ExportCommands, WorkbooksAskForXlsxAndReport)
{
    const std::string path = Old("t.xlsx");
    prompts.fileAnswers = {path, path};
    c->Exports().btnExportTjClick(sheet::TotalsExport::Form05);
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("Excel文件|*.xlsx"));
    EXPECT_EQ(prompts.fileDialogs[0].spec.defaultExt, "xlsx");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("导出成功!"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("导出提示"));
    EXPECT_EQ(Read(path), "new");

    c->Exports().btnExportTjClick(sheet::TotalsExport::Form04);
    EXPECT_EQ(prompts.fileDialogs[1].spec.filter, gbk("电子表格文件|*.xlsx"));
    EXPECT_EQ(prompts.messages.size(), 1u) << "the 04 form reports no success";
    EXPECT_EQ(written.size(), 2u);

    // PmiExportClick writes the item grid's workbook to the chosen path and then opens that path.
    prompts.fileAnswers = {path};
    c->Exports().PmiExportClick();
    EXPECT_EQ(opened, path) << "the item grid's workbook is opened afterwards";
}

// Three exports run with every write failing, and each gives one failure message naming the
// folder. Both files keep their old bytes.
TEST_F(ExportCommands, FailedWritesLeaveTheOldFileAndSayWhere)
{
    failWrites = true;
    const std::string book = Old("t.xlsx");
    const std::string gck = Old("t.gck");
    std::filesystem::create_directories(folder / "定额库");
    // The library file is saved with a lowercase .dek, which still lets the 98 export reach its
    // file dialog.
    TSectionList().SaveToFile((folder / "定额库" / "建筑1998定额库.dek").string(), 100, false);
    prompts.fileAnswers = {book, book, gck};
    c->Exports().pmiExport05QDClick();
    c->Exports().pmiExport04QDClick();
    c->Exports().pmiExport98Click();
    EXPECT_EQ(Read(book), "old bytes");
    EXPECT_EQ(Read(gck), "old bytes");
    ASSERT_EQ(prompts.messages.size(), 3u);
    for (const auto& m : prompts.messages) {
        EXPECT_NE(m.text.find(gbk("导出失败")), std::string::npos);
        EXPECT_NE(m.text.find(folder.string().substr(1)), std::string::npos) << "the message names the path";
    }
    EXPECT_EQ(prompts.messages[2].text.find("disk full") != std::string::npos, true);
}

// With no library file, a Yes/No message is shown. With a file that does not load, the open fails,
// and neither case asks for a path.
TEST_F(ExportCommands, QuantityFileNeedsTheBuildingLibrary)
{
    c->Exports().pmiExport98Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("98定额库不存在！"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNo);

    std::filesystem::create_directories(folder / "定额库");
    WriteFileAtomically((folder / "定额库" / "建筑1998定额库.Dek").string(), "not a library");
    c->Exports().pmiExport98Click();
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, gbk("定额库打开失败！"));
    EXPECT_TRUE(prompts.fileDialogs.empty());
}

// The library saved here is empty, so the row's last field stays "". The clipboard gets the header
// tabs and then the code with its four empty fields.
TEST_F(ExportCommands, QuantityFileIsWrittenAndClipboardFilled)
{
    std::filesystem::create_directories(folder / "定额库");
    TSectionList().SaveToFile((folder / "定额库" / "建筑1998定额库.Dek").string(), 100, false);
    const std::string gck = (folder / "a.gck").string();
    prompts.fileAnswers = {gck};
    c->Exports().btnExportTjClick(sheet::TotalsExport::QuantityFile);
    EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("汇岚算价工程量导入文件|*.gck"));
    EXPECT_EQ(prompts.fileDialogs[0].spec.defaultExt, "gck");
    EXPECT_EQ(Read(gck), "\"1-1\",\"\",\"\",,,\"\"\r\n");
    EXPECT_EQ(prompts.messages.back().text, gbk("导出成功，请运行禾岚汇岚算软件软件进行工程量导入！"));

    c->Exports().btnExportTjClick(sheet::TotalsExport::PricingClipboard);
    EXPECT_EQ(clipboard, "\t\t\t\t\r\n1-1\t\t\t\t\r\n");
    EXPECT_EQ(prompts.messages.back().text, gbk("导出成功,请打开岚通本进行粘贴！"));
}

} // namespace
