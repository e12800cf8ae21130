/*
 * Shows a small fixed property dialog for a name and a start and end quota number, and writes the
 * edited texts back into the caller's params only when it closes with 确定. ShowBcDeOption fills the
 * three fields from params, runs the dialog modally and converts the fields back to code page 936
 * on the way out.
 */
#include "libraries/bc_de_option_frm.h"

#include "platform/one_line_input.h"
#include "platform/qt_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using platform::fromGbk;
using platform::toGbk;

TFrmBcDeOption::TFrmBcDeOption(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("属性设置"));
    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize); // a small fixed dialog, as large as its fields need
    EdtMc = new QLineEdit(this);
    EdtBeginBh = new QLineEdit(this);
    EdtEndBH = new QLineEdit(this);
    form->addRow(QString::fromUtf8("名称：  "), EdtMc);
    form->addRow(QString::fromUtf8("起始定额编号：  "), EdtBeginBh);
    form->addRow(QString::fromUtf8("结束定额编号：  "), EdtEndBH);
    // Each field holds one line of text.
    for (QLineEdit* edit : {EdtMc, EdtBeginBh, EdtEndBH})
        platform::KeepOneLine(*edit);
    auto* buttons = new QHBoxLayout();
    btnOk = new QPushButton(QString::fromUtf8("确定"), this);
    btnCancel = new QPushButton(QString::fromUtf8("取消"), this);
    btnOk->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ShowBcDeOption(TDHNodeParams& params, QWidget* parent)
{
    TFrmBcDeOption form(parent);
    form.EdtMc->setText(fromGbk(params.Mc));
    form.EdtBeginBh->setText(fromGbk(params.BeginDeBh));
    form.EdtEndBH->setText(fromGbk(params.EndDebh));
    // On Cancel or a closed window params stays exactly as it was passed in.
    if (form.exec() != QDialog::Accepted)
        return false;
    // All three texts are converted back to code page 936 and replace params in one assignment.
    params = {toGbk(form.EdtMc->text()), toGbk(form.EdtBeginBh->text()), toGbk(form.EdtEndBH->text())};
    return true;
}
