/*
 * Builds the ledger dialog's fixed-size window: a command bar of nine icon items on the left and a
 * three-column grid on the right. Clicking an item runs the handler at the same index in kItems,
 * and each handler calls the controller; most then refill the grid from Rows(). The grid and the
 * controller share the current row: the user's moves reach the controller through syncRow as the
 * grid row + 1, and FillGrid sets the grid back from currentRow(), with filling_ keeping its own
 * changes from being sent back. Double-click and Enter open the selected project; Esc cancels.
 */
#include "workspace/ledger/gc_tz_frm.h"

#include "ground/project_files.h"
#include "platform/qt_text.h"
#include "workspace/projectdlg/new_gc_frm.h"
#include "workspace/restore/project_file_recover_frm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QTableWidget>

using platform::fromGbk;

namespace ledger {

namespace {

// One bar entry: its caption in UTF-8, a standard style icon, and the member function it runs.
struct OutlookItem {
    const char* text;
    QStyle::StandardPixmap icon;
    void (TGcTzFrm::*handler)();
};

// In their order on the bar.
const OutlookItem kItems[] = {
    {"打开工程", QStyle::SP_DialogOpenButton, &TGcTzFrm::fcOutlookBar1OutlookList1Items0Click},
    {"新建工程", QStyle::SP_FileIcon, &TGcTzFrm::fcOutlookBar1OutlookList1Items1Click},
    {"删除工程", QStyle::SP_TrashIcon, &TGcTzFrm::fcOutlookBar1OutlookList1Items2Click},
    {"导入工程", QStyle::SP_ArrowDown, &TGcTzFrm::fcOutlookBar1OutlookList1Items4Click},
    {"导入备份", QStyle::SP_BrowserReload, &TGcTzFrm::fcOutlookBar1OutlookList1Items7Click},
    {"工程导出", QStyle::SP_ArrowUp, &TGcTzFrm::fcOutlookBar1OutlookList1Items3Click},
    {"更改名称", QStyle::SP_FileDialogDetailedView, &TGcTzFrm::fcOutlookBar1OutlookList1Items5Click},
    {"退出台帐", QStyle::SP_DialogCloseButton, &TGcTzFrm::fcOutlookBar1OutlookList1Items6Click},
    {"导入02工程", QStyle::SP_DriveCDIcon, &TGcTzFrm::fcOutlookBar1OutlookList1Items8Click},
};

} // namespace

TGcTzFrm::TGcTzFrm(QWidget* parent, ports::Prompts& prompts)
    : QDialog(parent), prompts_(prompts), controller_(prompts)
{
    setWindowTitle(QString::fromUtf8("工程台帐"));
    // The bar and the grid are placed by absolute geometry inside this fixed size, not by a
    // layout.
    setFixedSize(552, 373);

    fcOutlookBar1OutlookList1 = new QListWidget(this);
    fcOutlookBar1OutlookList1->setGeometry(0, 0, 85, 373);
    fcOutlookBar1OutlookList1->setViewMode(QListView::IconMode);
    fcOutlookBar1OutlookList1->setFlow(QListView::TopToBottom);
    fcOutlookBar1OutlookList1->setMovement(QListView::Static);
    fcOutlookBar1OutlookList1->setWrapping(false);
    fcOutlookBar1OutlookList1->setIconSize(QSize(24, 24));
    fcOutlookBar1OutlookList1->setGridSize(QSize(80, 40));
    fcOutlookBar1OutlookList1->setSpacing(0);
    fcOutlookBar1OutlookList1->setStyleSheet(
        "QListWidget { background: #008080; color: white; border: none; }"
        "QListWidget::item:hover { background: #20A0A0; }");
    fcOutlookBar1OutlookList1->setToolTip(QString::fromUtf8("台帐"));
    // Items are added in kItems order, so a clicked item's row is its index in kItems; runItem
    // relies on that.
    for (const OutlookItem& item : kItems) {
        auto* entry = new QListWidgetItem(QApplication::style()->standardIcon(item.icon), QString::fromUtf8(item.text),
                                          fcOutlookBar1OutlookList1);
        entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    connect(fcOutlookBar1OutlookList1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { runItem(fcOutlookBar1OutlookList1->row(item)); });

    sgFileList = new QTableWidget(this);
    sgFileList->setGeometry(89, 4, 459, 365);
    sgFileList->setColumnCount(3);
    // Column 0 is a narrow column with no label; name and creation time fill columns 1 and 2, and
    // the last stretches to the grid's width.
    sgFileList->setHorizontalHeaderLabels(
        {QString(), QString::fromUtf8("                工程名称"), QString::fromUtf8("      建立时间")});
    sgFileList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sgFileList->horizontalHeader()->setFixedHeight(22);
    sgFileList->horizontalHeader()->resizeSection(0, 15);
    sgFileList->horizontalHeader()->resizeSection(1, 244);
    sgFileList->horizontalHeader()->resizeSection(2, 131);
    sgFileList->horizontalHeader()->setStretchLastSection(true);
    sgFileList->verticalHeader()->hide();
    sgFileList->verticalHeader()->setDefaultSectionSize(20);
    sgFileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only and selects one whole row at a time.
    sgFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every move of the current cell, including those FillGrid causes, comes through syncRow.
    connect(sgFileList, &QTableWidget::currentCellChanged, this, [this] { syncRow(); });
    connect(sgFileList, &QTableWidget::cellDoubleClicked, this,
            [this] { fcOutlookBar1OutlookList1Items0Click(); });
    setTabOrder(fcOutlookBar1OutlookList1, sgFileList);
}

TGcTzFrm::~TGcTzFrm() = default;

// The grid is filled on every show, so it shows GcList as it is when the dialog appears.
void TGcTzFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FillGrid();
    sgFileList->setFocus();
}

void TGcTzFrm::syncRow()
{
    // Ignored while FillGrid runs, because the changes it makes to the grid can move the current
    // cell and would overwrite the controller's row before FillGrid restores it. A current row of
    // -1 (no cell) is ignored too.
    if (!filling_ && sgFileList->currentRow() >= 0)
        controller_.setCurrentRow(sgFileList->currentRow() + 1);
}

void TGcTzFrm::FillGrid()
{
    filling_ = true;
    const std::vector<LedgerRow> rows = controller_.Rows();
    sgFileList->clearContents();
    sgFileList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        sgFileList->setItem(r, 0, new QTableWidgetItem());
        sgFileList->setItem(r, 1, new QTableWidgetItem(fromGbk(rows[static_cast<std::size_t>(r)].name)));
        sgFileList->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(rows[static_cast<std::size_t>(r)].created)));
    }
    // Grid row currentRow() - 1, column 1. Rows() always gives at least one row, so an empty
    // ledger still has a cell to select.
    sgFileList->setCurrentCell(controller_.currentRow() - 1, 1);
    filling_ = false;
}

void TGcTzFrm::runItem(int index)
{
    // Out-of-range indexes, such as the -1 that row() gives for an item not in the list, are
    // ignored.
    if (index < 0 || index >= static_cast<int>(std::size(kItems)))
        return;
    // The handler is taken out first: GCC 12's bounds check of a member-pointer call made straight on an
    // array element of a class with virtual functions reads an index that was never set, and the sanitized
    // build stops on an index that is in range.
    const auto handler = kItems[index].handler;
    (this->*handler)();
}

void TGcTzFrm::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return open the selected project, like a double-click, instead of going to
    // QDialog's default handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        fcOutlookBar1OutlookList1Items0Click();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes with Cancel
}

void TGcTzFrm::fcOutlookBar1OutlookList1Items0Click()
{
    // On success the dialog closes as accepted; otherwise the grid is refilled because
    // CheckSelectedFile may have dropped the entry.
    if (controller_.Open())
        accept();
    else
        FillGrid();
}

void TGcTzFrm::fcOutlookBar1OutlookList1Items1Click()
{
    controller_.New([this] {
        // The new-project dialog runs modally with this dialog as its parent.
        projectdlg::TNewGcFrm dialog(this, prompts_);
        return dialog.exec() == QDialog::Accepted;
    });
    FillGrid();
}

void TGcTzFrm::fcOutlookBar1OutlookList1Items2Click()
{
    controller_.Delete();
    FillGrid();
}

// Export leaves the ledger unchanged, so the grid is not refilled.
void TGcTzFrm::fcOutlookBar1OutlookList1Items3Click() { controller_.Export(); }

void TGcTzFrm::fcOutlookBar1OutlookList1Items4Click()
{
    controller_.ImportProjectFile();
    FillGrid();
}

void TGcTzFrm::fcOutlookBar1OutlookList1Items5Click()
{
    controller_.Rename();
    FillGrid();
}

// Closing the ledger rejects the dialog, as Esc does.
void TGcTzFrm::fcOutlookBar1OutlookList1Items6Click() { reject(); }

void TGcTzFrm::fcOutlookBar1OutlookList1Items7Click()
{
    controller_.ImportBackup([this](const std::string& selected, std::vector<std::string>& restored) {
        // Restores files of the project folder with the ".qx" and ".~qx" extensions, starting from
        // the selected entry; the restored paths come back in restored.
        return restore::ExecuteProjectFileRecover(this, prompts_, projectfiles::ProjectFolder(), ".qx", ".~qx",
                                                  &restored, false, selected);
    });
    FillGrid();
}

void TGcTzFrm::fcOutlookBar1OutlookList1Items8Click()
{
    // The plug-in is loaded from LegacyPluginPath for this one import; this dialog is passed to it
    // as the owner window, as a void pointer.
    LibraryPlugin plugin(LegacyPluginPath());
    controller_.ImportLegacy(plugin, static_cast<QWidget*>(this));
    FillGrid();
}

} // namespace ledger
