/*
 * Builds a fixed-size two-page wizard dialog. The first page picks which items to act on with
 * radio buttons and a check tree; the second picks a field, an operation and its texts. The second
 * tab stays hidden until "下一步" reveals it. Every tab change reruns SetButtons and ShowCommand,
 * which keep the buttons and the red status line current. "完成" turns the controls into a
 * WizardChoice, runs it on the items of the chosen scope and keeps the result code, which GGJssXD
 * returns after the modal run.
 */
#include "tools/gg_jss_xd_frm.h"

#include "core/model/model.h"
#include "platform/one_line_input.h"
#include "platform/qt_text.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::U;

namespace {

constexpr QSize kGgJssXdSize(541, 413); // the client area
constexpr int kSelectPage = 0;
constexpr int kCommandPage = 1;

const char* const kFields[] = {"部位", "名称", "计算式", "单位"};
// Index of "计算式" in kFields; the one-line rule joins broken pieces only for this field.
constexpr int kExpressionField = 2;
const char* const kSources[] = {"100m", "百米", "10件", "10套"};
const char* const kUnits[] = {"米", "平方米", "立方米", "千克", "吨", "升", "克", "套", "台", "个", "件", "根", "棵", "口",
                              "块", "组", "副", "座", "部", "张", "孔", "排", "台班", "节", "次", "工日", "天", "小时"};
const char* const kOperators[] = {"＋", "－", "×", "÷"};
// Index of "÷" in kOperators, the default correction, so with the default operand "100" the
// expression reads as divided by 100.
constexpr int kDivide = 3;

// Names and returns the widget, so creating and naming fit in one expression.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void SetVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* w : widgets)
        w->setVisible(visible);
}

void RedText(QLabel* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
}

} // namespace

TfrmGGJssXD::TfrmGGJssXD(QWidget* owner, ports::Prompts& prompts, TAppList& project, TPartOb* part, TGGOb* item)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompts_(prompts), project_(project), part_(part), item_(item)
{
    setObjectName("frmGGJssXD");
    setWindowTitle(U("计算式高级操作向导"));
    setFixedSize(kGgJssXdSize);

    pcGuide = Named(new QTabWidget(this), "pcGuide");
    tsSelectSrc = BuildSelectPage();
    tcDoSome = BuildCommandPage();
    pcGuide->addTab(tsSelectSrc, U("第一步选定"));
    pcGuide->addTab(tcDoSome, U("第二步做什么"));
    // The tab is only hidden, so pcGuide->count() still counts it as a page.
    pcGuide->setTabVisible(kCommandPage, false);

    auto* status = new QHBoxLayout;
    lblOO = Named(new QLabel(U("整个工程 "), this), "lblOO");
    lblOpr = Named(new QLabel(this), "lblOpr");
    RedText(lblOO);
    RedText(lblOpr);
    status->addWidget(new QLabel(U("选定对象："), this));
    status->addWidget(lblOO);
    status->addSpacing(20);
    status->addWidget(new QLabel(U("选定操作："), this));
    status->addWidget(lblOpr, 1);

    btnPrev = Named(new QPushButton(U("上一步"), this), "btnPrev");
    btnNext = Named(new QPushButton(U("下一步"), this), "btnNext");
    btnNext->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnNext);

    auto* all = new QVBoxLayout(this);
    all->addWidget(pcGuide, 1);
    all->addLayout(status);
    all->addLayout(buttons);

    connect(btnNext, &QPushButton::clicked, this, &TfrmGGJssXD::btnNextClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmGGJssXD::btnPrevClick);
    // Any page change, by button or by tab, refreshes both the buttons and the status line.
    connect(pcGuide, &QTabWidget::currentChanged, this, [this] {
        SetButtons();
        ShowCommand();
    });

    // The part scope needs a part, and the item scope needs both a part and an item. rbAllGGList
    // starts checked, so a disabled button is never the choice.
    rbPartGGlist->setEnabled(part_ != nullptr);
    rbCurGG->setEnabled(part_ != nullptr && item_ != nullptr);
    pcGuide->setCurrentIndex(kSelectPage);
    SetButtons();
    // The handler was connected after the tabs were added, and setting the index that is already
    // current emits nothing, so the first state is set here.
    ShowCommand();
}

TfrmGGJssXD::~TfrmGGJssXD() = default;

QWidget* TfrmGGJssXD::BuildSelectPage()
{
    auto* page = Named(new QWidget, "tsSelectSrc");
    rbAllGGList = Named(new QRadioButton(U("整个工程"), page), "rbAllGGList");
    rbPartGGlist = Named(new QRadioButton(U("当前分部"), page), "rbPartGGlist");
    rbCurGG = Named(new QRadioButton(U("当前子目"), page), "rbCurGG");
    rbSelectGGList = Named(new QRadioButton(U("选定项目"), page), "rbSelectGGList");
    rbAllGGList->setChecked(true);
    tvGc = Named(new TCheckTreeView(page), "tvGc");
    tvGc->SetReadOnly(false);
    auto* scopes = new QVBoxLayout;
    for (QRadioButton* b : {rbAllGGList, rbPartGGlist, rbCurGG, rbSelectGGList}) {
        scopes->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, b] { ScopeClick(b); });
    }
    scopes->addStretch(1);
    auto* h = new QHBoxLayout(page);
    h->addLayout(scopes);
    h->addWidget(tvGc, 1);
    return page;
}

QWidget* TfrmGGJssXD::BuildCommandPage()
{
    auto* page = Named(new QWidget, "tcDoSome");
    cbModifyGG = Named(new QComboBox(page), "cbModifyGG");
    for (const char* f : kFields)
        cbModifyGG->addItem(U(f));
    // No field is chosen at first; until one is, Execute does nothing and the status shows empty
    // parentheses.
    cbModifyGG->setCurrentIndex(-1);

    auto* group = new QGroupBox(U("操作"), page);
    rbAdd = Named(new QRadioButton(U("添加"), group), "rbAdd");
    rbDelete = Named(new QRadioButton(U("删除"), group), "rbDelete");
    rbReplace = Named(new QRadioButton(U("替换"), group), "rbReplace");
    rbAdd->setChecked(true);
    auto* commands = new QHBoxLayout(group);
    for (QRadioButton* b : {rbAdd, rbDelete, rbReplace}) {
        commands->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TfrmGGJssXD::ShowCommand);
    }

    lblAddOrDel = new QLabel(U("+/-："), page);
    edtAddOrDel = Named(new QLineEdit(page), "edtAddOrDel");
    lblSrc = new QLabel(U("把"), page);
    cbSrc = Named(new QComboBox(page), "cbSrc");
    cbSrc->setEditable(true);
    for (const char* s : kSources)
        cbSrc->addItem(U(s));
    lblNew = new QLabel(U("替换成"), page);
    cbNew = Named(new QComboBox(page), "cbNew");
    cbNew->setEditable(true);
    for (const char* u : kUnits)
        cbNew->addItem(U(u));

    cbIsNeedTS = Named(new QCheckBox(U("对话框提示"), page), "cbIsNeedTS");
    cbModifyJss = Named(new QCheckBox(U("单位换算时修正计算式"), page), "cbModifyJss");
    // Stands for the expression the correction wraps.
    edtSrcValue = Named(new QLineEdit(U("原计算式"), page), "edtSrcValue");
    edtSrcValue->setReadOnly(true);
    edtSrcValue->setStyleSheet("QLineEdit { background: yellow; }");
    cbOOPr = Named(new QComboBox(page), "cbOOPr");
    for (const char* o : kOperators)
        cbOOPr->addItem(U(o));
    cbOOPr->setCurrentIndex(kDivide);
    edtModifyJss = Named(new QLineEdit(U("100"), page), "edtModifyJss");

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(U("操作内容："), page), 0, 0);
    grid->addWidget(cbModifyGG, 0, 1, 1, 3);
    grid->addWidget(group, 1, 0, 1, 4);
    grid->addWidget(lblAddOrDel, 2, 0);
    grid->addWidget(edtAddOrDel, 2, 1, 1, 3);
    grid->addWidget(lblSrc, 3, 0);
    grid->addWidget(cbSrc, 3, 1);
    grid->addWidget(lblNew, 3, 2);
    grid->addWidget(cbNew, 3, 3);
    grid->setRowStretch(4, 1);
    grid->addWidget(cbIsNeedTS, 5, 0, 1, 2);
    grid->addWidget(cbModifyJss, 5, 2, 1, 2);
    auto* correction = new QHBoxLayout;
    correction->addWidget(edtSrcValue, 1);
    correction->addWidget(cbOOPr);
    correction->addWidget(edtModifyJss);
    grid->addLayout(correction, 6, 0, 1, 4);

    // The texts go into items: no line break enters them, an expression's pieces join, other fields get blanks.
    const auto breaks = [this] {
        return cbModifyGG->currentIndex() == kExpressionField ? oneline::Breaks::Join : oneline::Breaks::Blank;
    };
    // The rule is passed as a function, so it follows whichever field is chosen when it is
    // applied; the correction operand always joins.
    for (QLineEdit* edit : {edtAddOrDel, cbSrc->lineEdit(), cbNew->lineEdit()})
        platform::KeepOneLine(*edit, breaks);
    platform::KeepOneLine(*edtModifyJss, [] { return oneline::Breaks::Join; });

    connect(cbModifyGG, &QComboBox::currentIndexChanged, this, &TfrmGGJssXD::ShowCommand);
    connect(cbModifyJss, &QCheckBox::toggled, this,
            [this](bool on) { SetVisible({edtSrcValue, cbOOPr, edtModifyJss}, on); });
    // toggled fires only on a change, so the unticked start state hides the correction row here.
    SetVisible({edtSrcValue, cbOOPr, edtModifyJss}, false);
    return page;
}

// Shows the scope's caption in the status line. The project tree is filled the first time "选定项目"
// is clicked and only then; treeFilled_ keeps later clicks from filling it again.
void TfrmGGJssXD::ScopeClick(QRadioButton* button)
{
    lblOO->setText(button->text());
    if (button == rbSelectGGList && !treeFilled_) {
        jssxd::FillGcTree(*tvGc, project_);
        treeFilled_ = true;
    }
}

// With the two pages: on the first, "上一步" is disabled and the next button reads "下一步"; on the
// second, "上一步" is enabled and it reads "完成".
void TfrmGGJssXD::SetButtons()
{
    // Every page counts, the hidden tab of the next step too.
    const int pages = pcGuide->count();
    const int page = pcGuide->currentIndex();
    const bool last = page == pages - 1;
    btnPrev->setEnabled(pages >= 2 && page > kSelectPage);
    btnNext->setText(pages < 2 || last ? U("完成") : U("下一步"));
}

// Replace shows the source and new-text pair, and the other operations show the "+/-" edit. The
// status reads, for example, "在(计算式)中   替换".
void TfrmGGJssXD::ShowCommand()
{
    const bool replace = rbReplace->isChecked();
    SetVisible({lblSrc, cbSrc, lblNew, cbNew}, replace);
    SetVisible({lblAddOrDel, edtAddOrDel}, !replace);
    QString command = rbAdd->text();
    if (rbDelete->isChecked())
        command = rbDelete->text();
    else if (replace)
        command = rbReplace->text();
    lblOpr->setText(U("在(") + cbModifyGG->currentText() + U(")中   ") + command);
}

void TfrmGGJssXD::btnNextClick()
{
    // The caption decides whether this press finishes. Execute runs before accept, so result_ is
    // set when exec returns.
    if (btnNext->text() == U("完成")) {
        Execute();
        accept();
        return;
    }
    const int page = pcGuide->currentIndex();
    if (page < pcGuide->count() - 1) {
        // Revealed before switching; it stays visible afterwards, so "上一步" and the tab bar can
        // move between both pages.
        pcGuide->setTabVisible(page + 1, true);
        pcGuide->setCurrentIndex(page + 1);
    }
    SetButtons();
}

void TfrmGGJssXD::btnPrevClick()
{
    if (pcGuide->currentIndex() > kSelectPage)
        pcGuide->setCurrentIndex(pcGuide->currentIndex() - 1);
    SetButtons();
}

// Replace takes the texts of the two combo boxes; add and delete take the "+/-" edit. The scope is
// tested from most narrow to widest, with the whole project as the fallback. Every text is
// converted to code page 936.
jssxd::WizardChoice TfrmGGJssXD::Choice() const
{
    jssxd::WizardChoice c;
    c.Field = cbModifyGG->currentIndex();
    c.Command = rbReplace->isChecked() ? jssxd::CmdReplace : rbDelete->isChecked() ? jssxd::CmdDelete : jssxd::CmdAdd;
    if (c.Command == jssxd::CmdReplace) {
        c.Text = platform::toGbk(cbSrc->currentText());
        c.NewText = platform::toGbk(cbNew->currentText());
    } else {
        c.Text = platform::toGbk(edtAddOrDel->text());
    }
    c.Where = rbSelectGGList->isChecked() ? jssxd::ScopeSelected
              : rbCurGG->isChecked()      ? jssxd::ScopeItem
              : rbPartGGlist->isChecked() ? jssxd::ScopePart
                                          : jssxd::ScopeProject;
    c.Ask = cbIsNeedTS->isChecked();
    c.Correct = cbModifyJss->isChecked();
    c.Operator = platform::toGbk(cbOOPr->currentText());
    c.Operand = platform::toGbk(edtModifyJss->text());
    return c;
}

void TfrmGGJssXD::Execute()
{
    const jssxd::WizardChoice choice = Choice();
    // A field index below zero means none was chosen; result_ keeps its last value, ResultNothing
    // if nothing ran before.
    if (choice.Field < 0)
        return;
    // Ticked tree items are collected only for the selected scope; other scopes pass an empty
    // list.
    const std::vector<TGGOb*> selected =
        choice.Where == jssxd::ScopeSelected ? jssxd::CollectCheckedGG(*tvGc) : std::vector<TGGOb*>{};
    const std::vector<TGGOb*> items = jssxd::ItemsOfScope(choice.Where, project_, part_, item_, selected);
    // The questions stand alone.
    if (choice.Ask)
        hide();
    result_ = jssxd::Execute(choice, items, jssxd::AskThrough(prompts_));
}

// Without a project, the wizard is not shown. A cancelled or closed wizard returns ResultNothing,
// since only Execute changes result_.
int GGJssXD(QWidget* owner, ports::Prompts& prompts, TAppList* project, TPartOb* part, TGGOb* item)
{
    if (!project)
        return jssxd::ResultNothing;
    TfrmGGJssXD wizard(owner, prompts, *project, part, item);
    wizard.exec();
    return wizard.Result();
}
