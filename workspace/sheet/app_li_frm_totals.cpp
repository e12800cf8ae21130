// The totals page's buttons, export choice and pop-up menu, and the exports' ties to the spreadsheet writer,
// the clipboard and the desktop.

#include "workspace/sheet/app_li_frm.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/view/grid_model.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "platform/xlsx_writer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace {

// A cell is Numeric when numeric is set, else Text when asText is set, else Plain, so numeric wins
// when both flags are set.
platform::SpreadsheetTable ToTable(const sheet::Workbook& book)
{
    platform::SpreadsheetTable table;
    table.borders = book.borders;
    table.fitColumns = book.fitColumns;
    for (const sheet::WorkbookCell& cell : book.cells)
        table.set(cell.row, cell.col, cell.text,
                  cell.numeric  ? platform::CellKind::Numeric
                  : cell.asText ? platform::CellKind::Text
                                : platform::CellKind::Plain);
    return table;
}

} // namespace

void TAppLiFrm::WireTotals()
{
    sheet::SheetExports& x = controller_->Exports();
    // The controller's exports reach files, the clipboard and the desktop only through these
    // callbacks, installed here ahead of the connections that trigger exports.
    x.WriteWorkbook = [](const sheet::Workbook& book, const std::string& path) {
        platform::WriteXlsx(ToTable(book), path);
    };
    // The controller's text is code page 936 and is converted before it reaches the clipboard.
    x.SetClipboardText = [](const std::string& text) { QApplication::clipboard()->setText(platform::fromGbk(text)); };
    x.OpenDocument = [](const std::string& path) {
        // The path is read as UTF-8 by fromStdString, unlike the clipboard text.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    };

    // run wraps a step on the controller into a slot that shows the state afterwards, so each
    // button repaints after its command.
    auto run = [this](auto step) {
        return [this, step] {
            step(*controller_);
            ApplyState();
        };
    };
    connect(btnReTotal, &QPushButton::clicked, this, run([](sheet::TSheetController& c) { c.Totals().btnReTotalClick(); }));
    connect(btnMarge, &QPushButton::clicked, this, run([](sheet::TSheetController& c) { c.Totals().btnMargeClick(); }));
    connect(btnExportTj, &QPushButton::clicked, this, [this] {
        // The combo's index is cast straight to TotalsExport, so the combo's entries must stay in
        // the enum's order.
        controller_->Exports().btnExportTjClick(static_cast<sheet::TotalsExport>(cbExportSelect->currentIndex()));
        ApplyState();
    });
    connect(PmiExport, &QAction::triggered, this, run([](sheet::TSheetController& c) { c.Exports().PmiExportClick(); }));

    pmExport = new QMenu(this);
    // Each caption is bound to its SheetExports handler through a member-function pointer and
    // called on the controller's current Exports().
    const std::pair<const char*, void (sheet::SheetExports::*)()> entries[] = {
        {"导出到岚通本计价软件", &sheet::SheetExports::pmiExportZHBClick},
        {"导出成汇岚算价导入文件", &sheet::SheetExports::pmiExport98Click},
        {"导出04清单电子表格文件", &sheet::SheetExports::pmiExport04QDClick},
        {"导出05清单电子表格文件", &sheet::SheetExports::pmiExport05QDClick},
    };
    for (const auto& [caption, handler] : entries) {
        QAction* a = pmExport->addAction(QString::fromUtf8(caption));
        // The init-capture copies the member pointer out of the structured binding, so each action
        // keeps its own handler.
        connect(a, &QAction::triggered, this, [this, handler = handler] {
            (controller_->Exports().*handler)();
            ApplyState();
        });
    }
    // The jump from a quantity to its item changes the page: the state is shown after it.
    view::GridEvents& ev = totalsGrid_->events();
    // The previous handler is captured and chained: the grid's jump still runs first, an empty one
    // is skipped, and the state is shown afterwards.
    ev.OnDblClickCell = [this, jump = ev.OnDblClickCell](int col, int row) {
        if (jump)
            jump(col, row);
        ApplyState();
    };
    sgTatol->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgTatol, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmExport->popup(sgTatol->viewport()->mapToGlobal(p)); });
}

void TAppLiFrm::ApplyTotalsState()
{
    const sheet::TotalsPage& t = controller_->Totals();
    pnlHZOperation->setEnabled(t.PanelEnabled);
    // findText gives -1 for a library not in the combo, and setCurrentIndex(-1) then leaves no
    // entry selected. The blocker keeps this program change from reaching the combo's change
    // handlers.
    const int choice = cmbInfoPrice->findText(platform::fromGbk(t.LibraryChoice), Qt::MatchFixedString);
    const QSignalBlocker block(cmbInfoPrice);
    cmbInfoPrice->setCurrentIndex(choice);
}
