#pragma once
// Lays a template out into pages of boxes. A page holds the page-header band, the column-header row and as
// many data bands as fit below them; the dataset is read from its first record to its end once. A cover
// template gives one page holding its title band.

#include "platform/report/report_dataset.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_template.h"
#include "platform/report/report_variables.h"

namespace report {

// The paper and margins chosen in the page setup. When its printable width (or, on a cover, height) is
// smaller than the template's, the page is shrunk uniformly to fit and more rows fit a page in proportion.
struct PageSetup {
    Paper paper;
    double marginMm = kDefaultMarginMm;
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
