#pragma once
// The fifteen report templates of the print dialog on the report engine: the two covers, the calculation
// sheets on their papers (with and without the location column), the blank sheet, the totals and the item
// lists. Every text is in "宋体"; the title view memTitle and the name-column header tGG are set per run.

#include "platform/report/report_template.h"
#include "printing/reports/report_ids.h"

namespace printing {

report::ReportTemplate MakeReportTemplate(printrows::ReportId id);

} // namespace printing
