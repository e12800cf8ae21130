/*
 * Builds the supplementary-library editor window and hands all of its behaviour to a TBcDekEditor.
 * The constructor lays out a read-only tree beside a four-column grid drawn from the form's own
 * grid model, with a row of buttons underneath. Tree actions and the Ctrl+F action call editor
 * member functions, and most buttons only trigger those actions, so a button and its menu item
 * take the same path. The editor also gets a callback that opens the node-property dialog and
 * hooks that scroll the grid. Teardown order matters: the editor goes first, then the grid widget,
 * then the members.
 */
#include "libraries/bc_edit_dek_frm.h"

#include "core/text/cp936.h"
#include "libraries/bc_de_option_frm.h"
#include "libraries/edit_dek_frm.h"
#include "libraries/logic/dek_session.h"
#include "platform/string_grid.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using platform::U;

namespace {

// Fixed window size in pixels; the tree keeps 200 of the 610 and the grid, added with stretch 1,
// takes the rest.
constexpr int kWidth = 610;
constexpr int kHeight = 370;
constexpr int kTreeWidth = 200;

// With the window shortcut context, a shortcut works wherever focus is inside the owner's window,
// not only on the owner widget.
QAction* WindowAction(QWidget* owner, const char* caption, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(U(caption), owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action); // hidden items keep their shortcuts working
    return action;
}

} // namespace

TfrmBcEditDek::TfrmBcEditDek(ports::Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setWindowTitle(U("用户补充定额库编辑"));
    setFixedSize(kWidth, kHeight);
    // Centres the window on the primary screen's usable area; with no screen it keeps Qt's default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout();
    TvBcDe = new TMyTreeView(this);
    TvBcDe->SetReadOnly(true);
    TvBcDe->setFixedWidth(kTreeWidth);
    sgBcDe = new platform::TStringGrid(this, &grid_);
    grid_.options().editing = true; // typing shows on screen only; nothing reaches the library
    grid_.options().tabs = true;
    // Pixel widths for the four columns of the grid model.
    grid_.setColWidth(0, 36);
    grid_.setColWidth(1, 70);
    grid_.setColWidth(2, 190);
    grid_.setColWidth(3, 60);
    grid_.setDefaultRowHeight(21);
    top->addWidget(TvBcDe);
    top->addWidget(sgBcDe, 1);
    layout->addLayout(top, 1);

    auto* bar = new QHBoxLayout();
    // Pairs each button member's address with its caption so that one loop can create and place
    // them all in this order.
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&btnNewNode, "新增"},     {&BtnInsetNode, "插入"},    {&BtnDelNode, "删除"},
        {&BtnRenNode, "重命名"},   {&BtnqueryDe, "定额查找"},  {&BtnEditDe, "编辑定额"},
        {&BtnreshedDE, "刷新定额"}, {&btnExit, "退出(&X)"},
    };
    for (const auto& [button, caption] : buttons) {
        *button = new QPushButton(U(caption), this);
        (*button)->setAutoDefault(false);
        bar->addWidget(*button);
    }
    btnExit->setToolTip(U("退出定额库维护"));
    layout->addLayout(bar);

    // The tree actions have no shortcuts and are reached through the tree's popup menu or the
    // forwarded buttons.
    pmAddNode = WindowAction(TvBcDe, "增加节点(&A)");
    pmInsertNode = WindowAction(TvBcDe, "插入节点(&I)");
    pmDelNode = WindowAction(TvBcDe, "删除节点(&D)");
    pmRenNode = WindowAction(TvBcDe, "重命名");
    PmiSetOption = WindowAction(TvBcDe, "属性设置");
    // S1 belongs to the dialog rather than the tree, so Ctrl+F works from the grid as well; it is
    // in no menu.
    S1 = WindowAction(this, "定额查找(&S)", QKeySequence(Qt::CTRL | Qt::Key_F));
    auto* menu = new QMenu(TvBcDe);
    menu->addActions({pmAddNode, pmInsertNode, pmDelNode, pmRenNode});
    menu->addSeparator();
    menu->addAction(PmiSetOption);
    TvBcDe->SetPopupMenu(menu);

    // The property callback parents the dialog to this form and passes its accept result back to
    // the editor as a bool.
    editor_ = std::make_unique<TBcDekEditor>(TBcDekEditor::Views{*TvBcDe, grid_}, prompts,
                                             [this](TDHNodeParams& params) { return ShowBcDeOption(params, this); });
    editor_->OnNodeRowFound = [this](int row) {
        // The editor's row is shifted down by one before scrolling: row 5 puts model row 4 at the
        // top of the view.
        sgBcDe->scrollTo(sgBcDe->model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    };
    editor_->OnSearchRowFound = [this](int row) { sgBcDe->scrollToCell(0, row); };

    TBcDekEditor* ed = editor_.get();
    const std::pair<QAction*, void (TBcDekEditor::*)()> commands[] = {
        {pmAddNode, &TBcDekEditor::pmAddNodeClick}, {pmInsertNode, &TBcDekEditor::pmInsertNodeClick},
        {pmDelNode, &TBcDekEditor::pmDelNodeClick}, {pmRenNode, &TBcDekEditor::pmRenNodeClick},
        {PmiSetOption, &TBcDekEditor::PmiSetOptionClick}, {S1, &TBcDekEditor::S1Click},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, [ed, command = command] { (ed->*command)(); });
    const std::pair<QPushButton*, QAction*> forwarded[] = {
        {btnNewNode, pmAddNode}, {BtnInsetNode, pmInsertNode}, {BtnDelNode, pmDelNode},
        {BtnRenNode, pmRenNode}, {BtnqueryDe, S1}};
    for (const auto& [button, action] : forwarded)
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // "编辑定额" and "刷新定额" have no menu action, so their buttons are wired directly.
    connect(BtnEditDe, &QPushButton::clicked, this, [this] { BtnEditDeClick(); });
    connect(BtnreshedDE, &QPushButton::clicked, this, [ed] { ed->BtnreshedDEClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

TfrmBcEditDek::~TfrmBcEditDek()
{
    editor_.reset(); // detaches from the views before they go
    delete sgBcDe;   // before the grid model it shows
}

void TfrmBcEditDek::BtnEditDeClick()
{
    // Passing no list makes EditDek work on the library file itself; whether it committed anything
    // is not used here.
    EditDek(editor_->LibraryPath(), nullptr, prompts_, this);
}

void TfrmBcEditDek::done(int result)
{
    if (!closed_) { // the close button, "退出(&X)" and Escape all end here
        // The flag keeps FormClose to a single call even when done is reached more than once.
        closed_ = true;
        editor_->FormClose();
    }
    QDialog::done(result);
}

bool EditBcDek(TSectionList* list, const std::string& name, ports::Prompts& prompts, QWidget* parent)
{
    TfrmBcEditDek form(prompts, parent);
    // When Init refuses the name, the window is never shown and the function returns false.
    if (!form.Init(list, name))
        return false;
    form.exec();
    return true;
}

void mmiEdtIdxClick(ports::Prompts& prompts, QWidget* parent)
{
    // The name is converted to code page 936 because Init takes names in that encoding.
    EditBcDek(SessionSupplementaryLibrary(), cp936::gbk("用户补充定额库"), prompts, parent);
}
