#pragma once
// The fifteen reports of the print dialog: which data each reads and its title, and which calculation
// sheet a paper choice prints on.

#include "printing/reports/jss_rows.h"
#include "printing/reports/report_fields.h"

#include <string>

namespace printrows {

enum class ReportId {
    JssCover,  // rptJSSFM
    HzbCover,  // rptHZBFM
    JssA4hx,   // RptJssA4hx
    JssA4Zx,   // RptJssA4Zx
    JssB5Hx,   // RptJssB5Hx
    JssA4hxBW, // RptJssA4hxBW
    JssA4ZxBW, // RptJssA4ZxBW
    JssByGrid, // rptJSS
    NewJss,    // rptNewJss, chosen by no option
    JssB5Zx,   // RptJssB5Zx, chosen by no option
    Ksg,       // rptKSG, the blank sheet
    Hzb,       // rptHZB
    NewHzb,    // rptNewHZB, totals with the location
    Qd,        // rptQD, item list in quota-direct mode
    NewQd,     // rptNewQD, item list in item-list mode
};
inline constexpr int kReportCount = 15;

const char* ReportName(ReportId id);
// Code page 936.
std::string ReportTitle(ReportId id);
DatasetKind ReportData(ReportId id);
bool IsCover(ReportId id);

// The calculation sheet of a paper choice; B5 landscape and by grid have no location column.
ReportId JssReportFor(PaperChoice paper, bool withLocation);

} // namespace printrows
