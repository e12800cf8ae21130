/*
 * Builds the print dialog around a TPrintContext: a check tree with the project as root and one
 * child per part in list order, option check boxes and paper radio buttons. Options and Ticks turn
 * the widgets into the plain structures that printrows::RunReports takes, and btnViewClick gathers
 * them with the project data on each preview or print. Part i of the list, child i of root_ and
 * entry i of partChecked are the same part.
 */
#include "printing/print_frm.h"

#include "core/model/app_list.h"
#include "core/text/cp936.h"
#include "platform/fonts.h"
#include "printing/report_job.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMeasurePoints = 9;
constexpr int kTreeWidth = 220;

QString q(const std::string& gbkText) { return QString::fromStdString(cp936::toUtf8Lossy(gbkText)); }

} // namespace

TPrintFrm::TPrintFrm(QWidget* owner, ports::Prompts& prompts, TPrintContext context)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      prompts_(prompts), context_(std::move(context))
{
    setWindowTitle(QStringLiteral("打印"));
    myTv = new TCheckTreeView(this);
    myTv->GrayedIsChecked = true;
    myTv->setMinimumWidth(kTreeWidth);
    cmbPart = new QComboBox(this);
    // Kept hidden; it is filled after the tree with "所有分部" first and then each part's name.
    cmbPart->hide();

    const auto box = [this](const char* text, bool on) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        b->setChecked(on);
        return b;
    };
    chbJssFm = box("打印计算式表封面", false);
    chbJss = box("打印计算式表(列表方式 )", true);
    chbSort = box("按定额编号排序打印", false);
    chbDebh = box("不打印定额编号", false);
    chkBW = box("打印部位值", false);
    chbHzbFm = box("打印汇总表封面", false);
    chbHzb = box("打印规格工程量汇总表", false);
    chbPrintPart = box("打印部位列", false);
    chbPrintItem = box("打印项目清单(列表)", false);
    chbKsg = box("打印空筹录", false);
    // The quota number box appears only when quotaDirect is set, and Options ignores it while
    // hidden.
    chbDebh->setVisible(context_.quotaDirect);

    RadioGroup1 = new QGroupBox(QStringLiteral("打印方式"), this);
    RbA4Hx = new QRadioButton(QStringLiteral("A4横向打印"), RadioGroup1);
    RbA4Zx = new QRadioButton(QStringLiteral("A4纵向打印"), RadioGroup1);
    RbB5Hx = new QRadioButton(QStringLiteral("B5横向打印"), RadioGroup1);
    RbAutoSize = new QRadioButton(QStringLiteral("按表格大小打印"), RadioGroup1);
    // A4 landscape is the default, and Options also falls back to it when none of the other three
    // is checked.
    RbA4Hx->setChecked(true);
    auto* papers = new QVBoxLayout(RadioGroup1);
    for (QRadioButton* r : {RbA4Hx, RbA4Zx, RbB5Hx, RbAutoSize})
        papers->addWidget(r);

    btnView = new QPushButton(QStringLiteral("预览(&V)"), this);
    btnPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(&E)"), this);
    connect(btnView, &QPushButton::clicked, this, [this] { btnViewClick(false); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnViewClick(true); });
    // Exit closes without running reports; view and print call btnViewClick with false and true.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);

    auto* options = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chbJssFm, chbJss, chbSort, chbDebh, chkBW, RadioGroup1, chbHzbFm,
                                                      chbHzb, chbPrintPart, chbPrintItem, chbKsg})
        options->addWidget(w);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnView, btnPrint, btnExit})
        buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(myTv, 1);
    top->addLayout(options);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    DispTv();
    cmbPart->addItem(QStringLiteral("所有分部"));
    for (int i = 0; context_.list && i < context_.list->Count(); ++i)
        cmbPart->addItem(q(context_.list->GetObject(i)->Mc));
    cmbPart->setCurrentIndex(0);
    setFixedSize(sizeHint());
}

TPrintFrm::~TPrintFrm() = default;

void TPrintFrm::DispTv()
{
    myTv->Items().Clear();
    // root_ is replaced after Clear, and the caption set to "打印" above becomes the project name.
    root_ = myTv->Items().AddChildObject(nullptr, context_.projectName, context_.projectOb);
    setWindowTitle(q(context_.projectName));
    // The project entry as selection ticks the root, a selected part ticks its node, and a
    // selection matching neither leaves nothing ticked.
    TMyTreeNode* selected = context_.selected == context_.projectOb ? root_ : nullptr;
    for (int i = 0; context_.list && i < context_.list->Count(); ++i) {
        TPartOb* part = context_.list->GetObject(i);
        TMyTreeNode* node = myTv->Items().AddChildObject(root_, part->Mc, part);
        if (part == context_.selected)
            selected = node;
    }
    myTv->SetCheckState(root_, csUnchecked);
    if (selected)
        myTv->SetCheckState(selected, csChecked);
    myTv->Expand(root_, false);
}

TMyTreeNode* TPrintFrm::PartNode(int index) const { return root_->GetItem(index); }

printrows::PrintOptions TPrintFrm::Options() const
{
    printrows::PrintOptions o;
    o.jssCover = chbJssFm->isChecked();
    o.jss = chbJss->isChecked();
    o.sort = chbSort->isChecked();
    // isVisibleTo works from the box's hidden flag, so it holds before the dialog is shown; a
    // checked but hidden box gives false.
    o.noQuotaNumber = chbDebh->isVisibleTo(this) && chbDebh->isChecked();
    o.withLocation = chkBW->isChecked();
    o.paper = RbA4Zx->isChecked()       ? printrows::PaperChoice::A4Portrait
              : RbB5Hx->isChecked()     ? printrows::PaperChoice::B5Landscape
              : RbAutoSize->isChecked() ? printrows::PaperChoice::ByGrid
                                        : printrows::PaperChoice::A4Landscape;
    o.hzbCover = chbHzbFm->isChecked();
    o.hzb = chbHzb->isChecked();
    o.hzbWithPart = chbPrintPart->isChecked();
    o.itemList = chbPrintItem->isChecked();
    o.blankSheet = chbKsg->isChecked();
    return o;
}

printrows::TreeTicks TPrintFrm::Ticks() const
{
    printrows::TreeTicks t;
    // partChecked follows the root's children in order, so its indexes match the list.
    t.anyTicked = myTv->IsChecked(root_);
    t.rootChecked = myTv->GetCheckState(root_) == csChecked;
    for (int i = 0; i < root_->GetCount(); ++i)
        t.partChecked.push_back(myTv->GetCheckState(root_->GetItem(i)) == csChecked);
    return t;
}

int TPrintFrm::widthOfA() const
{
    // Measures the letter a in the mapped 宋体 family at 9 points on this widget's device.
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPointSize(kMeasurePoints);
    return QFontMetrics(font, this).horizontalAdvance(QLatin1Char('a'));
}

void TPrintFrm::btnViewClick(bool print)
{
    printrows::PrintProject project;
    project.list = context_.list;
    project.name = context_.projectName;
    project.quotaDirect = context_.quotaDirect;
    project.resFormat = context_.resFormat;
    project.calcColWidth = context_.calcColWidth;
    project.widthOfA = widthOfA();
    // The runner lives only for this call; runnerHook may swap the pointer for another runner,
    // which must stay alive until RunReports returns.
    printing::QtReportRunner qtRunner(print ? printing::QtReportRunner::Mode::Print
                                            : printing::QtReportRunner::Mode::Preview,
                                      prompts_, this);
    printrows::ReportRunner* runner = &qtRunner;
    if (runnerHook)
        runnerHook(runner, print);
    // Options and Ticks are read at each click, so changes made between runs take effect.
    printrows::RunReports(project, Options(), Ticks(), prompts_, *runner);
}
