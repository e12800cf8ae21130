/*
 * Builds the supplementary-quota dialog in code, fills it with the caller's quota number and name
 * and, when an item is given, with the library's chapter names and common units, then hands the
 * entered fields to FileBcDe on confirm. Text moves between the widgets and the code page 936
 * strings through fromGbk and toGbk. AddBcDe runs the dialog modally on the stack and reports only
 * whether it closed with 确定.
 */
#include "libraries/add_bc_de_frm.h"

#include "core/model/gg_ob.h"
#include "core/text/cp936.h"
#include "libraries/logic/add_bc_de.h"
#include "platform/one_line_input.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using platform::fromGbk;
using platform::toGbk;
using platform::U;

namespace {

constexpr QSize kAddBcDeSize(335, 160); // the client area

QStringList FromGbk(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& text : texts)
        out << fromGbk(text);
    return out;
}

} // namespace

TfrmAddBcDek::TfrmAddBcDek(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item,
                           ports::Prompts& prompts, QWidget* parent)
    : QDialog(parent), list_(list), item_(item), prompts_(prompts)
{
    setWindowTitle(U("补充定额输入"));
    // The dialog is not resizable; its fields are laid out inside this fixed client area.
    setFixedSize(kAddBcDeSize);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(3);
    edtDeBH = new QLineEdit(this);
    edtDeMc = new QLineEdit(this);
    cbDW = new QComboBox(this);
    cbDW->setEditable(true);
    cbSX = new QComboBox(this);
    cbSX->addItems({QString(), U("砾石"), U("碎石")});
    cbSecName = new QComboBox(this);
    cbSecName->setEditable(true);
    form->addRow(U("定额编号："), edtDeBH);
    form->addRow(U("定额名称："), edtDeMc);
    form->addRow(U("定额单位："), cbDW);
    form->addRow(U("石子类型："), cbSX);
    form->addRow(U("定额章节："), cbSecName);
    // What is typed here goes into the library: one line each.
    for (QLineEdit* edit : {edtDeBH, edtDeMc, cbDW->lineEdit(), cbSecName->lineEdit()})
        platform::KeepOneLine(*edit);
    auto* buttons = new QHBoxLayout();
    BitBtn1 = new QPushButton(U("确定"), this);
    BitBtn2 = new QPushButton(U("取消"), this);
    BitBtn1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    form->addRow(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Filled only after every widget above exists, since FormShow writes into them.
    FormShow(deBh, deMc);
}

void TfrmAddBcDek::FormShow(const std::string& deBh, const std::string& deMc)
{
    edtDeBH->setText(fromGbk(deBh));
    edtDeMc->setText(fromGbk(deMc));
    // Chapter names and units are offered only when an item is given; without one the unit box
    // starts empty.
    if (item_) {
        cbSecName->addItems(FromGbk(BcChapterNames(list_)));
        cbDW->addItems(FromGbk(CommonUnits()));
        cbDW->setEditText(fromGbk(item_->DW));
    }
    // Set after the chapter list is filled, so this text replaces the first added name that an
    // editable box takes as its current text.
    cbSecName->setEditText(U("自动补充章节"));
}

void TfrmAddBcDek::BitBtn1Click()
{
    // The stone type is passed as the selected text, so the first, empty choice goes through as an
    // empty string.
    const BcDeInput input{toGbk(edtDeBH->text()), toGbk(edtDeMc->text()), toGbk(cbDW->currentText()),
                          toGbk(cbSX->currentText()), toGbk(cbSecName->currentText())};
    FileBcDe(input, list_, item_, prompts_);
    // The dialog closes as accepted after FileBcDe returns, whatever it filed.
    accept();
}

bool AddBcDe(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item,
             ports::Prompts& prompts, QWidget* parent)
{
    // A local dialog: it and its widgets are gone when this returns, and the list keeps what
    // FileBcDe changed in it.
    TfrmAddBcDek form(deBh, deMc, list, item, prompts, parent);
    return form.exec() == QDialog::Accepted;
}
