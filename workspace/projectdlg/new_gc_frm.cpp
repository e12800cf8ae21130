/*
 * Shows the new-project or properties dialog over TNewGcController and turns its widgets into
 * NewGcFields and back. The constructor lays out every widget at fixed positions and starts in new
 * mode. SetEditMode swaps the controller before the dialog is shown. The first showEvent fills the
 * widgets from InitialFields. Text crosses between QString and code page 936 only at the widget
 * boundary. The parts grid is rebuilt from a vector after each add or delete. OK hands Fields()
 * and the close callback to Confirm and accepts only on CloseOK.
 */
#include "workspace/projectdlg/new_gc_frm.h"

#include "core/globals/global_var.h"
#include "core/model/app_list.h"
#include "core/text/cp936.h"
#include "ground/date_time.h"
#include "platform/one_line_input.h"
#include "platform/qt_text.h"
#include "workspace/projectdlg/password_frm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>

using platform::fromGbk;
using platform::toGbk;

namespace projectdlg {

namespace {

// The current cell of each row sits in the name column.
constexpr int kNameColumn = 1; // of the parts grid, after the number

// The screen's logical DPI rounded to the nearest whole number, 120.4 to 120; 96 when the widget
// has no screen.
int PixelsPerInch(const QWidget& w) { return w.screen() ? static_cast<int>(w.screen()->logicalDotsPerInch() + 0.5) : 96; }

QDateTime ToQDateTime(double value)
{
    const datetime::Parts p = datetime::Split(value);
    // Turns the stored date value into its calendar parts for the date editor.
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

double FromQDateTime(const QDateTime& value)
{
    // The inverse of ToQDateTime, to whole seconds; milliseconds of the editor are dropped.
    return datetime::Join({value.date().year(), value.date().month(), value.date().day(), value.time().hour(),
                           value.time().minute(), value.time().second()});
}

} // namespace

TNewGcFrm::TNewGcFrm(QWidget* parent, ports::Prompts& prompts)
    : QDialog(parent), prompts_(prompts),
      controller_(std::make_unique<TNewGcController>(prompts, false, PixelsPerInch(*this)))
{
    setWindowTitle(QString::fromUtf8("新建工程"));
    // Fixed size, since every widget below is placed at absolute pixel positions.
    setFixedSize(569, 304);

    struct Row {
        const char* label;
        QWidget* field;
    };
    GcMcLedt = new QLineEdit(this);
    // Name and the two unit fields take up to 250 characters; the two person fields below take 30.
    GcMcLedt->setMaxLength(250);
    Bzdwledt = new QLineEdit(this);
    Bzdwledt->setMaxLength(250);
    JsDwledt = new QLineEdit(this);
    JsDwledt->setMaxLength(250);
    Bzrledt = new QLineEdit(this);
    Bzrledt->setMaxLength(30);
    hdrledt = new QLineEdit(this);
    hdrledt->setMaxLength(30);
    cbLB = new QComboBox(this);
    // Editable, so a kind outside EstimateKinds can be typed.
    cbLB->setEditable(true);
    for (const std::string& kind : EstimateKinds())
        cbLB->addItem(fromGbk(kind));
    // What the project stores holds one line of the code page, whatever is typed or pasted.
    for (QLineEdit* edit : {GcMcLedt, Bzdwledt, JsDwledt, Bzrledt, hdrledt, cbLB->lineEdit()})
        platform::KeepOneLine(*edit);
    cbbDek = new QComboBox(this);
    DyrqDtp = new QDateEdit(this);
    DyrqDtp->setDisplayFormat("yyyy-MM-dd");
    DyrqDtp->setCalendarPopup(true);
    // Label and field pairs, laid out top to bottom in this order.
    const Row rows[] = {{"工程名称：", GcMcLedt}, {"编制单位：", Bzdwledt}, {"建设单位：", JsDwledt},
                        {"编制人：", Bzrledt},    {"核对人：", hdrledt},    {"编制类别：", cbLB},
                        {"定额库：", cbbDek},     {"打印日期：", DyrqDtp}};
    // Rows step 31 pixels from 12, so the eighth row (打印日期) sits at 229.
    int y = 12;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(8, y, 78, 24);
        // The buddy ties each label to the field beside it.
        label->setBuddy(row.field);
        row.field->setGeometry(90, y, 220, 24);
        y += 31;
    }

    grpParts = new QGroupBox(QString::fromUtf8("默认分部"), this);
    grpParts->setGeometry(324, 6, 237, 250);
    FbAsg = new QTableWidget(grpParts);
    FbAsg->setGeometry(8, 22, 221, 186);
    FbAsg->setColumnCount(2);
    FbAsg->setHorizontalHeaderLabels({QString::fromUtf8("序号"), QString::fromUtf8("分部名称")});
    FbAsg->verticalHeader()->hide();
    // The number column is fixed at 44 pixels; the name column takes the rest.
    FbAsg->horizontalHeader()->resizeSection(0, 44);
    FbAsg->horizontalHeader()->setStretchLastSection(true);
    FbAsg->setSelectionBehavior(QAbstractItemView::SelectRows);
    FbAsg->setSelectionMode(QAbstractItemView::SingleSelection);
    FbAsg->setTabKeyNavigation(false); // Tab goes on to 增加分部 and 删除分部; the arrows move in the grid
    AddFbSpd = new QPushButton(QString::fromUtf8("增加分部"), grpParts);
    AddFbSpd->setGeometry(18, 214, 90, 28);
    DelFbSpd = new QPushButton(QString::fromUtf8("删除分部"), grpParts);
    DelFbSpd->setGeometry(128, 214, 90, 28);

    btnSetPassword = new QPushButton(QString::fromUtf8("设置密码"), this);
    btnSetPassword->setGeometry(90, 266, 90, 28);
    bbtnOk = new QPushButton(QString::fromUtf8("确定"), this);
    bbtnOk->setGeometry(362, 266, 90, 28);
    // The default button takes Enter, so Enter means OK.
    bbtnOk->setDefault(true);
    bbtnCancel = new QPushButton(QString::fromUtf8("取消"), this);
    bbtnCancel->setGeometry(464, 266, 90, 28);

    QWidget* order[] = {GcMcLedt, Bzdwledt, JsDwledt, Bzrledt, hdrledt, cbLB, cbbDek, DyrqDtp,
                        FbAsg, AddFbSpd, DelFbSpd, btnSetPassword, bbtnOk, bbtnCancel};
    // Links each widget to the next, giving Tab the order of the list above.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Keeps OK enabled only while the name holds more than blanks.
    connect(GcMcLedt, &QLineEdit::textChanged, this, &TNewGcFrm::GcMcLedtChange);
    connect(AddFbSpd, &QPushButton::clicked, this, &TNewGcFrm::AddFbSpdClick);
    connect(DelFbSpd, &QPushButton::clicked, this, &TNewGcFrm::DelFbSpdClick);
    connect(btnSetPassword, &QPushButton::clicked, this, &TNewGcFrm::btnSetPasswordClick);
    connect(bbtnOk, &QPushButton::clicked, this, &TNewGcFrm::bbtnOkClick);
    // Cancel closes the dialog without asking the controller anything.
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TNewGcFrm::~TNewGcFrm() = default;

void TNewGcFrm::SetEditMode()
{
    // Must run before the first show, since FormShow reads the mode once; a password kept by the
    // new-mode controller is dropped with it.
    controller_ = std::make_unique<TNewGcController>(prompts_, true, PixelsPerInch(*this));
    setWindowTitle(QString::fromUtf8("工程属性设置"));
}

void TNewGcFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fills the fields on the first show only, so showing the dialog again keeps what was typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TNewGcFrm::FormShow()
{
    // The library groups are read from disk each time the fields are filled.
    const std::vector<std::string> groups = TNewGcController::LibraryGroups();
    cbbDek->clear();
    for (const std::string& g : groups)
        cbbDek->addItem(fromGbk(g));
    const NewGcFields f = controller_->InitialFields(groups);
    GcMcLedt->setText(fromGbk(f.name));
    Bzdwledt->setText(fromGbk(f.bzdw));
    JsDwledt->setText(fromGbk(f.jsdw));
    Bzrledt->setText(fromGbk(f.bzr));
    hdrledt->setText(fromGbk(f.hdr));
    DyrqDtp->setDateTime(ToQDateTime(f.dyrq));
    // A kind not in the list leaves no row selected and a blank edit text, so an unlisted stored
    // kind shows empty.
    const int kind = cbLB->findText(fromGbk(f.bzlb));
    cbLB->setCurrentIndex(kind);
    if (kind < 0)
        cbLB->setEditText(QString());
    // A library not among the groups gives index -1, so no group is selected.
    cbbDek->setCurrentIndex(cbbDek->findText(fromGbk(f.deFile)));
    const bool edit = controller_->editMode();
    // Edit mode with no parts shows one blank row so the grid still has a current row; the parts
    // are read-only there.
    showParts(f.parts.empty() && edit ? std::vector<std::string>{std::string()} : f.parts, !edit, 0);
    AddFbSpd->setEnabled(!edit);
    DelFbSpd->setEnabled(!edit);
    // Sets OK's state from the name just filled in, since setText before the connection's first
    // use may not reflect it.
    GcMcLedtChange();
}

void TNewGcFrm::showParts(const std::vector<std::string>& parts, bool editable, int current)
{
    // Row count follows the vector; each cell gets a new item in place of the old one.
    FbAsg->setRowCount(static_cast<int>(parts.size()));
    for (int r = 0; r < static_cast<int>(parts.size()); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        // The number cell can be selected but never edited.
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* name = new QTableWidgetItem(fromGbk(parts[static_cast<std::size_t>(r)]));
        if (!editable) {
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            name->setBackground(QColor(0xC0, 0xC0, 0xC0));
            number->setBackground(QColor(0xC0, 0xC0, 0xC0));
        }
        FbAsg->setItem(r, 0, number);
        FbAsg->setItem(r, 1, name);
    }
    // The grid always has a current row, the one 删除分部 removes, shown selected; the read-only grid of
    // the properties keeps its grey.
    if (parts.empty())
        return;
    // The row is clamped into the grid: -1 becomes 0, and after deleting row 3 of four, row 3
    // becomes row 2.
    const QModelIndex index =
        FbAsg->model()->index(std::clamp(current, 0, static_cast<int>(parts.size()) - 1), kNameColumn);
    // The read-only grid gets its current index with NoUpdate, so no selection covers its grey.
    FbAsg->selectionModel()->setCurrentIndex(
        index, editable ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
}

std::vector<std::string> TNewGcFrm::parts() const
{
    std::vector<std::string> out;
    for (int r = 0; r < FbAsg->rowCount(); ++r)
        out.push_back(FbAsg->item(r, 1) ? toGbk(FbAsg->item(r, 1)->text()) : std::string());
    return out;
}

NewGcFields TNewGcFrm::Fields() const
{
    NewGcFields f;
    f.name = toGbk(GcMcLedt->text());
    f.bzdw = toGbk(Bzdwledt->text());
    f.jsdw = toGbk(JsDwledt->text());
    f.bzr = toGbk(Bzrledt->text());
    f.hdr = toGbk(hdrledt->text());
    f.bzlb = toGbk(cbLB->currentText());
    f.deFile = toGbk(cbbDek->currentText());
    // Only the date and time of the editor are kept, as whole seconds.
    f.dyrq = FromQDateTime(DyrqDtp->dateTime());
    f.parts = parts();
    return f;
}

// Blank names are caught here; Confirm still checks the name against IsValidProjectName.
void TNewGcFrm::GcMcLedtChange() { bbtnOk->setEnabled(!GcMcLedt->text().trimmed().isEmpty()); }

void TNewGcFrm::AddFbSpdClick()
{
    // Reads the grid, lets the controller append, and redraws with the old current row, which
    // stays current; none becomes row 0.
    std::vector<std::string> p = parts();
    TNewGcController::AddPart(p);
    showParts(p, true, FbAsg->currentRow());
}

void TNewGcFrm::DelFbSpdClick()
{
    std::vector<std::string> p = parts();
    // With no current row this is -1, which DeletePart refuses silently.
    const int row = FbAsg->currentRow();
    if (controller_->DeletePart(p, row))
        showParts(p, true, row);
}

void TNewGcFrm::btnSetPasswordClick()
{
    TPasswordFrm form(this, prompts_);
    std::string newPassword;
    // In edit mode the form gets the open project's list; in new mode it gets none.
    if (form.Execute(controller_->editMode() ? CurAppList : nullptr, newPassword, cp936::gbk("更改密码")))
        controller_->PasswordChanged(newPassword);
}

void TNewGcFrm::bbtnOkClick()
{
    // On StayOpen the dialog stays up with the user's edits; the controller has already shown any
    // message.
    if (controller_->Confirm(Fields(), closeOpenProject_) == TNewGcController::Result::CloseOK)
        accept();
}

} // namespace projectdlg
