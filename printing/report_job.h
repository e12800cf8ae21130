#pragma once
// A report of the print dialog on the report engine: its template with the title and name header set, its
// rows as a dataset and its variables; and the runner that previews or prints one report after the other.

#include "core/ports/prompts.h"
#include "platform/report/paginator.h"
#include "printing/reports/print_run.h"

#include <functional>

class QPrinter;
class QWidget;

namespace printing {

// The rows of a job as the engine reads them.
class RowsDataset : public report::ReportDataset {
public:
    explicit RowsDataset(const printrows::ReportJob& job) : job_(job) {}
    void first() override { cursor_ = 0; }
    void next() override { ++cursor_; }
    bool eof() const override;
    bool hasField(std::string_view name) const override;
    std::string field(std::string_view name) const override;

private:
    const printrows::ReportJob& job_;
    std::size_t cursor_ = 0;
};

report::ReportTemplate JobTemplate(const printrows::ReportJob& job);
report::VariableSource JobVariables(const printrows::ReportJob& job);
// The job laid out into pages.
report::PreparedReport PrepareJob(const printrows::ReportJob& job);

// Previews each report modally, or prints each through a print dialog of its own; a print to a file, also
// from a preview, proposes the report's own file name.
class QtReportRunner : public printrows::ReportRunner {
public:
    enum class Mode { Preview, Print };
    QtReportRunner(Mode mode, ports::Prompts& prompts, QWidget* parent);
    void runReport(const printrows::ReportJob& job) override;

    // Asks for the printer of one report; the Qt print dialog unless replaced. False cancels that report.
    std::function<bool(QPrinter&)> choosePrinter;

private:
    Mode mode_;
    ports::Prompts& prompts_;
    QWidget* parent_;
};

} // namespace printing
