/*
 * Builds the full library editor window and keeps it in step with TDekEditor. One tab holds the
 * chapter tree and an editable quota grid with tool buttons; the other holds the navigation tree
 * and its grid, and each tree or grid gets its own actions. The constructor builds both tabs, then
 * creates the editor over the trees and both grid models and wires every action to an editor
 * method. Tool buttons only trigger actions. The editor reports changes through OnCommandsChanged,
 * and applyCommands maps its Commands flags onto enabled and visible states and grid editing.
 * Every way of closing goes through FormCloseQuery.
 */
#include "libraries/edit_dek_frm.h"

#include "libraries/logic/dek_session.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "platform/string_grid.h"
#include "platform/qt_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using platform::U;

namespace {

// Ctrl+F and F3 are bound on both the chapter tree and the grid. Tying each action to its own
// widget and its children lets the focused one handle the key without an ambiguous-shortcut clash.
QAction* ChildAction(QWidget* owner, const char* caption, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(U(caption), owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action); // hidden items keep their shortcuts working
    return action;
}

// Flat tool button that raises on hover, with its hint as the tooltip.
QToolButton* Button(QWidget* parent, const char* caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setText(U(caption));
    button->setToolTip(U(hint));
    button->setAutoRaise(true);
    return button;
}

// Widths are applied from column 0 in the order given; every row gets a height of 21.
void SetColumns(platform::TStringGrid* grid, std::initializer_list<int> widths)
{
    int col = 0;
    for (int width : widths)
        grid->grid().setColWidth(col++, width);
    grid->grid().setDefaultRowHeight(21);
}

} // namespace

// dialogs_ is declared before editor_, so it exists when the editor is given a reference to it and
// is destroyed after the editor.
TfrmEditDek::TfrmEditDek(ports::Prompts& prompts, QWidget* parent) : QDialog(parent), dialogs_(prompts, this)
{
    setWindowTitle(U("定额库编辑"));
    // Adds the maximize button; EditDek also opens the window maximised.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pcMain = new QTabWidget(this);
    layout->addWidget(pcMain);
    auto* sectionPage = new QWidget(pcMain);
    auto* navigationPage = new QWidget(pcMain);
    pcMain->addTab(sectionPage, U("定额库"));
    pcMain->addTab(navigationPage, U("定额导航"));
    buildSectionTab(sectionPage);
    buildNavigationTab(navigationPage);
    // The navigation tab is the one shown first.
    pcMain->setCurrentWidget(navigationPage);

    editor_ = std::make_unique<TDekEditor>(TDekEditor::Views{*tvSection, *tvDEDH, deGrid_, navGrid_}, prompts, dialogs_);
    editor_->OnCommandsChanged = [this] { applyCommands(); };
    // Same shift as the other editor window: row 5 scrolls model row 4 to the top.
    editor_->OnNavRowFound = [this](int row) {
        grdDEDH->scrollTo(grdDEDH->model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    };
    TDekEditor* ed = editor_.get();
    // The tree's S1 and the grid's pmSearchDe both run btnSearchClick, and N7 and pmSearchNext
    // both run pmSearchNextClick, so the search is the same from either widget. mmiImportByJJSoft
    // is deliberately left out.
    const std::pair<QAction*, void (TDekEditor::*)()> commands[] = {
        {pmAddSection, &TDekEditor::pmAddSectionClick},   {pmInsertSection, &TDekEditor::pmInsertSectionClick},
        {pmDelSection, &TDekEditor::pmDelSectionClick},   {pmCopySection, &TDekEditor::pmCopySectionClick},
        {pmPasteSection, &TDekEditor::pmPasteSectionClick}, {pmRename, &TDekEditor::pmRenameClick},
        {pmCheckIn, &TDekEditor::pmCheckInClick},         {pmExport, &TDekEditor::pmExportClick},
        {S1, &TDekEditor::btnSearchClick},                {N7, &TDekEditor::pmSearchNextClick},
        {N8, &TDekEditor::N8Click},                       {pmiMegDek, &TDekEditor::pmiMegDekClick},
        {pmAddRow, &TDekEditor::btnAddRowClick},          {pmInsertRow, &TDekEditor::btnInsertRowClick},
        {pmDelRow, &TDekEditor::btnDelRowClick},          {pmCopyRow, &TDekEditor::btnCopyRowClick},
        {pmPasteRow, &TDekEditor::btnPasteRowClick},      {pmSearchDe, &TDekEditor::btnSearchClick},
        {pmSearchNext, &TDekEditor::pmSearchNextClick},   {mmiAddChild_DEDH, &TDekEditor::mmiAddChild_DEDHClick},
        {mmiAdd_DEDH, &TDekEditor::mmiAdd_DEDHClick},     {mmiDelete_DEDH, &TDekEditor::mmiDelete_DEDHClick},
        {mmiSetNode_DEDH, &TDekEditor::mmiSetNode_DEDHClick},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, [ed, command = command] { (ed->*command)(); });
    const std::pair<QToolButton*, QAction*> buttons[] = {{btnAddRow, pmAddRow}, {btnInsertRow, pmInsertRow},
                                                         {btnDelRow, pmDelRow}, {btnCopyRow, pmCopyRow},
                                                         {btnPasteRow, pmPasteRow}, {btnSearch, pmSearchDe}};
    for (const auto& [button, action] : buttons)
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
    // close raises closeEvent, so the exit button is subject to the same close question.
    connect(btnExit, &QToolButton::clicked, this, &QDialog::close);
    // Sets the first enabled and visible states now that the editor exists.
    applyCommands();
}

TfrmEditDek::~TfrmEditDek()
{
    editor_.reset(); // detaches from the views before they go
    // The grids listen to the grid models, which are members: the pages holding them go while the models
    // are still there.
    delete pcMain;
}

void TfrmEditDek::buildSectionTab(QWidget* page)
{
    auto* split = new QSplitter(page);
    (new QHBoxLayout(page))->addWidget(split);
    tvSection = new TMyTreeView(split);
    tvSection->SetReadOnly(true);
    auto* right = new QWidget(split);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    sgDeEdit = new platform::TStringGrid(right, &deGrid_);
    SetColumns(sgDeEdit, {40, 68, 414, 60});
    deGrid_.options().editing = true;
    // With editing on, the grid accepts cell edits.
    deGrid_.options().tabs = true; // Tab ends an edit and goes on to the next cell, where typing goes on
    column->addWidget(sgDeEdit);
    auto* bar = new QHBoxLayout();
    btnAddRow = Button(right, "增加(&A)", "增加一行");
    btnInsertRow = Button(right, "插入(&I)", "在前前位置前插入一行");
    btnDelRow = Button(right, "删除(&D)", "删除当前行");
    btnCopyRow = Button(right, "复制(&C)", "复制当前行的定额内容");
    btnPasteRow = Button(right, "粘贴(&P)", "将剪贴板中的定额内容粘贴到当前行");
    btnSearch = Button(right, "查询(&S)", "查询定额");
    btnExit = Button(right, "退出(&X)", "退出定额库维护");
    for (QToolButton* b : {btnAddRow, btnInsertRow, btnDelRow, btnCopyRow, btnPasteRow, btnSearch, btnExit})
        bar->addWidget(b);
    bar->addStretch();
    column->addLayout(bar);
    // Extra width goes to the grid side; 220 and 700 are only the starting splitter sizes.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 700});

    pmAddSection = ChildAction(tvSection, "增加章节(&A)");
    pmInsertSection = ChildAction(tvSection, "插入章节(&I)");
    pmDelSection = ChildAction(tvSection, "删除章节(&D)");
    pmCopySection = ChildAction(tvSection, "复制章节(&C)");
    pmPasteSection = ChildAction(tvSection, "粘贴章节(&P)");
    pmRename = ChildAction(tvSection, "章节设置(&R)");
    pmCheckIn = ChildAction(tvSection, "导入章节(&K)");
    pmExport = ChildAction(tvSection, "导出章节(&E)");
    S1 = ChildAction(tvSection, "定额查询(&S)", QKeySequence(Qt::CTRL | Qt::Key_F));
    N7 = ChildAction(tvSection, "查找下一条(&N)", QKeySequence(Qt::Key_F3));
    N8 = ChildAction(tvSection, "导入格式化文本文件(&T)");
    pmiMegDek = ChildAction(tvSection, "合并定额库...");
    auto* sectionMenu = new QMenu(tvSection);
    sectionMenu->addActions({pmAddSection, pmInsertSection, pmDelSection});
    sectionMenu->addSeparator();
    sectionMenu->addActions({pmCopySection, pmPasteSection, pmRename});
    sectionMenu->addSeparator();
    sectionMenu->addActions({pmCheckIn, pmExport, S1, N7, N8, pmiMegDek});
    tvSection->SetPopupMenu(sectionMenu);

    pmAddRow = ChildAction(sgDeEdit, "增加一行(&A)");
    pmInsertRow = ChildAction(sgDeEdit, "插入一行(&I)");
    pmDelRow = ChildAction(sgDeEdit, "删除一行(&D)");
    pmCopyRow = ChildAction(sgDeEdit, "复制一行(&C)");
    pmPasteRow = ChildAction(sgDeEdit, "粘贴一行(&P)");
    pmSearchDe = ChildAction(sgDeEdit, "定额查询(&S)", QKeySequence(Qt::CTRL | Qt::Key_F));
    pmSearchNext = ChildAction(sgDeEdit, "查找下一条(&N)", QKeySequence(Qt::Key_F3));
    // The grid's right-click menu lists its own actions, and actions hidden by applyCommands do
    // not appear in it.
    sgDeEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmEditDek::buildNavigationTab(QWidget* page)
{
    auto* split = new QSplitter(page);
    (new QHBoxLayout(page))->addWidget(split);
    tvDEDH = new TMyTreeView(split);
    tvDEDH->SetReadOnly(true);
    grdDEDH = new platform::TStringGrid(split, &navGrid_);
    SetColumns(grdDEDH, {37, 54, 233, 54});
    // Clicks in the navigation grid select whole rows.
    grdDEDH->setSelectionBehavior(QAbstractItemView::SelectRows);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 500});
    mmiAddChild_DEDH = ChildAction(tvDEDH, "增加子节点");
    mmiAdd_DEDH = ChildAction(tvDEDH, "增加");
    mmiDelete_DEDH = ChildAction(tvDEDH, "删除");
    mmiSetNode_DEDH = ChildAction(tvDEDH, "节点设置");
    mmiImportByJJSoft = ChildAction(tvDEDH, "从计价软件中导入"); // does nothing
    auto* menu = new QMenu(tvDEDH);
    menu->addActions({mmiAddChild_DEDH, mmiAdd_DEDH, mmiDelete_DEDH, mmiSetNode_DEDH});
    menu->addSeparator();
    menu->addAction(mmiImportByJJSoft);
    tvDEDH->SetPopupMenu(menu);
}

void TfrmEditDek::applyCommands()
{
    // Before the editor exists, a default Commands is used; binding it to a const reference keeps
    // that temporary alive through the function.
    const TDekEditor::Commands& c = editor_ ? editor_->commands() : TDekEditor::Commands{};
    for (QAction* a : {pmAddRow, pmInsertRow, pmDelRow, pmCopyRow})
        a->setEnabled(c.gridCommands);
    for (QToolButton* b : {btnAddRow, btnInsertRow, btnDelRow, btnCopyRow})
        b->setEnabled(c.gridCommands);
    pmPasteRow->setEnabled(c.pasteRow);
    btnPasteRow->setEnabled(c.pasteRow);
    for (QAction* a : {pmRename, pmInsertSection, pmDelSection, pmCopySection, pmExport})
        a->setEnabled(c.chapterCommands);
    pmPasteSection->setEnabled(c.pasteSection);
    btnSearch->setEnabled(c.searchButton);
    // The grid's search item appears only while the editor allows searching; it is not merely
    // disabled.
    pmSearchDe->setVisible(c.searchMenu);
    // The chapter tree's search item stays hidden (its shortcut works while the command exists); its "search
    // next" shows, as the grid's does, once a search has found something.
    S1->setVisible(false);
    S1->setEnabled(c.searchMenu);
    N7->setVisible(c.searchNext);
    N7->setEnabled(c.searchNext);
    pmSearchNext->setVisible(c.searchNext);
    // When the grid is not editable, cells cannot be edited and selection switches to whole rows.
    deGrid_.options().editing = c.gridEditable;
    sgDeEdit->setSelectionBehavior(c.gridEditable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void TfrmEditDek::closeEvent(QCloseEvent* event)
{
    // When FormCloseQuery returns false, ignoring the event keeps the window open.
    if (editor_->FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TfrmEditDek::reject()
{
    // QDialog's default reject only hides the dialog without raising closeEvent; going through
    // close makes Escape ask the same question.
    close();
}

bool EditDek(const std::string& fileName, TSectionList* list, ports::Prompts& prompts, QWidget* parent)
{
    TfrmEditDek form(prompts, parent);
    // Init returns nothing here. The result comes from CommittedToCaller after the window closes.
    form.Init(fileName, list);
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
    return form.editor().CommittedToCaller();
}

void EditSupplementaryDek(ports::Prompts& prompts, QWidget* parent)
{
    const std::string file = SupplementaryLibraryFile();
    // An empty path means there is no supplementary library file, so the user is warned and no
    // editor opens.
    if (file.empty()) {
        prompts.messageBox(NoSupplementaryLibraryText(), cp936::gbk("补充定额库"), ports::MsgIcon::Warning,
                           ports::MsgButtons::OK);
        return;
    }
    // The session is marked changed only when the editor reports that it committed its edits to
    // the session's list.
    if (EditDek(file, SessionSupplementaryLibrary(), prompts, parent))
        MarkSessionSupplementaryLibraryChanged();
}
