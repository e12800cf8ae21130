/*
 * Builds the totals-part wizard's fixed-size window: a group box holding a check tree of parts, a
 * progress row, the merge and sort boxes and the two buttons. FillTree has to run before the
 * dialog is shown so that the tree holds the project's parts, and GetTotalPart does that before
 * running the dialog modally. Generating passes the tree, the two check boxes and an adapter over
 * the progress bar to totalpart::btnGetClick, then closes the dialog as accepted.
 */
#include "tools/total_frm.h"

#include "tools/logic/total_part.h"

#include "core/view/progress_bar.h"
#include "treeview/check_tree_view.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using platform::U;

namespace {

constexpr QSize kTotalSize(466, 292); // the client area

// The wizard's bar as the builder moves it.
class BarOf final : public view::ProgressBar {
public:
    // Holds a reference to the QProgressBar, so it must not outlive the bar; btnGetClick keeps it
    // on its own stack only while building.
    explicit BarOf(QProgressBar& bar) : bar_(bar) {}
    void setVisible(bool visible) override { bar_.setVisible(visible); }
    void setMaximum(int maximum) override { bar_.setMaximum(maximum); }
    void setPosition(int position) override { bar_.setValue(position); }

private:
    QProgressBar& bar_;
};

} // namespace

TfrmTotal::TfrmTotal(QWidget* owner, ports::Prompts& prompts, TAppList& project)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompts_(prompts), project_(project)
{
    setObjectName("frmTotal");
    setWindowTitle(U("工程量汇总分部生成向导"));
    setFixedSize(kTotalSize);

    gbParts = new QGroupBox(U("分部选择"), this);
    tvGc = new TCheckTreeView(gbParts);
    tvGc->setObjectName("tvGc");
    // TCheckTreeView's constructor makes the tree read-only; this call undoes that for the wizard.
    tvGc->SetReadOnly(false);
    auto* parts = new QVBoxLayout(gbParts);
    parts->addWidget(tvGc);

    pbGet = new QProgressBar(this);
    pbGet->setObjectName("pbGet");
    pbGet->setValue(0);
    Cbhb = new QCheckBox(U("合并相同项"), this);
    Cbhb->setObjectName("Cbhb");
    // Merging starts on, matching the default of TotalOptions::Merge; sorting starts off.
    Cbhb->setChecked(true);
    chkSort = new QCheckBox(U("排序"), this);
    chkSort->setObjectName("chkSort");
    btnGet = new QPushButton(U("生成(&G)"), this);
    btnGet->setObjectName("btnGet");
    btnClose = new QPushButton(U("关闭(&C)"), this);
    btnClose->setObjectName("btnClose");
    connect(btnGet, &QPushButton::clicked, this, &TfrmTotal::btnGetClick);
    // Closing rejects the dialog, so GetTotalPart returns false.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* progress = new QHBoxLayout;
    progress->addWidget(new QLabel(U("生成进度："), this));
    progress->addWidget(pbGet, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Cbhb);
    bottom->addWidget(chkSort);
    bottom->addStretch(1);
    bottom->addWidget(btnGet);
    bottom->addWidget(btnClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gbParts, 1);
    all->addLayout(progress);
    all->addLayout(bottom);
}

TfrmTotal::~TfrmTotal() = default;

void TfrmTotal::FillTree() { totalpart::FillTree(*tvGc, project_); }

void TfrmTotal::btnGetClick()
{
    BarOf bar(*pbGet);
    // The braces fill TotalOptions in field order: Merge from Cbhb, then Sort from chkSort.
    totalpart::btnGetClick(project_, *tvGc, prompts_, {Cbhb->isChecked(), chkSort->isChecked()}, &bar);
    // The dialog closes as accepted whatever totalpart::btnGetClick returned, so GetTotalPart
    // reports that "生成(&G)" was pressed, not that a part was added.
    accept();
}

bool GetTotalPart(QWidget* owner, ports::Prompts& prompts, TAppList& project)
{
    TfrmTotal wizard(owner, prompts, project);
    // Filling before exec means the tree already lists the parts when the window opens.
    wizard.FillTree();
    return wizard.exec() == QDialog::Accepted;
}
