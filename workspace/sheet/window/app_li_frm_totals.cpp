// The totals page's buttons, export choice and pop-up menu, and the exports' ties to the spreadsheet writer,
// the clipboard and the desktop.

#include "workspace/sheet/window/app_li_frm_totals.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/command_door_qt.h"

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

#include <stdexcept>

namespace {

// Copies the sheet's workbook into the writer's table. Borders and column fitting carry over, and
// each cell keeps its row, column and text. A cell is typed Numeric when numeric is set, even if
// asText is set too. Otherwise it is Text when asText is set, else Plain.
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

namespace sheet {

TotalsPageView::TotalsPageView(const Widgets& widgets, TSheetController& sheet, SheetFormHooks hooks)
    : w_(widgets), sheet_(sheet), hooks_(std::move(hooks))
{
    SheetExports& x = sheet_.Exports();
    // Only XlsxWriteError is turned into std::runtime_error, carrying just its cause. Any other
    // exception from the writer passes through unchanged.
    x.WriteWorkbook = [](const sheet::Workbook& book, const std::string& path) {
        try {
            platform::WriteXlsx(ToTable(book), path);
        } catch (const platform::XlsxWriteError& e) {
            throw std::runtime_error(e.cause); // the export's message names the file itself
        }
    };
    // The export's text is GBK and is converted before it reaches the Qt clipboard.
    x.SetClipboardText = [](const std::string& text) { QApplication::clipboard()->setText(platform::fromGbk(text)); };
    x.OpenDocument = [](const std::string& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    };

    CommandDoor& door = *hooks_.door;
    door::OnCommand(door, w_.btnReTotal, &QPushButton::clicked, this, [this] { sheet_.Totals().btnReTotalClick(); });
    door::OnCommand(door, w_.btnMarge, &QPushButton::clicked, this, [this] { sheet_.Totals().btnMargeClick(); });
    door::OnCommand(door, w_.btnExportTj, &QPushButton::clicked, this, [this] {
        // The export choice is the combo's row index cast to TotalsExport, so the combo's item
        // order must follow the enum's order. With no row chosen the index is -1.
        sheet_.Exports().btnExportTjClick(static_cast<TotalsExport>(w_.cbExportSelect->currentIndex()));
    });
    door::OnCommand(door, w_.PmiExport, &QAction::triggered, this, [this] { sheet_.Exports().PmiExportClick(); });

    exportMenu_ = new QMenu(hooks_.form);
    // Each pop-up entry pairs a UTF-8 caption with the SheetExports member that its action calls.
    const std::pair<const char*, void (SheetExports::*)()> entries[] = {
        {"导出到岚通本计价软件", &SheetExports::pmiExportZHBClick},
        {"导出成汇岚算价导入文件", &SheetExports::pmiExport98Click},
        {"导出04清单电子表格文件", &SheetExports::pmiExport04QDClick},
        {"导出05清单电子表格文件", &SheetExports::pmiExport05QDClick},
    };
    for (const auto& [caption, handler] : entries) {
        QAction* a = exportMenu_->addAction(QString::fromUtf8(caption));
        // The init-capture copies the member pointer into the lambda, because structured bindings
        // cannot be captured directly before C++20.
        door::OnCommand(door, a, &QAction::triggered, this, [this, handler = handler] { (sheet_.Exports().*handler)(); });
    }
    // The jump from a quantity to its item changes the page: the state is shown after it.
    view::GridEvents& ev = w_.sgTatol->grid().events();
    door::WrapCommand(door, ev.OnDblClickCell);
    w_.sgTatol->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is mapped through the viewport, because a scroll area reports this request in its
    // viewport's coordinates.
    door::OnCommand(door, w_.sgTatol, &QWidget::customContextMenuRequested, this,
                    [this](const QPoint& p) { exportMenu_->popup(w_.sgTatol->viewport()->mapToGlobal(p)); });
}

void TotalsPageView::Apply()
{
    const TotalsPage& t = sheet_.Totals();
    // The whole operation panel is enabled or disabled at once from the page's PanelEnabled flag.
    w_.pnlHZOperation->setEnabled(t.PanelEnabled);
    // MatchFixedString compares the names without regard to case. When the page's library choice
    // is not among the combo's items, findText gives -1 and the combo shows no selection.
    const int choice = w_.cmbInfoPrice->findText(platform::fromGbk(t.LibraryChoice()), Qt::MatchFixedString);
    w_.cmbInfoPrice->setCurrentIndex(choice);
}

} // namespace sheet
