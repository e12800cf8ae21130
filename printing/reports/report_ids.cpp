/*
 * Maps each report id to its template name, its title and the row data it reads, and picks the
 * calculation sheet for a paper choice.
 */
#include "printing/reports/report_ids.h"

#include "core/text/cp936.h"

namespace printrows {

const char* ReportName(ReportId id)
{
    // Indexed by the enum's value, so the names must stay in ReportId's order.
    static const char* const names[kReportCount] = {
        "rptJSSFM", "rptHZBFM", "RptJssA4hx", "RptJssA4Zx", "RptJssB5Hx", "RptJssA4hxBW", "RptJssA4ZxBW", "rptJSS",
        "rptNewJss", "RptJssB5Zx", "rptKSG", "rptHZB", "rptNewHZB", "rptQD", "rptNewQD",
    };
    return names[static_cast<int>(id)];
}

std::string ReportTitle(ReportId id)
{
    switch (id) {
    case ReportId::HzbCover:
    case ReportId::Hzb:
    case ReportId::NewHzb:
        return cp936::gbk("工程量汇总表");
    case ReportId::Qd:
    case ReportId::NewQd:
        return cp936::gbk("工程量项目清单表");
    default:
        // Every calculation sheet, the calculation-sheet cover and the blank sheet fall here.
        return cp936::gbk("工程量计算书");
    }
}

DatasetKind ReportData(ReportId id)
{
    switch (id) {
    case ReportId::JssCover:
    case ReportId::HzbCover:
    case ReportId::Ksg:
        return DatasetKind::None;
    case ReportId::Hzb:
    case ReportId::NewHzb:
        return DatasetKind::Hzb;
    case ReportId::Qd:
    case ReportId::NewQd:
        return DatasetKind::Qd;
    // The calculation sheets, NewJss and JssB5Zx among them, read the calculation-sheet rows.
    default:
        return DatasetKind::Jss;
    }
}

bool IsCover(ReportId id) { return id == ReportId::JssCover || id == ReportId::HzbCover; }

ReportId JssReportFor(PaperChoice paper, bool withLocation)
{
    switch (paper) {
    case PaperChoice::A4Landscape:
        return withLocation ? ReportId::JssA4hxBW : ReportId::JssA4hx;
    case PaperChoice::A4Portrait:
        return withLocation ? ReportId::JssA4ZxBW : ReportId::JssA4Zx;
    // B5 landscape has one sheet, so withLocation is ignored; by grid and any other value fall
    // through to JssByGrid.
    case PaperChoice::B5Landscape:
        return ReportId::JssB5Hx;
    case PaperChoice::ByGrid:
        break;
    }
    return ReportId::JssByGrid;
}

} // namespace printrows
