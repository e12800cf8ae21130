/*
 * Shows a modal list of names and reports which one the user picked. Choose builds the dialog on
 * the stack, fills it through SetNames, then blocks in exec. OK or a double-click accepts and
 * returns the current row; Cancel or closing the window returns nothing.
 */
#include "workspace/sheet/window/reference_frm.h"

#include "platform/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TRefeFrm::TRefeFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("RefeFrm");
    setWindowTitle(QString::fromUtf8("引用选择"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromUtf8("可引用分部的子目："), this));
    RefNlb = new QListWidget(this);
    RefNlb->setObjectName("RefNlb");
    v->addWidget(RefNlb);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts directly, so the clicked item, which the click made current, is the
    // row Choose returns.
    connect(RefNlb, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(260, 320);
}

void TRefeFrm::SetNames(const std::vector<std::string>& names)
{
    // Clearing first makes a second call replace the list rather than add to it.
    RefNlb->clear();
    for (const std::string& n : names)
        RefNlb->addItem(platform::fromGbk(n));
    if (RefNlb->count() > 0)
        RefNlb->setCurrentRow(0);
}

std::optional<int> TRefeFrm::Choose(QWidget* owner, const std::vector<std::string>& names)
{
    TRefeFrm dlg(owner);
    dlg.SetNames(names);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog still exists here, so its list can be read after exec returns.
    return dlg.RefNlb->currentRow();
}
