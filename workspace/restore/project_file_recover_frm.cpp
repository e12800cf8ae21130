/*
 * Presents TProjectFileRecover in a Qt dialog: the tree shows the controller's rows, the editable
 * combo box drives its filter, and each command's RecoverOutcome becomes accept, reject or
 * nothing. The list is first filled on the first show, not in the constructor. Every refill
 * rebuilds the tree and restarts a single-shot timer that selects the project's row 100 ms later.
 * Tree rows and controller rows share indexes because showRows adds items in rows() order.
 * ExecuteProjectFileRecover builds the controller, runs the dialog modally and reports whether a
 * copy was restored.
 */
#include "workspace/restore/project_file_recover_frm.h"

#include "platform/qt_text.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using platform::fromGbk;
using platform::toGbk;

namespace restore {

void TPathBox::setPath(const QString& path)
{
    // The full path stays in the tooltip while painting may shorten it.
    path_ = path;
    setToolTip(path);
    update();
}

void TPathBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Eliding on each paint follows the current width, so after a resize the start and end of a
    // long path stay visible.
    const QString shown = fontMetrics().elidedText(path_, Qt::ElideMiddle, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

namespace {

QString PromptText() { return QString::fromUtf8("输入要筛选的名称..."); }

} // namespace

TfrmProjectFileRecover::TfrmProjectFileRecover(QWidget* parent, ports::Prompts& prompts,
                                               std::unique_ptr<TProjectFileRecover> recover)
    : QDialog(parent), prompts_(prompts), recover_(std::move(recover))
{
    setWindowTitle(QString::fromUtf8("工程文件恢复"));
    setFixedSize(716, 398);

    lblHint = new QLabel(QString::fromUtf8("选中要恢复的备份，点击\"恢复\"按钮"), this);
    QFont hintFont = lblHint->font();
    hintFont.setPixelSize(16);
    lblHint->setFont(hintFont);
    lblHint->setStyleSheet("color: #008080;");
    lblHint->setGeometry(10, 8, 420, 24);

    cbbFilter = new QComboBox(this);
    cbbFilter->setEditable(true);
    cbbFilter->setInsertPolicy(QComboBox::NoInsert); // Return restores; the filter does not join the box's list
    cbbFilter->setToolTip(QString::fromUtf8("名称筛选"));
    cbbFilter->setStyleSheet("QComboBox { background: #FAF6DE; }");
    // The prompt is set before editTextChanged is connected at the end of the constructor, so it
    // never becomes a filter.
    cbbFilter->setEditText(recover_->filterText().empty() ? PromptText() : fromGbk(recover_->filterText()));
    cbbFilter->setGeometry(496, 8, 210, 24);
    // The box takes the focus for its line edit (a click, Tab and the rest go to the box), so the box is
    // watched.
    cbbFilter->installEventFilter(this);

    lblPath = new QLabel(QString::fromUtf8("工程目录："), this);
    lblPath->setGeometry(10, 38, 80, 20);
    pbPath = new TPathBox(this);
    pbPath->setGeometry(90, 38, 616, 20);
    // The controller's UTF-8 folder is converted as a path for display.
    pbPath->setPath(platform::fromPath(recover_->folder()));

    lvPrjectList = new QTreeWidget(this);
    lvPrjectList->setGeometry(10, 62, 696, 288);
    lvPrjectList->setColumnCount(3);
    lvPrjectList->setHeaderLabels(
        {QString::fromUtf8("名称"), QString::fromUtf8("最后修改时间"), QString::fromUtf8("大小(K)")});
    // Column widths 470 + 130 + 70 = 670 of the tree's 696 pixels.
    lvPrjectList->header()->resizeSection(0, 470);
    lvPrjectList->header()->resizeSection(1, 130);
    lvPrjectList->header()->resizeSection(2, 70);
    lvPrjectList->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lvPrjectList->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvPrjectList->setRootIsDecorated(false);
    lvPrjectList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPrjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPrjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPrjectList->setUniformRowHeights(true);
    QFont listFont = lvPrjectList->font();
    listFont.setPointSize(9);
    lvPrjectList->setFont(listFont);
    lvPrjectList->setStyleSheet("QTreeWidget { background: white; } QTreeWidget::item { height: 18px; }"
                                "QTreeWidget::item:selected { background: #0000FF; color: white; }");
    // The actions added below become the list's right-click menu, offering the same commands as
    // the buttons.
    lvPrjectList->setContextMenuPolicy(Qt::ActionsContextMenu);

    actDoRecover = new QAction(QString::fromUtf8("恢复"), this);
    actDoRecover->setToolTip(QString::fromUtf8("恢复"));
    actRecoverTo = new QAction(QString::fromUtf8("另存为..."), this);
    actRecoverTo->setToolTip(QString::fromUtf8("另存(备份)为..."));
    lvPrjectList->addAction(actDoRecover);
    lvPrjectList->addAction(actRecoverTo);

    btnRecoverTo = new QPushButton(QString::fromUtf8("另存为..."), this);
    btnRecoverTo->setToolTip(actRecoverTo->toolTip());
    btnRecoverTo->setGeometry(10, 360, 90, 28);
    btnSelectFileToRecover = new QPushButton(QString::fromUtf8("备份在其它目录，我自己选择备份恢复..."), this);
    btnSelectFileToRecover->setFlat(true);
    btnSelectFileToRecover->setGeometry(110, 360, 300, 28);
    btnOK = new QPushButton(QString::fromUtf8("恢复"), this);
    btnOK->setToolTip(actDoRecover->toolTip());
    btnOK->setGeometry(520, 360, 88, 28);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QString::fromUtf8("取消"), this);
    btnCancel->setGeometry(618, 360, 88, 28);

    setTabOrder(cbbFilter, lvPrjectList);
    setTabOrder(lvPrjectList, btnRecoverTo);
    setTabOrder(btnRecoverTo, btnSelectFileToRecover);
    setTabOrder(btnSelectFileToRecover, btnOK);
    setTabOrder(btnOK, btnCancel);
    // The list has the focus when the dialog opens, so the filter box shows its prompt until it is entered.
    lvPrjectList->setFocus();

    // Single-shot, and start() restarts it, so refills within 100 ms of each other lead to only
    // one LocateProject.
    tmrLocalTo = new QTimer(this);
    tmrLocalTo->setSingleShot(true);
    tmrLocalTo->setInterval(100);

    connect(tmrLocalTo, &QTimer::timeout, this, &TfrmProjectFileRecover::LocateProject);
    connect(actDoRecover, &QAction::triggered, this, &TfrmProjectFileRecover::actDoRecoverExecute);
    connect(actRecoverTo, &QAction::triggered, this, &TfrmProjectFileRecover::actRecoverToExecute);
    connect(btnOK, &QPushButton::clicked, this, &TfrmProjectFileRecover::actDoRecoverExecute);
    connect(btnRecoverTo, &QPushButton::clicked, this, &TfrmProjectFileRecover::actRecoverToExecute);
    connect(btnSelectFileToRecover, &QPushButton::clicked, this,
            &TfrmProjectFileRecover::btnSelectFileToRecoverClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Double-click runs the same command as the OK button; the lambda drops the item and column
    // arguments.
    connect(lvPrjectList, &QTreeWidget::itemDoubleClicked, this, [this] { actDoRecoverExecute(); });
    connect(lvPrjectList, &QTreeWidget::itemSelectionChanged, this, &TfrmProjectFileRecover::markSelection);
    // Every later text change, typed or set, goes to the controller and refills the list.
    connect(cbbFilter, &QComboBox::editTextChanged, this, &TfrmProjectFileRecover::cbbFilterChange);
}

TfrmProjectFileRecover::~TfrmProjectFileRecover() = default;

void TfrmProjectFileRecover::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    // The flag makes the first fill happen on the first show only, not each time the dialog is
    // shown again.
    firstShow_ = false;
    pbPath->update();
    FillList();
}

bool TfrmProjectFileRecover::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the box while nothing is filtered clears its prompt, before the click that entered it places
    // the caret.
    if (watched == cbbFilter && event->type() == QEvent::FocusIn && recover_->filterText().empty()) {
        // Signals are blocked so clearing the prompt does not reach cbbFilterChange; the filter is
        // already empty, so no refill is needed.
        const QSignalBlocker block(cbbFilter);
        cbbFilter->setEditText(QString());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmProjectFileRecover::cbbFilterChange(const QString& text)
{
    // An empty text clears the filter and shows every copy.
    recover_->SetFilter(toGbk(text));
    showRows();
}

void TfrmProjectFileRecover::FillList()
{
    recover_->FillList();
    showRows();
}

void TfrmProjectFileRecover::showRows()
{
    // Updates are paused while the items are rebuilt, so the tree repaints once.
    lvPrjectList->setUpdatesEnabled(false);
    lvPrjectList->clear();
    for (const RecoverRow& row : recover_->rows()) {
        auto* item = new QTreeWidgetItem(lvPrjectList);
        item->setText(0, fromGbk(row.caption));
        item->setText(1, QString::fromStdString(row.time));
        item->setText(2, QString::fromStdString(row.size));
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvPrjectList->setUpdatesEnabled(true);
    // clear() dropped the selection, so it is made again after the delay.
    tmrLocalTo->start();
}

void TfrmProjectFileRecover::LocateProject()
{
    tmrLocalTo->stop();
    lvPrjectList->clearSelection();
    // With no rows the selection stays empty and the focus is left where it is.
    const int row = recover_->LocateProject();
    if (row < 0)
        return;
    // This index is valid in the tree because showRows added one item per controller row in the
    // same order.
    QTreeWidgetItem* item = lvPrjectList->topLevelItem(row);
    lvPrjectList->scrollToItem(item);
    lvPrjectList->setCurrentItem(item);
    item->setSelected(true);
    // While the user types a filter the keys stay in the box.
    if (!cbbFilter->hasFocus())
        lvPrjectList->setFocus();
}

void TfrmProjectFileRecover::markSelection()
{
    // The selected row's three columns turn bold; every row is walked so a row that lost the
    // selection gets its normal font back.
    QFont normal = lvPrjectList->font();
    QFont bold = normal;
    bold.setBold(true);
    for (int i = 0; i < lvPrjectList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvPrjectList->topLevelItem(i);
        for (int c = 0; c < 3; ++c)
            item->setFont(c, item->isSelected() ? bold : normal);
    }
}

int TfrmProjectFileRecover::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = lvPrjectList->selectedItems();
    // Single selection mode makes the first selected item the only one; its top-level index is the
    // controller row.
    return selected.isEmpty() ? -1 : lvPrjectList->indexOfTopLevelItem(selected.front());
}

void TfrmProjectFileRecover::finish(RecoverOutcome outcome)
{
    // StayOpen does nothing, so the dialog stays open.
    if (outcome == RecoverOutcome::CloseOK)
        accept();
    else if (outcome == RecoverOutcome::CloseCancel)
        reject();
}

void TfrmProjectFileRecover::actDoRecoverExecute() { finish(recover_->DoRecover(selectedRow())); }

// Save-as never closes the dialog, whatever its result.
void TfrmProjectFileRecover::actRecoverToExecute() { recover_->RecoverTo(selectedRow()); }

void TfrmProjectFileRecover::btnSelectFileToRecoverClick()
{
    // The dialog stays where it is behind the file dialog: hiding a dialog inside its own exec() would end
    // that exec().
    const std::optional<std::string> chosen = recover_->ChooseOtherFile();
    if (!chosen)
        return;
    // Unlike the list command, Cancel at the question closes this dialog through reject.
    finish(recover_->RecoverFromFile(*chosen));
}

bool ExecuteProjectFileRecover(QWidget* parent, ports::Prompts& prompts, const std::string& folder,
                               const std::string& ext, const std::string& bakExt, std::vector<std::string>* restored,
                               bool useFilter, const std::string& projectName)
{
    // From here the dialog owns the controller.
    auto recover = std::make_unique<TProjectFileRecover>(prompts, folder, ext, bakExt, restored, useFilter, projectName);
    TfrmProjectFileRecover dialog(parent, prompts, std::move(recover));
    const bool ok = dialog.exec() == QDialog::Accepted;
    // CloseOK also follows a failed write or a same-file restore, so the flag decides whether
    // anything was restored.
    return ok && dialog.controller().restoredFlag();
}

} // namespace restore
