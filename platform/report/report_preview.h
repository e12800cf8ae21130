#pragma once
// The preview window of a report: the pages on a QPrintPreviewWidget, with zoom (fit width, whole page,
// percent), page navigation, find (the found box is marked and its page shown), print, page setup (which
// lays the pages out again for the new paper), export to a spreadsheet file where the template allows it
// (the file is then opened by the desktop, silently when nothing opens it) and close. Shown modally.

#include "core/ports/prompts.h"
#include "platform/report/paginator.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QSpinBox;

namespace report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // The dataset and variables must outlive the window: a page setup reads them again.
    ReportPreview(ReportTemplate tpl, ReportDataset* dataset, VariableSource variables, ports::Prompts& prompts,
                  QWidget* parent = nullptr);

    const PreparedReport& report() const { return report_; }
    QPrintPreviewWidget* pages() const { return preview_; }
    int currentPage() const; // from 1
    std::optional<BoxRef> found() const { return found_; }

    // Opens an exported file; the desktop's handler unless replaced.
    std::function<void(const QString& path)> openExported;
    // The document's name, which the print dialog proposes as the file of a print to a file.
    QString documentName;

    void goToPage(int page); // from 1, kept within the report
    void findNext(const QString& text);
    void fitWidth();
    void fitPage();
    void setZoomPercent(int percent);
    // Lays the report out again for a paper and margins.
    void applyPageSetup(const PageSetup& setup);
    // The page as the report lies on it (paper, orientation, margins), as the page setup shows it; and the
    // report laid out again on the page the page setup gives back.
    QPageLayout pageLayout() const;
    void applyPageLayout(const QPageLayout& layout);
    void exportSpreadsheet();

private:
    void buildToolBar();
    void showPages();
    void syncPageControls();
    void pageSetupDialog();
    void printDialog();

    ReportTemplate template_;
    ReportDataset* dataset_;
    VariableSource variables_;
    ports::Prompts& prompts_;
    PreparedReport report_;
    std::optional<BoxRef> found_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QLabel* status_ = nullptr;
};

// Shows the preview of a report and returns when the window closes.
void previewReport(const ReportTemplate& tpl, ReportDataset* dataset, const VariableSource& variables,
                   ports::Prompts& prompts, QWidget* parent = nullptr, const QString& documentName = {});

} // namespace report
