#pragma once
// The program's own templates for the report engine's tests and bench: the calculation sheet on A4 landscape
// and on B5 landscape, the widest row of all, and the calculation-sheet cover. Also a dataset of
// calculation-sheet rows.

#include "core/text/cp936.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_template.h"
#include "printing/report_templates.h"

#include <string>
#include <vector>

namespace report_samples {

using namespace report;

// The calculation sheets and their cover as the print dialog makes them.
inline ReportTemplate jssA4Landscape() { return printing::MakeReportTemplate(printrows::ReportId::JssA4hx); }
inline ReportTemplate jssB5Landscape() { return printing::MakeReportTemplate(printrows::ReportId::JssB5Hx); }
inline ReportTemplate jssByGrid() { return printing::MakeReportTemplate(printrows::ReportId::JssByGrid); }

// The calculation-sheet cover with its title set, as a print run sets it.
inline ReportTemplate jssCover()
{
    ReportTemplate cover = printing::MakeReportTemplate(printrows::ReportId::JssCover);
    cover.setViewText("memTitle", cp936::gbk("工程量计算书"));
    return cover;
}

inline std::vector<std::string> jssFieldNames()
{
    return {"XH", "BH", "GG", "SM", "JSS", "DW", "SL", "TotalPage", "BW"};
}

// Rows as the calculation sheets print them: every second row a continuation line without serial, name
// and quantity.
inline TableDataset jssRows(int count)
{
    using cp936::gbk;
    TableDataset data(jssFieldNames());
    int serial = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            data.addRow({std::to_string(++serial), "1-23", gbk("砖基础"), gbk("外墙基础"),
                         gbk("12.5*40+(6.6-0.6)*1.0=506.00"), "m3", "506.00", "", "01023"});
        else
            data.addRow({"", "", "", gbk("内墙"), gbk("(4.2-0.24)*2*8"), "", "", "", ""});
    }
    return data;
}

} // namespace report_samples
