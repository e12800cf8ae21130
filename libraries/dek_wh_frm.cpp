/*
 * Shows the maintenance window as a view over TDekWh. The logic holds the groups, the chosen
 * group, its libraries and the selection; the form only mirrors them. Each button command goes
 * through run, which calls the logic and then applyState to redraw the combo, the list, the label
 * and the enabled buttons. applyState raises applying_ so that the change signals from its own
 * updates do not feed back into the logic. Editing a library is handed to the logic as an EditDek
 * callback that opens the full editor.
 */
#include "libraries/dek_wh_frm.h"

#include "libraries/edit_dek_frm.h"

#include "platform/qt_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using platform::U;

namespace {

constexpr QSize kDekWhSize(295, 315); // the client area

} // namespace

TfrmDekWh::TfrmDekWh(ports::Prompts& prompts, QWidget* parent) : QDialog(parent), logic_(prompts)
{
    setObjectName("frmDekWh");
    setWindowTitle(U("定额库维护"));
    setFixedSize(kDekWhSize);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(U("定额库："), this));
    cbbDek = new QComboBox(this);
    cbbDek->setObjectName("cbbDek");
    top->addWidget(cbbDek, 1);
    v->addLayout(top);
    lblNoGroup = new QLabel(this);
    lblNoGroup->setObjectName("lblNoGroup");
    lblNoGroup->setWordWrap(true);
    lblNoGroup->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(lblNoGroup);
    auto* body = new QHBoxLayout;
    lstDek = new QListWidget(this);
    lstDek->setObjectName("lstDek");
    body->addWidget(lstDek, 1);
    auto* buttons = new QVBoxLayout;
    // Local factory for the command column: it sets the object name, turns auto-default off so
    // Enter presses no button, and adds the button in call order.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(U(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnAddDek = button("btnAddDek", "新增定额库(&A)");
    btnDeleteDek = button("btnDeleteDek", "删除定额库(&D)");
    btnEditDek = button("btnEditDek", "编辑定额库(&E)");
    btnCheckInDek = button("btnCheckInDek", "导入定额库(&K)");
    btnExportDek = button("btnExportDek", "导出定额库(&O)");
    btnOpenDekFile = button("btnOpenDekFile", "打开定额库");
    buttons->addStretch();
    btnClose = button("btnClose", "关闭(&C)");
    body->addLayout(buttons);
    v->addLayout(body, 1);

    // Opens the full editor modally on the library path with no list; its result is dropped.
    logic_.EditDek = [this, &prompts](const std::string& path) { EditDek(path, nullptr, prompts, this); };
    connect(cbbDek, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (applying_)
            return;
        // A user-chosen group makes the logic reload, and the redraw shows the new library list
        // and button states.
        logic_.cbbDekChange(index);
        applyState();
    });
    connect(lstDek, &QListWidget::currentRowChanged, this, [this](int row) {
        // clear and setCurrentRow inside applyState emit this signal too; the flag stops those
        // emissions from reaching the logic.
        if (!applying_)
            logic_.lstDekClick(row);
    });
    // A double-click runs the same command as the edit button.
    connect(lstDek, &QListWidget::itemDoubleClicked, this, [this] { run(&TDekWh::btnEditDekClick); });
    const std::pair<QPushButton*, void (TDekWh::*)()> commands[] = {
        {btnAddDek, &TDekWh::btnAddDekClick},         {btnDeleteDek, &TDekWh::btnDeleteDekClick},
        {btnEditDek, &TDekWh::btnEditDekClick},       {btnCheckInDek, &TDekWh::btnCheckInDekClick},
        {btnExportDek, &TDekWh::btnExportDekClick},   {btnOpenDekFile, &TDekWh::btnOpenDekFileClick}};
    for (const auto& [b, command] : commands)
        connect(b, &QPushButton::clicked, this, [this, command = command] { run(command); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The logic loads its first state before the first redraw.
    logic_.FormCreate();
    applyState();
}

void TfrmDekWh::run(void (TDekWh::*command)())
{
    (logic_.*command)();
    applyState();
}

void TfrmDekWh::applyState()
{
    applying_ = true;
    {
        const QSignalBlocker blockGroups(cbbDek);
        // The group items are rebuilt only when their count differs from the logic's; the signal
        // blocker keeps the index change from re-entering cbbDek's handler.
        if (cbbDek->count() != static_cast<int>(logic_.Groups().size())) {
            cbbDek->clear();
            for (const std::string& g : logic_.Groups())
                cbbDek->addItem(platform::fromGbk(g));
        }
        cbbDek->setCurrentIndex(logic_.GroupIndex());
    }
    // The library list is always rebuilt from scratch, and its selection is restored from the
    // logic.
    lstDek->clear();
    for (const std::string& name : logic_.Libraries())
        lstDek->addItem(platform::fromGbk(name));
    lstDek->setCurrentRow(logic_.Selected());
    lblNoGroup->setText(platform::fromGbk(logic_.MissingGroupText()));
    // The label takes space only while the logic reports missing-group text.
    lblNoGroup->setVisible(!lblNoGroup->text().isEmpty());
    const bool group = logic_.CanChangeGroup();
    const bool selected = logic_.HasSelection();
    // Add and import need a group, delete needs a group and a selection, edit and export need only
    // a selection; open and close stay enabled.
    btnAddDek->setEnabled(group);
    btnCheckInDek->setEnabled(group);
    btnDeleteDek->setEnabled(group && selected);
    btnEditDek->setEnabled(selected);
    btnExportDek->setEnabled(selected);
    applying_ = false;
}

void DekWh(ports::Prompts& prompts, QWidget* parent)
{
    TfrmDekWh dialog(prompts, parent);
    dialog.exec();
}
