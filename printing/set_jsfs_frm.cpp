/*
 * Builds the calculation-method dialog and hands its state to calcmethod. The constructor lays out
 * the mode radios, the hidden symbol panel with its three pair lists and the OK row, then reads
 * the saved mode and tip from the settings file. Ticking the symbol box shows the panel and loads
 * the project's pairs into the lists, and a user's pick in a list marks the answer changed. OK
 * gathers the widgets into an answer and lets ApplyCalcMethod save it and perhaps store the pairs,
 * then the dialog closes.
 */
#include "printing/set_jsfs_frm.h"

#include "ground/display_settings.h"
#include "platform/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace calcmethod;

namespace {

QComboBox* PairList(std::span<const char* const> entries)
{
    auto* list = new QComboBox;
    for (const char* entry : entries)
        list->addItem(QString::fromLatin1(entry));
    return list;
}

// A pair not among the entries gives index -1, which leaves the list with no selection and an
// empty text; StorePair later ignores such a text.
void SelectPair(QComboBox* list, std::span<const char* const> entries, const std::string& pair)
{
    list->setCurrentIndex(ChoiceIndex(entries, pair));
}

std::string TextOf(const QComboBox* list) { return platform::toGbk(list->currentText()); }

} // namespace

TSetJsfsFrm::TSetJsfsFrm(QWidget* owner, ports::Prompts& prompts, std::string settingsFile, TAppAttob* att)
    : QDialog(owner), prompts_(prompts), settings_(std::move(settingsFile)), att_(att)
{
    setWindowTitle(QString::fromUtf8("计算方式设定"));

    Jsfs = new QGroupBox(QString::fromUtf8("计算方式"));
    rbKlxm = new QRadioButton(QString::fromUtf8("开列项目"));
    rbZtde = new QRadioButton(QString::fromUtf8("直套定额"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(rbKlxm, 0);
    modes->addButton(rbZtde, 1);
    auto* modeRow = new QHBoxLayout(Jsfs);
    modeRow->addWidget(rbKlxm);
    modeRow->addWidget(rbZtde);

    cbNeeSetJsFH = new QCheckBox(QString::fromUtf8("我要更改计算符号"));
    pnlJsFH = new QGroupBox(QString::fromUtf8("计算符号设置"));
    cbKua1 = PairList(BracketChoices());
    cbKua2 = PairList(BracketChoices());
    cbMem = PairList(CommentChoices());
    // Starting choices only; ticking the symbol box with a project replaces them with the
    // project's pairs.
    cbKua1->setCurrentIndex(ChoiceIndex(BracketChoices(), "{}"));
    cbKua2->setCurrentIndex(ChoiceIndex(BracketChoices(), "**"));
    cbMem->setCurrentIndex(ChoiceIndex(CommentChoices(), "{}"));
    Label3 = new QLabel(QString::fromUtf8("**表示取消"));
    auto* symbols = new QGridLayout(pnlJsFH);
    symbols->addWidget(new QLabel(QString::fromUtf8("计算括号：")), 0, 0);
    symbols->addWidget(cbKua1, 0, 1);
    symbols->addWidget(cbKua2, 0, 2);
    symbols->addWidget(new QLabel(QString::fromUtf8("行内注释：")), 1, 0);
    symbols->addWidget(cbMem, 1, 1);
    symbols->addWidget(Label3, 1, 2);
    pnlJsFH->hide();

    ChkShow = new QCheckBox(QString::fromUtf8("下次不显示本信息"));
    btnOK = new QPushButton(QString::fromUtf8("确定"));
    btnCancel = new QPushButton(QString::fromUtf8("取消"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ChkShow);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    // With a fixed size constraint the dialog shrinks and grows as the symbol panel is hidden or
    // shown.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(Jsfs);
    main->addWidget(cbNeeSetJsFH);
    main->addWidget(pnlJsFH);
    main->addLayout(buttons);

    connect(cbNeeSetJsFH, &QCheckBox::toggled, this, &TSetJsfsFrm::cbNeeSetJsFHClick);
    // activated is emitted only on a user's choice, not by the SelectPair calls, so changed_
    // records only picks the user made.
    for (QComboBox* list : {cbKua1, cbKua2, cbMem})
        connect(list, &QComboBox::activated, this, &TSetJsfsFrm::cbChange);
    connect(btnOK, &QPushButton::clicked, this, &TSetJsfsFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Reading also sets the global IsZtde, so opening the dialog alone takes the mode from the
    // file.
    const TCalcMethodStart start = ReadCalcMethod(settings_);
    ChkShow->setChecked(start.dontShowAgain);
    (start.isZtde ? rbZtde : rbKlxm)->setChecked(true);
}

void TSetJsfsFrm::cbNeeSetJsFHClick(bool checked)
{
    pnlJsFH->setVisible(checked);
    // Without a project the panel still shows, but the lists keep their starting choices;
    // unticking the box runs the same preparation again.
    if (!att_)
        return;
    const TPairTexts pairs = PrepareSymbolChange(*att_);
    SelectPair(cbMem, CommentChoices(), pairs.comment);
    SelectPair(cbKua1, BracketChoices(), pairs.bracket1);
    SelectPair(cbKua2, BracketChoices(), pairs.bracket2);
}

// Never reset, so picking a list back to its earlier value still counts as a change.
void TSetJsfsFrm::cbChange() { changed_ = true; }

void TSetJsfsFrm::btnOKClick()
{
    TCalcMethodAnswer answer;
    answer.isZtde = rbZtde->isChecked();
    answer.dontShowAgain = ChkShow->isChecked();
    answer.changeSymbols = cbNeeSetJsFH->isChecked();
    answer.changed = changed_;
    answer.chosen = {TextOf(cbMem), TextOf(cbKua1), TextOf(cbKua2)};
    // The dialog closes with Accepted even when the user declines the confirmation; result_ then
    // stays false.
    result_ = ApplyCalcMethod(settings_, answer, att_, prompts_);
    accept();
}

bool SetJsfs(QWidget* owner, ports::Prompts& prompts, TAppAttob* att)
{
    TSetJsfsFrm dialog(owner, prompts, mainwin::SettingsFile(), att);
    return dialog.exec() == QDialog::Accepted && dialog.DelimitersChanged();
}
