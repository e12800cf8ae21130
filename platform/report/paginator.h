#pragma once
// Lays a template out into pages of boxes. A page holds the page-header band, the column-header row and as
// many data bands as fit below them; the dataset is read from its first record to its end once. A cover
// template gives one page holding its title band.

#include "platform/report/report_dataset.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_template.h"
#include "platform/report/report_variables.h"

namespace report {

// The paper, orientation and margins chosen in the page setup. The report is laid out again on that page,
// never scaled: the columns and header views share the new printable width in the template's proportions,
// texts keep their heights (a text too wide for its narrower cell is drawn smaller to fit it), and as many
// rows go on a page as its printable height holds. A cover's views take the new printable height too.
struct PageSetup {
    Paper paper;
    MarginsMm margins;
};

PageSetup templatePageSetup(const ReportTemplate& tpl);

// dataset may be null for a template without dataset.
PreparedReport paginate(const ReportTemplate& tpl, ReportDataset* dataset, const VariableSource& variables,
                        const PageSetup& setup);

inline PreparedReport paginate(const ReportTemplate& tpl, ReportDataset* dataset, const VariableSource& variables)
{
    return paginate(tpl, dataset, variables, templatePageSetup(tpl));
}

} // namespace report
