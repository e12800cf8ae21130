// The totals report written as a spreadsheet and read back with openpyxl: the title lines as printed, then
// the table, its numbers and quantities as numbers in the report's format.

#include "platform/report/report_export.h"
#include "printing/report_job.h"
#include "printing/reports/hzb_rows.h"

#include "tests/printing/reports/print_project_support.h"
#include "tests/support/xlsx_readback.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printrows;
using cp936::gbk;

// Builds a one-part project with a single item and a matching totals row, turns it into totals
// rows with BuildHzbRows and prepares the job. It then writes the job with exportXlsx into a
// temporary directory and reads the file back cell by cell.
TEST(ReportXlsxTotals, TitleLinesThenNumbersAsNumbersInTheReportsFormat)
{
    TAppList list;
    // The item fields are name, location, expression, note, result and unit, so the quantity
    // 313.65 comes with unit m3 and no location.
    auto* part = print_samples::addPart(list, "基础", {{"1-23|挖土方", "", "313.65", "", 313.65, "m3"}});
    part->HZList = std::make_unique<THZList>();
    auto* h = new THZOb;
    h->DELB = gbk("土建");
    h->DEBH = "1-23";
    h->DEMC = gbk("挖土方");
    h->SL = 313.65;
    h->DW = "m3";
    part->HZList->AddOb(h);

    ReportJob job;
    job.report = ReportId::Hzb;
    job.title = gbk("工程量汇总表");
    job.data = ReportData(job.report);
    job.fields.quotaDirect = true;
    job.variables = {{"GCMC", gbk("教学楼")}};
    // PartChoice{} takes every part, and the format %0.2f gives two decimals, which matches the
    // number format 0.00 expected on the quantity cell below.
    PrintRows rows = BuildHzbRows(&list, PartChoice{}, true, "%0.2f");
    job.rows = &rows;
    const report::PreparedReport prepared = printing::PrepareJob(job);
    QTemporaryDir dir;
    const std::string path = dir.filePath("hzb.xlsx").toStdString();
    report::exportXlsx(prepared, path);

    const auto sheet = xlsx_readback::Read(path);
    // Ends the test here if the readback gives nothing, since every later check reads the sheet.
    ASSERT_TRUE(sheet) << "python3-openpyxl reads the file";
    // Two title lines, the header row, the data rows; frames from the header row down.
    EXPECT_EQ(sheet->maxRow, 2 + static_cast<int>(prepared.exportRows.size()));
    EXPECT_EQ(sheet->cells.at("A1").value, "工程量汇总表");
    EXPECT_TRUE(sheet->cells.at("A1").bold);
    EXPECT_FALSE(sheet->cells.at("A1").framed);
    EXPECT_EQ(sheet->cells.at("A2").value, "工程名称：教学楼");
    // Each title line is one merged cell spanning the six table columns A to F.
    EXPECT_EQ(sheet->merged, (std::vector<std::string>{"A1:F1", "A2:F2"}));
    for (const auto& [at, cell] : sheet->cells)
        EXPECT_EQ(cell.value.find("页"), std::string::npos) << at << ": no page text in a single table";
    EXPECT_EQ(sheet->cells.at("A3").value, "序号");
    EXPECT_TRUE(sheet->cells.at("A3").framed);

    int found = 0;
    // Data start at row 4, after the two title lines and the header row at row 3; the loop looks
    // in column D for the item's name.
    for (int r = 4; r <= sheet->maxRow; ++r) {
        const auto name = sheet->cells.find("D" + std::to_string(r));
        if (name == sheet->cells.end() || name->second.value.find("挖土方") == std::string::npos)
            continue;
        ++found;
        const auto& number = sheet->cells.at("A" + std::to_string(r));
        const auto& quantity = sheet->cells.at("E" + std::to_string(r));
        // The serial in column A must be the number 1 with the integer format 0, not the text 1.
        EXPECT_EQ(number.type + " " + number.value + " " + number.numberFormat, "n 1 0");
        EXPECT_EQ(quantity.type + " " + quantity.value + " " + quantity.numberFormat, "n 313.65 0.00");
        EXPECT_TRUE(quantity.framed);
        EXPECT_EQ(sheet->cells.at("F" + std::to_string(r)).type, "s") << "the unit stays a text";
    }
    // The item appears on exactly one row.
    EXPECT_EQ(found, 1);
}
