/*
 * Builds the layout settings dialog: spin boxes for the column widths, the result format and the
 * auto-save interval, and colour boxes for the sheet colours. Values travel as one TSchemeValues,
 * which Show copies into the controls and Shown reads back, so loading, defaults and saving all go
 * through that pair. Scheme names are kept in code page 936 and converted at the combo box with
 * fromGbk and toGbk. Saving happens only in SaveSolution, reached from the save-as button or from
 * done.
 */
#include "printing/page_set_frm.h"

#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "platform/qt_text.h"
#include "printing/color_box.h"
#include "printing/settings/scheme_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using layoutscheme::TSchemeValues;

namespace {

// The calculation column is the only width with a lower bound, and the quantity column has a
// smaller maximum of its own.
constexpr double kMinCalcColCm = 7.9;
constexpr double kMaxCalcColCm = mainwin::kMaxColumnCm;
constexpr double kMaxSLColCm = 10;
// The other widths have no limit of their own: what the grid can show, as the settings readers take it.
constexpr double kMaxWidthCm = mainwin::kMaxColumnCm;
constexpr int kMaxAutoSaveMinutes = mainwin::kMaxAutoSaveMinutes;

// One decimal and a 0.1 step; a value set outside the range is clamped by the spin box, so an
// out-of-range scheme value is shown and saved back at the limit.
QDoubleSpinBox* WidthSpin(double maximum, double minimum = 0)
{
    auto* spin = new QDoubleSpinBox;
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    spin->setRange(minimum, maximum);
    return spin;
}

// Integer spins start at 0, which for the auto-save interval turns automatic saving off.
QSpinBox* IntSpin(int maximum)
{
    auto* spin = new QSpinBox;
    spin->setRange(0, maximum);
    return spin;
}

// A control with its unit label after it.
QWidget* WithUnit(QWidget* control, const char* unit)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(control, 1);
    row->addWidget(new QLabel(QString::fromUtf8(unit)));
    return box;
}

} // namespace

// store_ is built from settingsFile_ after the path has been moved into it, which relies on
// settingsFile_ being declared before store_; with the order reversed the store would get a
// moved-from path.
TfrmPageSet::TfrmPageSet(QWidget* owner, ports::Prompts& prompts, std::string settingsFile, TAppAttob* att,
                         int pixelsPerInch)
    : QDialog(owner), prompts_(prompts), settingsFile_(std::move(settingsFile)), store_(settingsFile_), att_(att), ppi_(pixelsPerInch)
{
    setWindowTitle(QString::fromUtf8("界面设置"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboSolution = new QComboBox;
    spinNumCol = WidthSpin(kMaxWidthCm);
    spinTypeCol = WidthSpin(kMaxWidthCm);
    spinPartCol = WidthSpin(kMaxWidthCm);
    spinCalcCol = WidthSpin(kMaxCalcColCm, kMinCalcColCm);
    spinUnitCol = WidthSpin(kMaxWidthCm);
    spinSLCol = WidthSpin(kMaxSLColCm);
    eDefClr = new TColorBox;
    eErrorClr = new TColorBox;
    eRightClr = new TColorBox;
    eMemoBKClr = new TColorBox;
    eCalcBKClr = new TColorBox;
    eFoundClr = new TColorBox;
    // Only the list row background offers no colour and a freely picked colour.
    eQdClr = new TColorBox(nullptr, true);
    spinMax = IntSpin(layoutscheme::kMaxResWidth);
    spinMin = IntSpin(layoutscheme::kMaxResDecimals);
    spinAutoSaveTime = IntSpin(kMaxAutoSaveMinutes);
    spinAutoSaveTime->setToolTip(QString::fromUtf8("设为0时，不自动保存"));
    chbSave = new QCheckBox(QString::fromUtf8("将当前配置保存到界面配置文件中"));
    chbSave->setChecked(true);
    btnSave = new QPushButton(QString::fromUtf8("方案另存为(&A)"));
    btnOK = new QPushButton(QString::fromUtf8("确定"));
    btnCancel = new QPushButton(QString::fromUtf8("取消"));
    btnOK->setDefault(true);

    auto* top = new QFormLayout;
    top->addRow(QString::fromUtf8("方案名称："), cboSolution);

    auto* widths = new QGroupBox(QString::fromUtf8("表格设置"));
    auto* widthForm = new QFormLayout(widths);
    const std::pair<const char*, QDoubleSpinBox*> widthRows[] = {
        {"序号栏宽：", spinNumCol}, {"规格栏宽：", spinTypeCol}, {"部位栏宽：", spinPartCol},
        {"算式栏宽：", spinCalcCol}, {"单位栏宽：", spinUnitCol}, {"数量栏宽：", spinSLCol}};
    for (const auto& [label, spin] : widthRows)
        widthForm->addRow(QString::fromUtf8(label), WithUnit(spin, "厘米"));

    auto* colours = new QGroupBox(QString::fromUtf8("颜色设置"));
    auto* colourForm = new QFormLayout(colours);
    const std::pair<const char*, TColorBox*> colourRows[] = {
        {"输入时字体色：", eDefClr},    {"错误时字体色：", eErrorClr}, {"正确时字体色：", eRightClr},
        {"说明行背景色：", eMemoBKClr}, {"算式行背景色：", eCalcBKClr}, {"查找规格颜色：", eFoundClr},
        {"清单行背景色：", eQdClr}};
    for (const auto& [label, box] : colourRows)
        colourForm->addRow(QString::fromUtf8(label), box);

    auto* format = new QGroupBox(QString::fromUtf8("计算结果显示格式"));
    auto* formatRow = new QHBoxLayout(format);
    formatRow->addWidget(new QLabel(QString::fromUtf8("整数位：")));
    formatRow->addWidget(spinMax);
    formatRow->addWidget(new QLabel(QString::fromUtf8("小数位：")));
    formatRow->addWidget(spinMin);

    auto* autoSave = new QGroupBox(QString::fromUtf8("自动保存设置"));
    auto* autoSaveForm = new QFormLayout(autoSave);
    autoSaveForm->addRow(QString::fromUtf8("自动保存时间间隔："), WithUnit(spinAutoSaveTime, "分钟"));

    auto* groups = new QGridLayout;
    groups->addWidget(widths, 0, 0);
    // The colour group spans rows 0 and 1 of column 1, while the auto-save group sits alone below
    // the format group.
    groups->addWidget(colours, 0, 1, 2, 1);
    groups->addWidget(format, 1, 0);
    groups->addWidget(autoSave, 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSave);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(groups);
    main->addWidget(chbSave);
    main->addLayout(buttons);

    // activated is emitted only for user choices, so the setCurrentIndex calls in LoadSolutionList
    // and btnSaveClick do not reload values.
    connect(cboSolution, &QComboBox::activated, this, &TfrmPageSet::cboSolutionChange);
    connect(btnSave, &QPushButton::clicked, this, &TfrmPageSet::btnSaveClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list and controls are filled before adjustSize, so it measures the filled dialog.
    LoadSolutionList();
    // Centred on the main window at the size its contents need (before the first show the dialog has none yet).
    adjustSize();
    if (owner)
        move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void TfrmPageSet::LoadSolutionList()
{
    // No scheme is left current, so the controls show the settings in force and chosenScheme
    // yields an empty name until one is picked or saved.
    cboSolution->clear();
    for (const std::string& name : store_.SchemeNames())
        cboSolution->addItem(platform::fromGbk(name));
    cboSolution->setCurrentIndex(-1);
    LoadSolution(std::nullopt);
}

void TfrmPageSet::LoadSolution(const std::optional<std::string>& name)
{
    // A name loads that scheme from the store; no name shows the values in force, resolved for
    // ppi_.
    Show(name ? store_.Load(*name) : layoutscheme::InForce(ppi_));
}

void TfrmPageSet::SetDefaults() { Show(layoutscheme::DialogDefaults()); }

void TfrmPageSet::Show(const TSchemeValues& v)
{
    spinNumCol->setValue(v.NumCol);
    spinTypeCol->setValue(v.TypeCol);
    spinPartCol->setValue(v.PartCol);
    spinCalcCol->setValue(v.CalcCol);
    spinUnitCol->setValue(v.UnitCol);
    spinSLCol->setValue(v.SLCol);
    eDefClr->Select(v.DefClr);
    eErrorClr->Select(v.ErrorClr);
    eRightClr->Select(v.RightClr);
    eMemoBKClr->Select(v.MemoBKClr);
    eCalcBKClr->Select(v.CalcBKClr);
    eFoundClr->Select(v.FoundClr);
    eQdClr->Select(v.QdBkClr);
    spinMax->setValue(v.Res.width);
    spinMin->setValue(v.Res.decimals);
    spinAutoSaveTime->setValue(v.AutoSaveTime);
}

TSchemeValues TfrmPageSet::Shown() const
{
    TSchemeValues v;
    v.NumCol = spinNumCol->value();
    v.TypeCol = spinTypeCol->value();
    v.PartCol = spinPartCol->value();
    v.CalcCol = spinCalcCol->value();
    v.UnitCol = spinUnitCol->value();
    v.SLCol = spinSLCol->value();
    v.DefClr = eDefClr->Selected();
    v.ErrorClr = eErrorClr->Selected();
    v.RightClr = eRightClr->Selected();
    v.MemoBKClr = eMemoBKClr->Selected();
    v.CalcBKClr = eCalcBKClr->Selected();
    v.FoundClr = eFoundClr->Selected();
    v.QdBkClr = eQdClr->Selected();
    v.Res = {spinMax->value(), spinMin->value()};
    v.AutoSaveTime = spinAutoSaveTime->value();
    return v;
}

std::string TfrmPageSet::chosenScheme() const
{
    // Empty when no scheme is current, as right after LoadSolutionList.
    return cboSolution->currentIndex() < 0 ? std::string() : platform::toGbk(cboSolution->currentText());
}

void TfrmPageSet::cboSolutionChange(int index)
{
    if (index >= 0)
        LoadSolution(platform::toGbk(cboSolution->itemText(index)));
}

void TfrmPageSet::SaveSolution(const std::string& name)
{
    // The shown values are saved with the open project's attributes and ppi_; a false return is
    // reported with the settings path converted from UTF-8 to code page 936 for the prompt.
    if (!store_.Save(name, Shown(), att_, ppi_))
        prompts_.messageBox(cp936::gbk("界面配置文件保存失败：\r\n") + cp936::fromUtf8Lossy(settingsFile_),
                            cp936::gbk("禾岚提示"), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

void TfrmPageSet::btnSaveClick()
{
    // The listed names go to AskNewSchemeName in code page 936; a null answer leaves the list and
    // the settings file untouched.
    std::vector<std::string> listed;
    for (int i = 0; i < cboSolution->count(); ++i)
        listed.push_back(platform::toGbk(cboSolution->itemText(i)));
    const std::optional<std::string> name = layoutscheme::AskNewSchemeName(prompts_, listed);
    if (!name)
        return;
    // The new name is listed and made current before saving, so a later OK with the box ticked
    // saves under it again.
    cboSolution->addItem(platform::fromGbk(*name));
    cboSolution->setCurrentIndex(cboSolution->count() - 1);
    SaveSolution(*name);
}

void TfrmPageSet::done(int result)
{
    // OK, Cancel and closing the window all end here; only acceptance with the box ticked saves,
    // under the current scheme name, before the base class closes the dialog.
    if (result == QDialog::Accepted && chbSave->isChecked())
        SaveSolution(chosenScheme());
    QDialog::done(result);
}
