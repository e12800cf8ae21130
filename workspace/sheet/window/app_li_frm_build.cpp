// The sheet window's controls, menus and panes.

#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/sheet_layout.h"
#include "workspace/sheet/token_text.h"
#include "workspace/sheet/window/command_door_qt.h"
#include "workspace/sheet/window/tree_images.h"

#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "platform/flow_layout.h"
#include "platform/one_line_input.h"
#include "platform/string_grid.h"
#include "tools/dock_panel.h"
#include "tools/symbol_panel_frm.h"
#include "tools/virtual_keyboard_frm.h"
#include "treeview/my_tree_view.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using platform::U;

namespace {

// Starting widths in pixels of the quota pane's two sides: 260 for the chapter and search tabs,
// 500 for the quota grid. QSplitter scales them to the space it actually has.
constexpr int kPaneSplit[] = {260, 500};
// Least width of the library combo, counted in characters rather than pixels (see BuildQuotaPane),
// so it follows the font.
constexpr int kLibraryComboChars = 12;

// A hint holds a short and a long text separated by "|": the short one is the tool tip, the long one the
// status text.
void SetHint(QWidget* w, const char* hint)
{
    // The hint is converted before it is split, so the index of '|' counts QString characters.
    // Example: "精确规格定位|  精确规格定位" gives the tool tip "精确规格定位" and the status text "  精确规格定位", with
    // its leading blanks kept. A hint without a bar sets both to the whole text. Only the first
    // bar splits; any later bar stays in the status text.
    const QString h = U(hint);
    const int bar = h.indexOf('|');
    w->setToolTip(bar < 0 ? h : h.left(bar));
    w->setStatusTip(bar < 0 ? h : h.mid(bar + 1));
}

// An auto-raised tool button draws no frame until the mouse is over it. A null hint leaves both
// tips unset.
QToolButton* FlatButton(QWidget* parent, const char* caption, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setText(U(caption));
    b->setAutoRaise(true);
    if (hint)
        SetHint(b, hint);
    return b;
}

// The shortcut is live only while the focus is inside a widget the action was added to. That is
// why BuildMenus adds the menus' actions to the sheet itself. With an empty key the action keeps
// Qt's default context and gets no shortcut.
QAction* AddItem(QMenu* menu, const char* caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(U(caption));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}

// Column count follows the header count. Two rows are made: row 0 holds the headers (in code page
// 936, as the grid holds its text) and row 1 is the first data row. Widths are applied in order
// from column 0.
platform::TStringGrid* PlainGrid(QWidget* parent, view::GridModel* model, std::initializer_list<const char*> headers,
                                 std::initializer_list<int> widths)
{
    auto* g = new platform::TStringGrid(parent, model);
    view::GridModel& m = g->grid();
    m.setColCount(static_cast<int>(headers.size()));
    m.setRowCount(2);
    int c = 0;
    for (const char* h : headers)
        m.setCell(c++, 0, cp936::gbk(h));
    c = 0;
    for (int w : widths)
        m.setColWidth(c++, w);
    return g;
}

// A control whose command comes with later work: shown, switched off, so that using it never does nothing.
template <class W>
W* Later(W* control)
{
    control->setEnabled(false);
    return control;
}

// The ten token items; each hands its caption to the sheet (TAppLiFrm::WireSearch).
void AddHsMenuItems(TAppLiFrm* self, QMenu* menu)
{
    // Here the hint becomes both the status text and the tool tip as it stands, with no '|' split
    // as in SetHint. No handler is connected in this loop.
    for (const sheet::TokenItem& t : sheet::TokenItems()) {
        QAction* a = menu->addAction(U(t.caption));
        a->setStatusTip(U(t.hint));
        a->setToolTip(U(t.hint));
    }
}

} // namespace

// Precondition: calcGrid_, totalsGrid_ and door_ must already exist, because the item page hands
// calcGrid_ to sgCalc, the totals page hands totalsGrid_ to sgTatol, and BuildItemPage calls
// BuildBottomPane, which builds the quota pane.
void SheetFormBuilder::BuildLayout(TAppLiFrm* self)
{
    auto* outer = new QHBoxLayout(self);
    outer->setContentsMargins(0, 0, 0, 0);
    // The splitter is parented to the window and also held by body_. So it is deleted with the
    // window's members, ahead of the children that ~QWidget deletes (see the member order in the
    // header).
    self->body_ = std::make_unique<QSplitter>(Qt::Horizontal, self);
    QSplitter* splPart = self->body_.get();
    splPart->setObjectName("splPart");
    outer->addWidget(splPart);
    // The tree panel becomes splitter index 0 and the page tabs index 1. The stretch factor below
    // refers to index 1, so extra width goes to the pages and the tree keeps its width.
    splPart->addWidget(BuildTreePanel(self));
    self->pgcProject = new QTabWidget(splPart);
    self->pgcProject->setObjectName("pgcProject");
    // BuildItemPage also makes sgCalc and the whole bottom pane. BuildEditors and BuildMenus need
    // both, so BuildLayout has to run before them.
    self->tbsCalc = BuildItemPage(self);
    self->tbsTotal = BuildTotalsPage(self);
    // The item page is tab 0 and the totals page tab 1.
    self->pgcProject->addTab(self->tbsCalc, U("工程量输入"));
    self->pgcProject->addTab(self->tbsTotal, U("工程汇总/分部汇总"));
    splPart->addWidget(self->pgcProject);
    splPart->setStretchFactor(1, 1);
    splPart->setSizes({180, 1000});
}

QWidget* SheetFormBuilder::BuildTreePanel(TAppLiFrm* self)
{
    self->pnlTree = new QWidget(self);
    self->pnlTree->setObjectName("pnlTree");
    auto* v = new QVBoxLayout(self->pnlTree);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Panel5 is the strip of part buttons above the tree.
    auto* Panel5 = new QWidget(self->pnlTree);
    // The strip wraps its buttons onto further rows rather than squeeze them: their captions stay readable
    // in a narrow panel and at a large font, and the move arrows are drawn as tall as a caption's line.
    auto* h = new platform::FlowLayout(Panel5);
    h->setContentsMargins(1, 1, 1, 1);
    h->setSpacing(0);
    // Each row holds an object name, a caption and a hint. An empty caption marks a button that is
    // drawn as an arrow instead.
    const char* const partButtons[][3] = {{"btnAddFB", "增", "增加"},        {"btnDelFB", "删", "删除"},
                                          {"ReNameFB", "更名", "重命名"},    {"btnMoveDownFb", "", "向下移动"},
                                          {"btnMoveUpFB", "", "向上移动"},   {"btnCopyFb", "复制", "复制分部"},
                                          {"btnPaserFB", "粘贴", "粘贴分部"}};
    for (const auto& pb : partButtons) {
        QToolButton* tb = FlatButton(Panel5, pb[1], pb[2]);
        tb->setObjectName(pb[0]);
        // Only the two move buttons have empty captions. Up or down is chosen by object name. The
        // icon is sized to the font's line height, so the arrow matches a caption line at any font
        // size.
        if (!*pb[1]) {
            const bool up = QString::fromUtf8(pb[0]) == "btnMoveUpFB";
            tb->setIcon(tb->style()->standardIcon(up ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
            const int line = tb->fontMetrics().height();
            tb->setIconSize(QSize(line, line));
        }
        h->addWidget(tb);
    }
    v->addWidget(Panel5);
    // The parts tree takes most of the panel's height (stretch 1), under the button strip.
    self->MyTv = new TMyTreeView(self->pnlTree);
    self->MyTv->setObjectName("MyTv");
    self->MyTv->SetImages(sheet::TreeImages());
    self->MyTv->setIndentation(19);
    self->MyTv->setToolTip(QString());
    v->addWidget(self->MyTv, 1);
    // The start width of 180 matches the first size BuildLayout gives the splitter. The panel can
    // still be dragged down to 60 pixels.
    self->pnlTree->setMinimumWidth(60);
    self->pnlTree->resize(180, self->pnlTree->height());
    return self->pnlTree;
}

// Builds the item page from top to bottom: the search strip, then a vertical splitter with the
// grid and its button strip above the bottom pane.
QWidget* SheetFormBuilder::BuildItemPage(TAppLiFrm* self)
{
    auto* page = new QWidget(self);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    self->pnlSearch = new QWidget(page);
    self->pnlSearch->setObjectName("pnlSearch");
    auto* s = new QHBoxLayout(self->pnlSearch);
    s->setContentsMargins(4, 2, 4, 2);
    s->addWidget(new QLabel(U("项目定位："), self->pnlSearch));
    // Editable with NoInsert and no completer: typed text never adds an entry to the list, and Qt
    // offers no completion popup while typing.
    self->SearchCob = new QComboBox(self->pnlSearch);
    self->SearchCob->setObjectName("SearchCob");
    self->SearchCob->setEditable(true);
    self->SearchCob->setInsertPolicy(QComboBox::NoInsert);
    self->SearchCob->setCompleter(nullptr);
    self->SearchCob->setMinimumWidth(160);
    SetHint(self->SearchCob, "精确规格定位|  精确规格定位");
    s->addWidget(self->SearchCob);
    self->btnQuery = new QPushButton(U("模糊查询"), self->pnlSearch);
    self->btnQuery->setObjectName("btnQuery");
    SetHint(self->btnQuery, "模糊查询");
    s->addWidget(self->btnQuery);
    // F3 searches wherever the focus is in the sheet; the expression editor keeps the key for its own menu.
    self->QryAcion = new QAction(U("模糊查询"), self);
    self->QryAcion->setObjectName("QryAcion");
    self->QryAcion->setShortcut(QKeySequence(Qt::Key_F3));
    self->QryAcion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    self->addAction(self->QryAcion);
    s->addSpacing(12);
    // Start states: "显示说明行" and "动态更新" are checked, "说明分行处理" and "最大化输入" are not.
    self->DisMemcb = new QCheckBox(U("显示说明行"), self->pnlSearch);
    self->DisMemcb->setChecked(true);
    SetHint(self->DisMemcb, "  是否显示说明行");
    self->memoOnlycb = new QCheckBox(U("说明分行处理"), self->pnlSearch);
    SetHint(self->memoOnlycb, "是否分行处理说明|  是否分行处理说明，即各说明行修改时不会相互影响");
    self->DynaColcb = new QCheckBox(U("动态更新"), self->pnlSearch);
    self->DynaColcb->setChecked(true);
    SetHint(self->DynaColcb, "动态更新|  动态更新正在修改的计算试包括颜色更新，如果计算式很长，使用此功能将会使编辑速度有所偏慢！");
    self->cbMaxInput = new QCheckBox(U("最大化输入"), self->pnlSearch);
    SetHint(self->cbMaxInput, "最大化输入");
    // The four boxes go in this order, after a 12-pixel gap.
    for (QCheckBox* c : {self->DisMemcb, self->memoOnlycb, self->DynaColcb, self->cbMaxInput})
        s->addWidget(c);
    s->addStretch();
    v->addWidget(self->pnlSearch);

    // Index 0 (grid and buttons) takes the extra height through the stretch factor below. The
    // bottom pane starts at 190 of 790 pixels.
    self->splDH = new QSplitter(Qt::Vertical, page);
    self->splDH->setObjectName("splDH");
    auto* middle = new QWidget(self->splDH);
    auto* m = new QVBoxLayout(middle);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(0);
    // The grid widget shows calcGrid_, which the window holds in a unique_ptr.
    self->sgCalc = new platform::TStringGrid(middle, self->calcGrid_.get());
    self->sgCalc->setObjectName("sgCalc");
    // A filter on the viewport lets the window see mouse events on the cells. The three in-place
    // editors are made as children of this same viewport in BuildEditors.
    self->sgCalc->viewport()->installEventFilter(self);
    self->sgCalc->installEventFilter(self); // keys typed while the grid has the focus
    m->addWidget(self->sgCalc, 1);
    auto* Panel1 = new QWidget(middle);
    auto* b = new QHBoxLayout(Panel1);
    b->setContentsMargins(2, 1, 2, 1);
    b->setSpacing(0);
    // Same three-field rows as the part buttons. Every caption is non-empty, so none of these gets
    // an icon.
    const char* const buttons[][3] = {
        {"copyspd", "复制", "复制子目"},      {"CutSpd", "剪切", "剪切子目"},     {"pastggspd", "粘贴", "粘贴子目"},
        {"btnBlockPaste", "块粘贴", "块粘贴"}, {"btnAddZm", "增加", "增加子目"},   {"insertspd", "插入", "插入子目"},
        {"DDeletespd", "删除", "删除子目"},   {"MCopySpd", "复制(导入)", "复制其它工程项目"},
        {"btnSymbols", "常用字符", "常用字符"}, {"btnFullFind", "全文查找", "全文查找"},
        {"sbRefush", "刷新", "刷新"},         {"btnSort", "排序", "排序"}};
    for (const auto& bt : buttons) {
        // Only a caption, hint and object name are set here; no command is connected in this file.
        QToolButton* tb = FlatButton(Panel1, bt[1], bt[2]);
        tb->setObjectName(bt[0]);
        b->addWidget(tb);
    }
    b->addStretch();
    m->addWidget(Panel1);
    self->splDH->addWidget(middle);
    self->splDH->addWidget(BuildBottomPane(self));
    self->splDH->setStretchFactor(0, 1);
    self->splDH->setSizes({600, 190});
    v->addWidget(self->splDH, 1);
    return page;
}

QWidget* SheetFormBuilder::BuildTotalsPage(TAppLiFrm* self)
{
    auto* page = new QWidget(self);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    // Seven headers matched by seven widths. The grid shows totalsGrid_, which the window holds.
    self->sgTatol = PlainGrid(page, self->totalsGrid_.get(), {"序号", "项目类别", "项目编号", "项目名称", "数量", "单位", "部位"},
                        {40, 59, 69, 302, 94, 57, 66});
    self->sgTatol->setObjectName("sgTatol");
    v->addWidget(self->sgTatol, 1);
    auto* pnlHZOperation = new QWidget(page);
    pnlHZOperation->setObjectName("pnlHZOperation");
    self->pnlHZOperation = pnlHZOperation;
    auto* h = new QHBoxLayout(pnlHZOperation);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(new QLabel(U("定额库："), pnlHZOperation));
    // The combo of libraries is left empty here.
    self->cmbInfoPrice = new QComboBox(pnlHZOperation);
    h->addWidget(self->cmbInfoPrice);
    self->btnReTotal = new QPushButton(U("重新汇总"), pnlHZOperation);
    self->btnMarge = new QPushButton(U("合并相同项"), pnlHZOperation);
    // This button is not kept in a member; its object name is the only handle left to it.
    auto* btnTotleFind = new QPushButton(U("全文查找"), pnlHZOperation);
    btnTotleFind->setObjectName("btnTotleFind");
    for (QPushButton* b : {self->btnReTotal, self->btnMarge, btnTotleFind})
        h->addWidget(b);
    h->addWidget(new QLabel(U("导出选项："), pnlHZOperation));
    self->cbExportSelect = new QComboBox(pnlHZOperation);
    self->cbExportSelect->setObjectName("cbExportSelect");
    // The four export choices, in index order 0 to 3.
    for (const char* item : {"05清单", "04清单", "岚通本", "汇岚算价"})
        self->cbExportSelect->addItem(U(item));
    h->addWidget(self->cbExportSelect);
    self->btnExportTj = new QPushButton(U("导出"), pnlHZOperation);
    self->btnExportTj->setToolTip(U("按导出选项导出汇总表"));
    h->addWidget(self->btnExportTj);
    h->addStretch();
    v->addWidget(pnlHZOperation);
    return page;
}

QWidget* SheetFormBuilder::BuildBottomPane(TAppLiFrm* self)
{
    // Tabs sit at the bottom. Their order is 定额导航 (0), 清单导航 (1), 操作手册 (2) and 虚拟键盘 (3).
    self->tQdZJSearch = new QTabWidget(self);
    self->tQdZJSearch->setObjectName("tQdZJSearch");
    self->tQdZJSearch->setTabPosition(QTabWidget::South);

    // 定额导航: chapters and search on the left, the library's quotas on the right.
    self->tQdZJSearch->addTab(BuildQuotaPane(self), U("定额导航"));

    // 清单导航: the bill tree over its search bar, the bill items on the right.
    auto* bill = new QSplitter(Qt::Horizontal, self->tQdZJSearch);
    auto* billLeft = new QWidget(bill);
    auto* bv = new QVBoxLayout(billLeft);
    bv->setContentsMargins(0, 0, 0, 0);
    self->TvQd = new TMyTreeView(billLeft);
    self->TvQd->setObjectName("TvQd");
    bv->addWidget(self->TvQd, 1);
    // The layout is made without a parent; addLayout below puts it into billLeft's column under
    // the tree.
    auto* billBar = new QHBoxLayout;
    billBar->addWidget(new QLabel(U("检索清单:"), billLeft));
    self->edtQdKeyword = new QLineEdit(billLeft);
    self->edtQdKeyword->setObjectName("edtQdKeyword");
    billBar->addWidget(self->edtQdKeyword, 1);
    bv->addLayout(billBar);
    self->sgQdk = PlainGrid(bill, nullptr, {"序号", "编号", "清单名称", "单位"}, {37, 72, 233, 54});
    self->sgQdk->setObjectName("sgQdk");
    bill->setSizes({260, 500});
    self->tQdZJSearch->addTab(bill, U("清单导航"));

    self->mmoQuickHelp = new QPlainTextEdit(self->tQdZJSearch);
    self->mmoQuickHelp->setObjectName("mmoQuickHelp");
    self->mmoQuickHelp->setReadOnly(true);
    // The help lines are joined with newlines into one read-only text.
    QStringList help;
    for (const std::string& line : sheet::QuickHelpLines())
        help << QString::fromStdString(line);
    self->mmoQuickHelp->setPlainText(help.join('\n'));
    self->tQdZJSearch->addTab(self->mmoQuickHelp, U("操作手册"));

    // 虚拟键盘: the keyboard and the symbol panel, each under a title bar that floats and docks it.
    auto* keys = new QWidget(self->tQdZJSearch);
    auto* kh = new QHBoxLayout(keys);
    kh->setContentsMargins(0, 0, 0, 0);
    self->VirtualKeyboard = new TVirtualKeyboard;
    // Text picked on the symbol panel goes to InsertIntoEditor. That types it into the sheet's
    // active edit box at its caret or over its selection.
    self->SymbolPanel = new TSymbolPanel(nullptr, [self](const std::string& text) { self->InsertIntoEditor(text); });
    kh->addWidget(new TDockPanel(keys, U("虚拟键盘(双击活动/停靠)"), self->VirtualKeyboard));
    kh->addWidget(new TDockPanel(keys, U("常用符号(双击活动/停靠)"), self->SymbolPanel), 1);
    self->tQdZJSearch->addTab(keys, U("虚拟键盘"));
    // The pane opens on the manual tab rather than the first tab.
    self->tQdZJSearch->setCurrentWidget(self->mmoQuickHelp);
    return self->tQdZJSearch;
}

// Precondition: MyTv, sgCalc and JssEdt must exist, and so must door_, because the menus are
// attached to and connected to them. BuildLayout and BuildEditors must therefore run first.
void SheetFormBuilder::BuildMenus(TAppLiFrm* self)
{
    self->pmTreeOp = new QMenu(self);
    self->pmiRename = AddItem(self->pmTreeOp, "重命名");
    self->pmiSetRef = AddItem(self->pmTreeOp, "设为引用分部");
    // Items without a member pointer get an object name, which is their only handle after this
    // function.
    AddItem(self->pmTreeOp, "生成汇总分部")->setObjectName("pmiGetTotal");
    self->pmTreeOp->addSeparator();
    self->pmiAddPart = AddItem(self->pmTreeOp, "增加分部");
    self->pmiInsPart = AddItem(self->pmTreeOp, "插入分部");
    self->pmiDelPart = AddItem(self->pmTreeOp, "删除分部");
    AddItem(self->pmTreeOp, "上    移")->setObjectName("pmiMoveUpFB");
    AddItem(self->pmTreeOp, "下    移")->setObjectName("pmiMoveDownFb");
    self->pmTreeOp->addSeparator();
    self->pmiCopyPart = AddItem(self->pmTreeOp, "复制分部");
    self->pmiPastePart = AddItem(self->pmTreeOp, "粘贴分部");
    self->pmTreeOp->addSeparator();
    AddItem(self->pmTreeOp, "导入")->setObjectName("pmInportOther");
    // The tree shows this menu as its popup.
    self->MyTv->SetPopupMenu(self->pmTreeOp);

    self->popGg = new QMenu(self);
    AddItem(self->popGg, "刷新", QKeySequence(Qt::Key_F2))->setObjectName("pmRefush");
    self->popGg->addSeparator();
    AddItem(self->popGg, "增加子目")->setObjectName("pmAddGG");
    AddItem(self->popGg, "插入子目")->setObjectName("pmInsertGG");
    AddItem(self->popGg, "删除子目")->setObjectName("pmDeleteGG");
    self->popGg->addSeparator();
    AddItem(self->popGg, "复制子目")->setObjectName("pmiCopyGG");
    AddItem(self->popGg, "剪切子目")->setObjectName("pmiCutGG");
    AddItem(self->popGg, "拆分子目")->setObjectName("pmDevidegg");
    QMenu* paste = self->popGg->addMenu(U("粘贴子目"));
    AddItem(paste, "粘贴定额及计算式")->setObjectName("pmPaseGG");
    // Ctrl+M and Ctrl+T sit in a submenu. Their actions are added to the window separately below.
    AddItem(paste, "追加计算式", QKeySequence(Qt::CTRL | Qt::Key_M))->setObjectName("pmMergeJss");
    AddItem(paste, "替换计算式", QKeySequence(Qt::CTRL | Qt::Key_T))->setObjectName("pmPaseJss");
    QMenu* block = self->popGg->addMenu(U("块操作"));
    AddItem(block, "复制计算式行")->setObjectName("pmiCopyJssRow");
    AddItem(block, "复制说明行")->setObjectName("pmiCopyMemRow");
    self->popGg->addSeparator();
    // One command on both menus, so that F4 names one action.
    QAction* copyResult = AddItem(self->popGg, "复制结果", QKeySequence(Qt::Key_F4));
    copyResult->setObjectName("pmJgCopy");
    self->popGg->addSeparator();
    AddItem(self->popGg, "常用字符...")->setObjectName("pmConstChar");
    AddItem(self->popGg, "复制其它工程...")->setObjectName("pmMCopy");
    self->popGg->addSeparator();
    self->pmHideTree = AddItem(self->popGg, "显示/隐藏分项工程列表", QKeySequence(Qt::Key_F8));
    self->pmHideTree->setCheckable(true);
    self->pmHideTree->setChecked(true);
    // The handler runs through the door as one command. The action starts checked, matching the
    // shown tree. Qt flips the check before it emits triggered, so the handler sees the new state.
    sheet::door::OnCommand(*self->door_, self->pmHideTree, &QAction::triggered, self,
                           [self] { self->controller_->Parts().pmHideTreeClick(); });
    self->pmiHideDeDH = AddItem(self->popGg, "显示/隐藏定额导航", QKeySequence(Qt::Key_F9));
    self->pmiHideDeDH->setCheckable(true);
    self->pmiHideDeDH->setChecked(true);
    sheet::door::OnCommand(*self->door_, self->pmiHideDeDH, &QAction::triggered, self,
                           [self] { self->controller_->Parts().pmiHideDeDHClick(); });
    QMenu* sort = self->popGg->addMenu(U("按子目定额排序"));
    AddItem(sort, "升序排序")->setObjectName("N8");
    AddItem(sort, "降序排序")->setObjectName("N9");
    self->PmiExport = AddItem(self->popGg, "计算式导出到Excel");
    self->mniAddByBcDe = AddItem(self->popGg, "增加到补充定额库");
    self->mniAddByBcDe->setObjectName("mniAddByBcDe");
    // For a widget with a viewport, Qt reports the context-menu point in viewport coordinates,
    // hence viewport()->mapToGlobal.
    self->sgCalc->setContextMenuPolicy(Qt::CustomContextMenu);
    sheet::door::OnCommand(*self->door_, self->sgCalc, &QWidget::customContextMenuRequested, self,
                           [self](const QPoint& p) { self->popGg->popup(self->sgCalc->viewport()->mapToGlobal(p)); });
    // The shortcuts work while the focus is anywhere in the sheet.
    self->addActions(self->popGg->actions());
    // popGg->actions() holds only each submenu's own action, not the items inside it. Without this
    // loop, Ctrl+M, Ctrl+T and the block and sort items would have no shortcut unless their menu
    // was open.
    for (QMenu* sub : {paste, block, sort})
        self->addActions(sub->actions());

    // The expression editor's menu.
    self->popJss = new QMenu(self);
    AddItem(self->popJss, "计算及注释", QKeySequence(Qt::Key_F5));
    QAction* copy = AddItem(self->popJss, "复制", QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* cut = AddItem(self->popJss, "剪切", QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* pasteText = AddItem(self->popJss, "粘贴", QKeySequence(Qt::CTRL | Qt::Key_V));
    // Copy, cut and paste call the editor's own slots directly, not through the door.
    QObject::connect(copy, &QAction::triggered, self->JssEdt, &QLineEdit::copy);
    QObject::connect(cut, &QAction::triggered, self->JssEdt, &QLineEdit::cut);
    QObject::connect(pasteText, &QAction::triggered, self->JssEdt, &QLineEdit::paste);
    AddItem(self->popJss, "引用...", QKeySequence(Qt::Key_F6));
    // The token items: a submenu of the editor's menu, and the menu F7 opens at the mouse.
    self->popTokenS = new QMenu(self);
    QMenu* tokens = self->popJss->addMenu(U("套用{...}"));
    QAction* pmiToken = tokens->menuAction();
    pmiToken->setObjectName("pmiToken");
    // F7 is set on the submenu's action. The popTokenS menu gets the same items as a separate set
    // of actions.
    pmiToken->setShortcut(QKeySequence(Qt::Key_F7));
    pmiToken->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pmiToken->setStatusTip(U("套用到选择中"));
    for (QMenu* menu : {self->popTokenS, tokens})
        AddHsMenuItems(self, menu);
    // One action can sit in several menus. This reuses the pmJgCopy action made for popGg, so F4
    // stays one action.
    self->popJss->addAction(copyResult);
    // F3 is this command only while the expression editor has the focus.
    AddItem(self->popJss, "插入空行", QKeySequence(Qt::Key_F3))->setObjectName("pmInsEmptRow");
    // The editor's point is in its own coordinates, so the editor itself maps it.
    self->JssEdt->setContextMenuPolicy(Qt::CustomContextMenu);
    sheet::door::OnCommand(*self->door_, self->JssEdt, &QWidget::customContextMenuRequested, self,
                           [self](const QPoint& p) { self->popJss->popup(self->JssEdt->mapToGlobal(p)); });

    // This menu is built with three named items but is not attached to any widget here.
    self->Pmpaste = new QMenu(self);
    AddItem(self->Pmpaste, "粘贴定额及计算式")->setObjectName("PmiDejss");
    AddItem(self->Pmpaste, "替换计算式")->setObjectName("Pmithjss");
    AddItem(self->Pmpaste, "追加计算式")->setObjectName("Pmizjjss");
}

// Precondition: sgCalc and door_ must exist. The editors are children of the grid's viewport, so
// they are placed in cell coordinates over the cells; they start hidden.
void SheetFormBuilder::BuildEditors(TAppLiFrm* self)
{
    QWidget* port = self->sgCalc->viewport();
    // The loop goes through the members' addresses, so one body builds and stores all three
    // editors.
    for (TWispEdit** slot : {&self->GgEdt, &self->JssEdt, &self->BuWeiEdt}) {
        auto* e = new TWispEdit(port);
        e->setFrame(false);
        e->SetLayout(wisp::TTextLayout::tlCenter);
        e->SetKeys(wisp::ksReturn);
        e->SetADJustTop(1);
        e->SetADJustLeft(3);
        e->hide();
        *slot = e;
    }
    self->GgEdt->setObjectName("GgEdt");
    self->JssEdt->setObjectName("JssEdt");
    self->BuWeiEdt->setObjectName("BuWeiEdt");
    // A paste or a drop is cleaned before the sheet reads the line: an expression line joins its pieces, a note
    // line, a name and a location get a blank for each line break.
    platform::KeepOneLine(*self->GgEdt);
    platform::KeepOneLine(*self->BuWeiEdt);
    // Line breaks in the expression editor are handled by asking the controller at paste or drop
    // time. So the current item's setting is read each time, not once here.
    platform::KeepOneLine(*self->JssEdt, [self] { return self->Controller().Edited().Breaks(); });
    // textEdited fires only on the user's edits, not on setText. Text the program puts into an
    // editor therefore never reaches EditorTextEdited. Each editor's id is captured by value.
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei})
        sheet::door::OnCommand(*self->door_, self->EditOf(id), &QLineEdit::textEdited, self,
                               [self, id] { self->EditorTextEdited(id); });
}

QWidget* SheetFormBuilder::BuildQuotaPane(TAppLiFrm* self)
{
    auto* quota = new QSplitter(Qt::Horizontal, self->tQdZJSearch);
    quota->setObjectName("pnlDek");
    self->pgcDek = new QTabWidget(quota);
    self->pgcDek->setObjectName("pgcDek");
    self->tvSection = new TMyTreeView(self->pgcDek);
    self->tvSection->setObjectName("tvSection");
    // The chapter tree is read-only: the user can browse it but not edit it.
    self->tvSection->SetReadOnly(true);
    self->pgcDek->addTab(self->tvSection, U("定额章节"));
    auto* search = new QWidget(self->pgcDek);
    auto* sv = new QVBoxLayout(search);
    sv->setContentsMargins(0, 0, 0, 0);
    self->lstResult = new QListWidget(search);
    self->lstResult->setObjectName("lstResult");
    sv->addWidget(self->lstResult, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(U("条件:"), search));
    self->edtKeyword = new QLineEdit(search);
    self->edtKeyword->setObjectName("edtKeyword");
    bar->addWidget(self->edtKeyword, 1);
    // The search runs as one types: the button has no command and stays switched off.
    auto* ok = new QPushButton(U("确定"), search);
    ok->setEnabled(false);
    bar->addWidget(ok);
    sv->addLayout(bar);
    self->pgcDek->addTab(search, U("定额检索"));
    self->cbbDek = new QComboBox(self->pgcDek);
    self->cbbDek->setObjectName("cbbDek");
    // As wide as its longest library name. The tab widget places a corner widget by its size hint, so the
    // least width is given as a count of characters (which the hint includes), not as a minimum width.
    self->cbbDek->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    self->cbbDek->setMinimumContentsLength(kLibraryComboChars);
    self->pgcDek->setCornerWidget(self->cbbDek, Qt::TopRightCorner);
    // The quota grid gets no model argument and fills its own grid's two rows the way PlainGrid
    // does.
    self->asgDek = new platform::TStringGrid(quota);
    self->asgDek->setObjectName("asgDek");
    view::GridModel& g = self->asgDek->grid();
    g.setColCount(4);
    g.setRowCount(2);
    const char* const headers[] = {"序号", "编号", "定额名称", "单位"};
    const int widths[] = {37, 54, 233, 54};
    // Four headers (converted to code page 936) and four widths, from column 0.
    for (int c = 0; c < 4; ++c) {
        g.setCell(c, 0, cp936::gbk(headers[c]));
        g.setColWidth(c, widths[c]);
    }
    // Same 260 and 500 split as the constants above.
    quota->setSizes({kPaneSplit[0], kPaneSplit[1]});
    return quota;
}
