/*
 * Connects a printrows::ReportJob to the report engine: RowsDataset walks the job's rows,
 * JobTemplate and JobVariables adapt its template texts and named values, and PrepareJob or
 * runReport paginate them. A job whose data kind is None gets no dataset.
 */
#include "printing/report_job.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_preview.h"
#include "printing/report_templates.h"

#include <QPrintDialog>
#include <QPrinter>

namespace printing {

using printrows::ReportJob;

// True with no row list or with the cursor past the last row; field then returns an empty text
// instead of indexing.
bool RowsDataset::eof() const { return !job_.rows || cursor_ >= job_.rows->size(); }

bool RowsDataset::hasField(std::string_view name) const { return printrows::HasDatasetField(job_.data, name); }

std::string RowsDataset::field(std::string_view name) const
{
    if (eof())
        return {};
    return printrows::FieldValue(job_.data, (*job_.rows)[cursor_], name, job_.fields);
}

report::ReportTemplate JobTemplate(const ReportJob& job)
{
    report::ReportTemplate tpl = MakeReportTemplate(job.report);
    tpl.setViewText("memTitle", job.title);
    // An empty name header keeps the template's own tGG text.
    if (!job.nameHeader.empty())
        tpl.setViewText("tGG", job.nameHeader);
    return tpl;
}

report::VariableSource JobVariables(const ReportJob& job)
{
    // The variables are copied into the lambda, so it can outlive the job; the first name sameName
    // matches wins, and no match gives nullopt.
    return [variables = job.variables](std::string_view name) -> std::optional<std::string> {
        for (const auto& [n, value] : variables)
            if (report::sameName(name, n))
                return value;
        return std::nullopt;
    };
}

report::PreparedReport PrepareJob(const ReportJob& job)
{
    RowsDataset data(job);
    // data is a local, so paginate must be done with it within this call.
    return report::paginate(JobTemplate(job), job.data == printrows::DatasetKind::None ? nullptr : &data,
                            JobVariables(job));
}

QtReportRunner::QtReportRunner(Mode mode, ports::Prompts& prompts, QWidget* parent)
    : mode_(mode), prompts_(prompts), parent_(parent)
{
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent_);
        return dialog.exec() == QDialog::Accepted;
    };
}

void QtReportRunner::runReport(const ReportJob& job)
{
    RowsDataset data(job);
    report::ReportDataset* dataset = job.data == printrows::DatasetKind::None ? nullptr : &data;
    const report::ReportTemplate tpl = JobTemplate(job);
    const report::VariableSource variables = JobVariables(job);
    // The print dialog proposes the document's name, without its extension, as the file of a print to a file.
    const QString documentName = QString::fromStdString(job.fileName);
    if (mode_ == Mode::Preview) {
        report::previewReport(tpl, dataset, variables, prompts_, parent_, documentName);
        return;
    }
    // The template's paper is applied before the print dialog so the dialog starts from it;
    // refusing the dialog prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    report::applyPaper(printer, tpl.spec().paper);
    if (!choosePrinter(printer))
        return;
    report::printReport(report::paginate(tpl, dataset, variables), printer);
}

} // namespace printing
