#include "platform/report/report_export.h"

namespace report {

platform::SpreadsheetTable exportTable(const PreparedReport& report)
{
    platform::SpreadsheetTable table;
    table.borders = true;
    for (std::size_t r = 0; r < report.exportRows.size(); ++r) {
        const auto& row = report.exportRows[r];
        for (std::size_t c = 0; c < row.size(); ++c)
            table.set(static_cast<int>(r), static_cast<int>(c), row[c], true);
    }
    return table;
}

void exportXlsx(const PreparedReport& report, const std::string& path)
{
    platform::WriteXlsx(exportTable(report), path);
}

} // namespace report
