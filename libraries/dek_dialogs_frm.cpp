/*
 * Implements three small modal dialogs and the adapter through which the library editor's
 * controller opens them. Each adapter method creates its dialog on the stack and fills it from the
 * caller's GBK strings. It runs exec, and only when the dialog is accepted does it write the
 * edited texts back, converted to GBK. On cancel the caller's values stay unchanged. The chapter
 * dialog checks its fields in accept, so a bad entry keeps it open. The adapter's constructor
 * supplies the owner widget and the prompts.
 */
#include "libraries/dek_dialogs_frm.h"

#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "platform/one_line_input.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::fromGbk;
using platform::toGbk;
using platform::U;

namespace {

// Button box with custom captions. Because accept is virtual, the accepted signal reaches
// TfrmSetSection's own check.
QDialogButtonBox* OkCancel(QDialog* dialog, const char* ok, const char* cancel)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(U(ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(U(cancel), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

TfrmSetSection::TfrmSetSection(ports::Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setWindowTitle(U("章节设定"));
    auto* form = new QFormLayout(this);
    // "新章节" is only the default for direct use; SetSection overwrites both fields before showing
    // the dialog.
    edtSectionName = new QLineEdit(U("新章节"), this);
    edtSectionIndex = new QLineEdit(this);
    form->addRow(U("章节名称："), edtSectionName);
    form->addRow(U("章节索引："), edtSectionIndex);
    for (QLineEdit* edit : {edtSectionName, edtSectionIndex})
        platform::KeepOneLine(*edit);
    form->addRow(OkCancel(this, "确定(&O)", "取消(&C)"));
}

void TfrmSetSection::accept()
{
    // The check returns which field is at fault. The message is shown, focus moves to that field,
    // and returning without QDialog::accept keeps the dialog open.
    if (auto problem = CheckSectionInput(toGbk(edtSectionName->text()), toGbk(edtSectionIndex->text()))) {
        prompts_.messageBox(problem->message, cp936::gbk("错误"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
        (problem->field == SectionInputField::Name ? edtSectionName : edtSectionIndex)->setFocus();
        return;
    }
    QDialog::accept();
}

TfrmSearchDe::TfrmSearchDe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(U("定额查找"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(U("查询设定"), this);
    auto* form = new QFormLayout(group);
    cbField = new QComboBox(group);
    cbField->addItems({U("定额编号"), U("定额名称")});
    // Searching by name is preselected; index 0 means quota number, as mapped when the request is
    // built.
    cbField->setCurrentIndex(1);
    edtText = new QLineEdit(group);
    chkWholeLibrary = new QCheckBox(U("在整个定额库中查找"), group);
    chkExact = new QCheckBox(U("精确查找"), group);
    form->addRow(U("查找字段："), cbField);
    form->addRow(U("查找条件："), edtText);
    form->addRow(chkWholeLibrary);
    form->addRow(chkExact);
    layout->addWidget(group);
    auto* start = new QPushButton(U("开始查找"), this);
    // As the default button, "开始查找" is pressed by Enter in the text box. There is no cancel
    // button, so closing the window is the only way to reject.
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(start, 0, Qt::AlignRight);
}

TfrmSetDHNode::TfrmSetDHNode(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(U("节点设置"));
    auto* form = new QFormLayout(this);
    edtMC = new QLineEdit(this);
    edtKSBH = new QLineEdit(this);
    edtJSBH = new QLineEdit(this);
    form->addRow(U("名称："), edtMC);
    form->addRow(U("开始编号："), edtKSBH);
    form->addRow(U("结束编号："), edtJSBH);
    for (QLineEdit* edit : {edtMC, edtKSBH, edtJSBH})
        platform::KeepOneLine(*edit);
    form->addRow(OkCancel(this, "确定", "取消"));
}

bool QtDekEditorDialogs::SetSection(std::string& name, std::string& index)
{
    TfrmSetSection dialog(prompts_, owner_);
    dialog.edtSectionName->setText(fromGbk(name));
    dialog.edtSectionIndex->setText(fromGbk(index));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = toGbk(dialog.edtSectionName->text());
    index = toGbk(dialog.edtSectionIndex->text());
    return true;
}

std::optional<DeSearchRequest> QtDekEditorDialogs::SearchDe(bool wholeLibrary)
{
    TfrmSearchDe dialog(owner_);
    dialog.chkWholeLibrary->setChecked(wholeLibrary);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A combo index of 0 maps to Number and any other index to Name; the checkboxes are read as
    // they stand when the dialog is accepted.
    return DeSearchRequest{toGbk(dialog.edtText->text()),
                           dialog.cbField->currentIndex() == 0 ? DeSearchField::Number : DeSearchField::Name,
                           dialog.chkExact->isChecked(), dialog.chkWholeLibrary->isChecked()};
}

bool QtDekEditorDialogs::ShowSetDHNode(TDHNodeParams& params)
{
    TfrmSetDHNode dialog(owner_);
    dialog.edtMC->setText(fromGbk(params.Mc));
    dialog.edtKSBH->setText(fromGbk(params.BeginDeBh));
    dialog.edtJSBH->setText(fromGbk(params.EndDebh));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // All three fields are written back together, and only after acceptance, so a cancelled dialog
    // leaves params exactly as they were.
    params = {toGbk(dialog.edtMC->text()), toGbk(dialog.edtKSBH->text()), toGbk(dialog.edtJSBH->text())};
    return true;
}
