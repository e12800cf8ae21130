/*
 * Builds the preview dialog around a QPrintPreviewWidget that paints the prepared report through
 * paintPages, with a toolbar wiring zoom, navigation, find, print, page setup and export. The
 * report is laid out once in the constructor and again on each accepted page setup, which also
 * clears the found box. showPages then applies the paper to the screen printer, repaints and
 * brings the page controls up to date. Errors from printing or export are shown as message boxes
 * and the window stays open.
 */
#include "platform/report/report_preview.h"

#include "platform/qt_text.h"
#include "platform/report/page_painter.h"
#include "platform/report/report_export.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace report {

namespace {

// Each zoom item carries its step as data, which setZoomPercent divides by kPercent: 150 gives a
// factor of 1.5.
constexpr int kZoomSteps[] = {50, 75, 100, 150, 200};
constexpr double kPercent = 100.0;
const char* const kExportFilter = "Excel 文件|*.xlsx";

// Width and height are taken as the shorter and longer side, so a landscape page still yields a
// portrait width and height, with the orientation kept apart as Paper expects.
Paper paperOf(const QPageLayout& layout)
{
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    Paper paper{std::min(size.width(), size.height()), std::max(size.width(), size.height()), Orientation::Portrait};
    if (layout.orientation() == QPageLayout::Landscape)
        paper.orientation = Orientation::Landscape;
    return paper;
}

// The minimum margins are zeroed before the report's margins are set, since QPageLayout checks
// margins against its minimum.
QPageLayout layoutOf(const Paper& paper, const MarginsMm& m)
{
    const QPageSize size(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter);
    const auto orientation =
        paper.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(m.left, m.top, m.right, m.bottom));
    return layout;
}

} // namespace

ReportPreview::ReportPreview(ReportTemplate tpl, ReportDataset* dataset, VariableSource variables,
                             ports::Prompts& prompts, QWidget* parent)
    : QDialog(parent), template_(std::move(tpl)), dataset_(dataset), variables_(std::move(variables)),
      prompts_(prompts), printer_(QPrinter::ScreenResolution)
{
    openExported = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The report's title names the window; a template without a title view gives its name.
    setWindowTitle(platform::fromGbk(template_.viewText("memTitle").value_or(template_.spec().name)));
    setModal(true);
    resize(1000, 720);
    // Laid out before the preview widget exists, because its paintRequested handler paints
    // report_.
    report_ = paginate(template_, dataset_, variables_);
    // Full-page mode puts the painter's origin at the paper's corner rather than inside the
    // printer's margins.
    printer_.setFullPage(true);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    // The widget asks for the pages on each updatePreview; found_ is passed so the found box is
    // marked, which is why findNext repaints after setting it.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        paintPages(painter, *printer, report_, found_);
    });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::syncPageControls);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Called after the layout exists, since buildToolBar adds the bar through layout(), so the bar
    // sits above the preview.
    buildToolBar();
    layout->addWidget(preview_, 1);
    showPages();
}

void ReportPreview::buildToolBar()
{
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    bar->addAction(QStringLiteral("适合宽度"), this, &ReportPreview::fitWidth);
    bar->addAction(QStringLiteral("整页"), this, &ReportPreview::fitPage);
    zoom_ = new QComboBox(bar);
    zoom_->setObjectName("zoom");
    for (int step : kZoomSteps)
        zoom_->addItem(QStringLiteral("%1%").arg(step), step);
    zoom_->setPlaceholderText(QStringLiteral("缩放"));
    // No step is selected at first, so the placeholder shows; activated fires even when the same
    // step is picked again.
    zoom_->setCurrentIndex(-1);
    connect(zoom_, &QComboBox::activated, this, [this](int i) { setZoomPercent(zoom_->itemData(i).toInt()); });
    bar->addWidget(zoom_);
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), this, [this] { goToPage(1); });
    bar->addAction(QStringLiteral("上页"), this, [this] { goToPage(currentPage() - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName("page");
    // Only user edits move pages here; syncPageControls blocks the box's signals while setting its
    // value, so its updates do not loop back.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            goToPage(page);
    });
    bar->addWidget(pageBox_);
    pageCount_ = new QLabel(bar);
    bar->addWidget(pageCount_);
    bar->addAction(QStringLiteral("下页"), this, [this] { goToPage(currentPage() + 1); });
    bar->addAction(QStringLiteral("末页"), this, [this] { goToPage(report_.pageCount()); });
    bar->addSeparator();
    findText_ = new QLineEdit(bar);
    findText_->setObjectName("find");
    findText_->setPlaceholderText(QStringLiteral("查找"));
    findText_->setMaximumWidth(160);
    connect(findText_, &QLineEdit::returnPressed, this, [this] { findNext(findText_->text()); });
    bar->addWidget(findText_);
    bar->addAction(QStringLiteral("查找"), this, [this] { findNext(findText_->text()); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("打印"), this, &ReportPreview::printDialog);
    bar->addAction(QStringLiteral("页面设置"), this, &ReportPreview::pageSetupDialog);
    // The export action exists only when the template allows it; exportSpreadsheet checks the flag
    // again because it is public.
    if (report_.exportAllowed)
        bar->addAction(QStringLiteral("导出 Excel"), this, &ReportPreview::exportSpreadsheet);
    bar->addSeparator();
    bar->addAction(QStringLiteral("关闭"), this, &QDialog::accept);
    status_ = new QLabel(bar);
    status_->setObjectName("status");
    bar->addWidget(status_);
}

void ReportPreview::showPages()
{
    applyPaper(printer_, report_.paper);
    preview_->updatePreview();
    syncPageControls();
}

void ReportPreview::syncPageControls()
{
    const QSignalBlocker block(pageBox_);
    // A report without pages still gets the range 1 to 1.
    pageBox_->setRange(1, std::max(1, report_.pageCount()));
    pageBox_->setValue(currentPage());
    pageCount_->setText(QStringLiteral(" / %1 ").arg(report_.pageCount()));
}

int ReportPreview::currentPage() const { return preview_->currentPage(); }

void ReportPreview::goToPage(int page)
{
    // Clamped to 1..pageCount, or 1 when there are no pages: Next on the last of 4 pages asks for
    // 5 and stays on 4.
    preview_->setCurrentPage(std::clamp(page, 1, std::max(1, report_.pageCount())));
    syncPageControls();
}

void ReportPreview::findNext(const QString& text)
{
    if (text.isEmpty())
        return;
    // Each search starts after the last found box, so repeated Enter steps through the hits; when
    // nothing is found, the previous box stays marked.
    const auto hit = report_.find(platform::toGbk(text), found_);
    if (!hit) {
        status_->setText(QStringLiteral("没有找到"));
        return;
    }
    status_->clear();
    found_ = hit;
    // Repaints so the new box is marked before its page is shown; hit->page counts from 0, the
    // widget from 1.
    preview_->updatePreview();
    goToPage(hit->page + 1);
}

void ReportPreview::fitWidth() { preview_->fitToWidth(); }

void ReportPreview::fitPage() { preview_->fitInView(); }

void ReportPreview::setZoomPercent(int percent)
{
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(percent / kPercent);
}

// A new layout makes old box references meaningless, so found_ is cleared and the next find starts
// from the first page.
void ReportPreview::applyPageSetup(const PageSetup& setup)
{
    report_ = paginate(template_, dataset_, variables_, setup);
    found_.reset();
    showPages();
}

QPageLayout ReportPreview::pageLayout() const { return layoutOf(report_.paper, report_.margins); }

void ReportPreview::applyPageLayout(const QPageLayout& layout)
{
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    applyPageSetup({paperOf(layout), {m.left(), m.top(), m.right(), m.bottom()}});
}

void ReportPreview::pageSetupDialog()
{
    // The dialog starts from the page as the report lies on it, margins included.
    printer_.setPageLayout(pageLayout());
    QPageSetupDialog dialog(&printer_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The chosen layout is read before full-page mode is set back; a cancelled dialog still
    // repaints on the report's own paper, undoing what the dialog left on the printer.
    const QPageLayout chosen = printer_.pageLayout();
    printer_.setFullPage(true);
    if (accepted)
        applyPageLayout(chosen);
    else
        showPages();
}

void ReportPreview::printDialog()
{
    // A separate high-resolution printer keeps the dialog's choices off the screen printer the
    // preview draws on.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(documentName);
    applyPaper(printer, report_.paper);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printReport(report_, printer);
    } catch (const std::exception& e) {
        prompts_.messageBox(e.what(), platform::toGbk(QStringLiteral("打印")), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
    }
}

void ReportPreview::exportSpreadsheet()
{
    if (!report_.exportAllowed)
        return;
    ports::FileDialogSpec spec;
    // The filter is written in UTF-8 and handed to the prompts as code page 936.
    spec.filter = platform::toGbk(QString::fromUtf8(kExportFilter));
    spec.defaultExt = "xlsx";
    const auto path = prompts_.saveFile(spec);
    if (!path)
        return;
    try {
        // Only a file written without error is opened; a caller can empty openExported to skip
        // opening it.
        exportXlsx(report_, *path);
    } catch (const std::exception& e) {
        prompts_.messageBox(e.what(), platform::toGbk(QStringLiteral("导出")), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        return;
    }
    if (openExported)
        openExported(platform::fromPath(*path));
}

void previewReport(const ReportTemplate& tpl, ReportDataset* dataset, const VariableSource& variables,
                   ports::Prompts& prompts, QWidget* parent, const QString& documentName)
{
    // The template is copied into the window, so later changes to tpl do not reach this preview.
    ReportPreview preview(tpl, dataset, variables, prompts, parent);
    preview.documentName = documentName;
    preview.exec();
}

} // namespace report
