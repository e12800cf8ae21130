#pragma once
// Spreadsheet export of a prepared report: one sheet row per printed row, the column-header row first,
// every cell a framed text.

#include "platform/report/report_pages.h"
#include "platform/xlsx_writer.h"

#include <string>

namespace report {

platform::SpreadsheetTable exportTable(const PreparedReport& report);

// Writes the table to path (UTF-8); throws std::runtime_error with a code page 936 message on failure.
void exportXlsx(const PreparedReport& report, const std::string& path);

} // namespace report
