#pragma once
// Spreadsheet export of a prepared report: the title lines as the first page prints them (spanning the table),
// then one framed row per printed row, the column-header row first; the cells of numeric columns are numbers
// with the decimals the report prints, every other cell a text; columns as wide as their texts need.

#include "platform/report/report_pages.h"
#include "platform/xlsx_writer.h"

#include <string>

namespace report {

platform::SpreadsheetTable exportTable(const PreparedReport& report);

// Writes the table to path (UTF-8); throws std::runtime_error with a code page 936 message on failure.
void exportXlsx(const PreparedReport& report, const std::string& path);

} // namespace report
