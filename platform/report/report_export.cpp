/*
 * Builds a spreadsheet table from a prepared report's export rows and writes it. The title rows
 * come first, then the framed table, whose first row holds the column headers.
 */
#include "platform/report/report_export.h"

namespace report {

platform::SpreadsheetTable exportTable(const PreparedReport& report)
{
    platform::SpreadsheetTable table;
    table.borders = true;
    table.fitColumns = true;
    // The count starts at 1, so a report without export rows still spans one column; rows of 3 and
    // 5 cells give lastCol 4.
    std::size_t columns = 1;
    for (const auto& row : report.exportRows)
        columns = std::max(columns, row.size());
    const int lastCol = static_cast<int>(columns) - 1;

    int r = 0;
    for (const auto& line : report.exportTitleRows) {
        for (std::size_t c = 0; c < line.size(); ++c)
            table.set(r, static_cast<int>(c), line[c]);
        // A one-cell title line spans every column; row 0 gets the title style, later lines the
        // line style.
        if (line.size() == 1)
            table.spans.push_back(
                {r, 0, lastCol, r == 0 ? platform::SheetSpan::Style::Title : platform::SheetSpan::Style::Line});
        ++r;
    }
    table.firstFramedRow = r;
    for (std::size_t i = 0; i < report.exportRows.size(); ++i, ++r) {
        const auto& row = report.exportRows[i];
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Row 0 is the column-header row, so it stays text even under a numeric column.
            const bool numeric = i > 0 && c < report.exportNumeric.size() && report.exportNumeric[c];
            table.set(r, static_cast<int>(c), row[c], numeric ? platform::CellKind::Numeric : platform::CellKind::Text);
        }
    }
    return table;
}

void exportXlsx(const PreparedReport& report, const std::string& path)
{
    platform::WriteXlsx(exportTable(report), path);
}

} // namespace report
