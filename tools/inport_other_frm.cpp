/*
 * Builds a fixed-size dialog with the project file's label and a check tree on the left, and the
 * options and buttons on the right. It hands the tree and the prompts to a TInportOther, which
 * loads files and does the copy. After each load or open, the label is redrawn from the import's
 * panel text. Both entry functions set the import's targets first. They copy only when the dialog
 * is accepted and DoInport succeeds.
 */
#include "tools/inport_other_frm.h"

#include "core/text/cp936.h"
#include "platform/qt_text.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::U;

using cp936::gbk;

namespace {

constexpr QSize kInportOtherSize(572, 506); // the client area
constexpr int kOptionWidth = 130;

// Not auto-default, so Enter presses btnOpen, the only default button, rather than whichever
// button has the focus.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* b = new QPushButton(U(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(U(hint));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TInportOtherFrm::TInportOtherFrm(QWidget* owner, ports::Prompts& prompts)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("InportOtherFrm");
    setFixedSize(kInportOtherSize);

    pnlGcMC = new QLabel(U("工程文件："), this);
    pnlGcMC->setObjectName("pnlGcMC");
    pnlGcMC->setFrameShape(QFrame::Panel);
    pnlGcMC->setFrameShadow(QFrame::Sunken);
    tvGc = new TCheckTreeView(this);
    tvGc->setObjectName("tvGc");
    tvGc->SetReadOnly(false);
    // The import keeps a reference to the tree. As a member it is destroyed before QWidget deletes
    // the tree among its children.
    import_ = std::make_unique<inport::TInportOther>(*tvGc, prompts);

    gbOption = new QGroupBox(U("选项"), this);
    gbOption->setObjectName("gbOption");
    cbKeepEmptyPart = new QCheckBox(U("保留空分部"), gbOption);
    cbKeepEmptyPart->setObjectName("cbKeepEmptyPart");
    cbKeepEmptyPart->setToolTip(U("空分部也导入"));
    cbInportToAPart = new QCheckBox(U("导入到分部"), gbOption);
    cbInportToAPart->setObjectName("cbInportToAPart");
    cbInportToAPart->setToolTip(U("所有规格导入到一个分部"));
    auto* options = new QVBoxLayout(gbOption);
    options->addWidget(cbKeepEmptyPart);
    options->addWidget(cbInportToAPart);

    btnOpen = Button(this, "btnOpen", "打开", "打开要导入的工程文件");
    btnOpen->setDefault(true);
    btnOK = Button(this, "btnOK", "确定", "确定导入工程");
    btnCancel = Button(this, "btnCancel", "取消", "取消并退出");
    connect(btnOpen, &QPushButton::clicked, this, &TInportOtherFrm::btnOpenClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(pnlGcMC);
    left->addWidget(tvGc, 1);
    auto* right = new QVBoxLayout;
    gbOption->setFixedWidth(kOptionWidth);
    right->addWidget(gbOption);
    right->addStretch(1);
    for (QPushButton* b : {btnOpen, btnOK, btnCancel}) {
        b->setFixedWidth(kOptionWidth);
        right->addWidget(b);
    }
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
}

TInportOtherFrm::~TInportOtherFrm() = default;

void TInportOtherFrm::ShowPanel() { pnlGcMC->setText(platform::fromGbk(import_->PanelText())); }

inport::LoadOutcome TInportOtherFrm::LoadProjectFile(const std::string& fileName)
{
    const inport::LoadOutcome outcome = import_->LoadProjectFile(fileName);
    ShowPanel();
    return outcome;
}

void TInportOtherFrm::btnOpenClick()
{
    import_->btnOpenClick();
    ShowPanel();
}

bool TInportOtherFrm::DoInport()
{
    // Options are read only when copying, so changes made after opening a file still count.
    import_->KeepEmptyPart = cbKeepEmptyPart->isChecked();
    import_->InportToAPart = cbInportToAPart->isChecked();
    return import_->DoInport();
}

bool InportFromOther(QWidget* owner, ports::Prompts& prompts, TAppList& project, TPartOb* part)
{
    TInportOtherFrm dialog(owner, prompts);
    dialog.setWindowTitle(U("从其它工程导入"));
    dialog.Import().Target = &project;
    dialog.Import().TargetPart = part;
    // Short-circuit: DoInport runs only after "确定"; cancelling copies nothing and returns false.
    return dialog.exec() == QDialog::Accepted && dialog.DoInport();
}

bool MultiCopyGG(QWidget* owner, ports::Prompts& prompts, const std::string& projectFile, TPartOb* part, TGGOb* item)
{
    TInportOtherFrm dialog(owner, prompts);
    dialog.setWindowTitle(U("多子目复制"));
    // Multi-copy always copies into one part, so the options are ticked that way and hidden from
    // the user.
    dialog.cbInportToAPart->setChecked(true);
    dialog.gbOption->hide();
    dialog.Import().TargetPart = part;
    dialog.Import().CurrentItem = item;
    // The file is loaded before the dialog appears. A damaged file shows its message and the
    // dialog is never shown; other outcomes go on to the dialog.
    if (dialog.LoadProjectFile(projectFile) == inport::LoadOutcome::Damaged) {
        inport::ShowDamagedFile(prompts);
        return false;
    }
    return dialog.exec() == QDialog::Accepted && dialog.DoInport();
}
