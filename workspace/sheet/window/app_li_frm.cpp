#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/window/command_door_qt.h"
#include "workspace/sheet/window/app_li_frm_edit_port.h"
#include "workspace/sheet/window/app_li_frm_quota.h"
#include "workspace/sheet/window/app_li_frm_search.h"
#include "workspace/sheet/window/app_li_frm_totals.h"
#include "workspace/sheet/variable_settling.h"
#include "workspace/sheet/bill_pane.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "ground/session.h"
#include "platform/fonts.h"
#include "platform/grid_find_dialog.h"
#include "platform/qt_prompts.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "treeview/my_tree_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

TAppLiFrm* AppLiFrm = nullptr;

TAppLiFrm::TAppLiFrm(QWidget* owner, ports::Prompts* prompts, ground::Session* session)
    : QWidget(owner), calcGrid_(std::make_unique<view::GridModel>(6, 2, 1, 1)),
      totalsGrid_(std::make_unique<view::GridModel>(7, 2, 1, 1))
{
    setObjectName("AppLiFrm");
    if (!prompts) {
        auto* own = new platform::QtPrompts(this);
        ownPrompts_.reset(own);
        prompts = own;
    }
    prompts_ = prompts;
    setFont(platform::MapFont({cp936::gbk("宋体"), 9}));
    session_ = session;
    if (session_)
        session_->OpenParser();
    SaveOnExit = true;

    SheetFormBuilder::BuildLayout(this);
    sheet::SheetView& asView = *this;
    controller_ = std::make_unique<sheet::TSheetController>(*calcGrid_, *MyTv, *prompts_, asView);
    door_ = std::make_unique<sheet::CommandDoor>(controller_->Document());
    sheet::CommandDoor& door = *door_;
    controller_->SetTotalsGrid(totalsGrid_.get());
    billPane_ = std::make_unique<sheet::BillPane>(TQdDbClass::LibraryFileName(AppPath), *TvQd, sgQdk->grid());
    controller_->Context().BillDb = &billPane_->Db();
    controller_->Context().session = session_;
    SheetFormBuilder::BuildEditors(this);
    for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei}) {
        editPorts_.push_back(std::make_unique<TEditControlPort>(*EditOf(id)));
        controller_->Cells().AttachControl(id, editPorts_.back().get());
    }
    SheetFormBuilder::BuildMenus(this);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    sheet::door::OnTick(door, Timer1, this, [this] { controller_->Cells().Timer1Timer(); });
    timerAutoSave = new QTimer(this);
    timerAutoSave->setInterval(5000);
    sheet::door::OnTick(door, timerAutoSave, this, [this] { controller_->Lifecycle().timerAutoSaveTimer(); });

    // The tree fires OnChange for every selection move, the program's too: a part selected inside a command
    // is shown by it.
    MyTv->OnChange = [this](TMyTreeNode* node) { controller_->Parts().MyTvChange(node); };
    sheet::door::WrapJoin(door, MyTv->OnChange);
    // A node renamed in place: the tree shows the name itself.
    MyTv->OnEdited = [this, &door](TMyTreeNode* node, std::string& s) {
        door.Join([&] { controller_->Parts().MyTvEdited(node, s); }, sheet::CommandDoor::Shows::Nothing);
    };
    sheet::door::OnCommand(door, pgcProject, &QTabWidget::currentChanged, this, [this](int index) {
        if (findDialog_)
            findDialog_->close();
        controller_->Parts().pgcProjectChange(index == 1 ? sheet::SheetPage::Totals : sheet::SheetPage::Items);
    });
    sheet::door::OnCommand(door, DisMemcb, &QCheckBox::clicked, this,
                           [this](bool on) { controller_->Layout().DisMemcbClick(on); });
    sheet::door::OnCommand(door, cbMaxInput, &QCheckBox::clicked, this,
                           [this](bool on) { controller_->Parts().cbMaxInputClick(on); });
    controller_->Context().OpenFindDialog = [this] { ShowFindDialog(sgCalc); };
    WrapGridEvents();
    WireEditing();
    WireCommands();
    totalsView_ = std::make_unique<sheet::TotalsPageView>(
        sheet::TotalsPageView::Widgets{pnlHZOperation, cmbInfoPrice, btnReTotal, btnMarge, cbExportSelect, btnExportTj,
                                       PmiExport, sgTatol},
        *controller_, Hooks());
    pmExport = totalsView_->ExportMenu();
    quotaView_ = std::make_unique<sheet::QuotaPaneView>(
        sheet::QuotaPaneView::Widgets{tvSection, lstResult, edtKeyword, edtQdKeyword, cbbDek, cmbInfoPrice, asgDek,
                                      sgQdk, mniAddByBcDe},
        *controller_, *prompts_, Hooks());
    PmSection = quotaView_->SectionMenu();
    searchView_ = std::make_unique<sheet::SearchBoxView>(sheet::SearchBoxView::Widgets{SearchCob, btnQuery, QryAcion},
                                                         *controller_, Hooks());
    WireSearch();
    appConnections_.push_back(
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { StandInFor(now); }));

    controller_->Document().AddObserver(*this);
    // Opening the sheet is one command: the window shows its state once, at its end.
    door.Command([this] {
        controller_->Lifecycle().FormShow();
        controller_->Quota().OpenLibraries();
        billPane_->Show();
    });
    TvQd->OnChange = [this](TMyTreeNode* node) { billPane_->TvQdChange(node); };
    sheet::door::WrapJoin(door, TvQd->OnChange);
}

sheet::SheetFormHooks TAppLiFrm::Hooks() { return sheet::SheetFormHooks{this, door_.get()}; }

TAppLiFrm::~TAppLiFrm()
{
    // The focus moves while the children go; no handler of this window may see that.
    for (const QMetaObject::Connection& c : appConnections_)
        disconnect(c);
    door_->Close();
    controller_->Document().RemoveObserver(*this);
    // The application's signals (focus changes while the children go) reach this window no more.
    disconnect(qApp, nullptr, this, nullptr);
    if (!closed_) {
        // A window destroyed without its close still must not leave pointers to what it freed.
        if (session_) {
            session_->CloseParser();
            session_->CloseLibraries();
        }
        if (AppLiFrm == this)
            AppLiFrm = nullptr;
    }
    // The panes go with the members (body_ is declared last), the models and the controller after them.
    // What the panes call back while they go would reach a window half taken down: cut it here.
    calcGrid_->events() = view::GridEvents{};
    MyTv->OnChange = nullptr;
    TvQd->OnChange = nullptr;
    tvSection->OnChange = nullptr;
    asgDek->grid().events() = view::GridEvents{};
    sgQdk->grid().events() = view::GridEvents{};
}

// ---------------------------------------------------------------- what the main window calls
// Each call joins the command open on the sheet, or is a command of its own.

void TAppLiFrm::DispTv()
{
    door_->Join([&] { controller_->Parts().DispTv(); });
}

int TAppLiFrm::TreeNodeCount() const { return MyTv->GetCount(); }

void TAppLiFrm::SelectTreeNode(int absoluteIndex)
{
    if (absoluteIndex < 0 || absoluteIndex >= MyTv->GetCount())
        return;
    door_->Join([&] { MyTv->SetSelected(MyTv->GetNodeFromIndex(absoluteIndex)); });
}

void TAppLiFrm::ClearGridRows()
{
    door_->Join([&] {
        view::GridModel& g = *calcGrid_;
        g.clearRows(1, g.rowCount() - 1);
    });
}

void TAppLiFrm::HideEditors()
{
    door_->Join([&] {
        // The grid's own editor (the unit cell's list) ends as the focus leaves it, which stores what it holds.
        if (QWidget* focused = QApplication::focusWidget(); focused && sgCalc->viewport()->isAncestorOf(focused) &&
                                                           (qobject_cast<QComboBox*>(focused) ||
                                                            qobject_cast<QComboBox*>(focused->parentWidget())))
            sgCalc->setFocus(Qt::OtherFocusReason);
        controller_->Cells().HideCellEditors();
        // What follows (printing, saving, closing) reads the whole project.
        SettleWholeProject(controller_->State(), controller_->Context());
    });
}

bool TAppLiFrm::SaveProject(const std::string& backupExt)
{
    bool saved = false;
    door_->Join([&] { saved = controller_->Lifecycle().SaveProject(backupExt); });
    return saved;
}

void TAppLiFrm::CloseSheet()
{
    if (closed_)
        return;
    closed_ = true;
    Timer1->stop();
    timerAutoSave->stop();
    setUpdatesEnabled(false);
    // What the widgets do from now on is no user's.
    door_->Close();
    controller_->Lifecycle().FormClose();
    if (session_) {
        session_->CloseParser();
        session_->CloseLibraries();
    }
    if (AppLiFrm == this)
        AppLiFrm = nullptr;
    deleteLater();
}

void TAppLiFrm::ShowFindDialog(platform::TStringGrid* grid)
{
    if (!findDialog_) {
        findDialog_ = std::make_unique<platform::TGridFindDialog>(*prompts_, this);
        findDialog_->setObjectName("GridFindDialog");
    }
    findDialog_->setGrid(&grid->grid());
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
}

void TAppLiFrm::SetAutoSaveTime()
{
    door_->Join([&] { controller_->Lifecycle().SetAutoSaveTime(); });
}

void TAppLiFrm::SetGrid(bool firstLayout)
{
    door_->Join([&] { controller_->Layout().SetGrid(firstLayout); });
}

void TAppLiFrm::SetGridFontSize(const std::string& sizeText)
{
    door_->Join([&] { controller_->Layout().SetGridFontSize(sizeText); });
}

void TAppLiFrm::SetNameHeaders()
{
    door_->Join([&] { controller_->Layout().SetNameHeaders(); });
}

void TAppLiFrm::SetProjectNodeText(const std::string& text)
{
    door_->Join([&] {
        if (MyTv->GetCount() > 0)
            MyTv->SetNodeText(MyTv->GetNodeFromIndex(0), text);
        controller_->Window().Caption = text;
    });
}

void TAppLiFrm::ReloadLibraries()
{
    door_->Join([&] { controller_->Quota().LoadLibraryGroup(false); });
}

void TAppLiFrm::LoadSupplementaryLibrary()
{
    door_->Join([&] { controller_->Quota().LoadSupplementaryLibrary(); });
}

void TAppLiFrm::ReloadChangedLibrary()
{
    door_->Join([&] { controller_->Quota().ReloadChangedLibrary(); });
}

void TAppLiFrm::SaveChangedSupplementaryLibrary()
{
    if (BcDekChanged)
        controller_->Quota().SaveSupplementaryLibrary();
}

void TAppLiFrm::StandInFor(QWidget* focused)
{
    // Only a shown control of the sheet; the focus going elsewhere leaves the one it came from.
    if (focused && (focused == this || !isAncestorOf(focused) || !focused->isVisible()))
        return;
    setFocusProxy(focused);
    setFocusPolicy(focused ? Qt::ClickFocus : Qt::NoFocus);
}

// ---------------------------------------------------------------- showing the controller's state

TWispEdit* TAppLiFrm::EditOf(sheet::EditorId id) const
{
    switch (id) {
    case sheet::EditorId::Gg: return GgEdt;
    case sheet::EditorId::BuWei: return BuWeiEdt;
    case sheet::EditorId::Jss: break;
    }
    return JssEdt;
}

TEditControlPort& TAppLiFrm::PortOf(sheet::EditorId id) const { return *editPorts_[static_cast<std::size_t>(id)]; }

void TAppLiFrm::ApplyEditor(TWispEdit* edit, sheet::EditorId id)
{
    const sheet::CellEditor& e = controller_->Cells().Editors().Editor(id);
    // A composition in progress stays where it is: the program neither moves, refills nor hides the editor.
    if (PortOf(id).Composing() && edit->isVisible())
        return;
    if (!e.visible) {
        if (edit->hasFocus()) {
            // Hiding the focused edit would hand the focus on as the grid's Tab key, which moves the grid's
            // cursor: the focus goes where the program sends it, or to the grid, first.
            QWidget* next = pendingFocus_ && pendingFocus_ != edit && pendingFocus_->isVisible() ? pendingFocus_ : sgCalc;
            next->setFocus(Qt::OtherFocusReason);
        }
        edit->hide();
        return;
    }
    edit->setFont(platform::MapFont(GlobalFont));
    edit->setModified(e.modified);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, platform::toQColor(e.color));
    pal.setColor(QPalette::Text, platform::toQColor(e.fontColor));
    edit->setPalette(pal);
    edit->SetADJustTop(e.adjustTop);
    edit->SetADJustLeft(e.adjustLeft);
    edit->SetBounds(e.bounds.left, e.bounds.top, e.bounds.width, e.bounds.height);
    edit->show();
}

sheet::SheetDocument& TAppLiFrm::Document() const { return controller_->Document(); }

void TAppLiFrm::SheetChanged(const sheet::SheetChange& change)
{
    // A user's command ended (what it changed reached what is derived from the items and the grid): the window
    // shows its state, unless the command changed nothing of it.
    if (change.commandEnded && !change.windowUnchanged)
        ShowState();
}

void TAppLiFrm::ShowState()
{
    if (door_->Showing().IsLocked() || closed_)
        return;
    // The widgets' signals while they take the state, and the focus moves that follow (a page hidden hands the
    // focus on past other controls), are the program's, not the user's: the door keeps them from the handlers.
    const sheet::Guard::Lock showing(door_->Showing());
    const sheet::EditorsState& editors = controller_->Cells().Editors();
    const sheet::SheetWindowState& w = controller_->Window();
    if (appliedFontSize_ != GlobalFont.Size) {
        appliedFontSize_ = GlobalFont.Size;
        sgCalc->setFont(platform::MapFont(GlobalFont));
    }
    // Editors that stay or appear go first, so that the one losing the focus can hand it to them.
    for (const bool shown : {true, false})
        for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei})
            if (editors.Editor(id).visible == shown)
                ApplyEditor(EditOf(id), id);

    if (w.FocusTimer.enabled && !Timer1->isActive())
        Timer1->start();
    else if (!w.FocusTimer.enabled)
        Timer1->stop();
    if (w.AutoSaveTimer.enabled) {
        if (timerAutoSave->interval() != w.AutoSaveTimer.intervalMs)
            timerAutoSave->setInterval(w.AutoSaveTimer.intervalMs);
        if (!timerAutoSave->isActive())
            timerAutoSave->start();
    } else {
        timerAutoSave->stop();
    }
    setEnabled(w.WindowEnabled);
    pnlTree->setVisible(w.TreeVisible);
    tQdZJSearch->setVisible(w.QuotaPaneVisible);
    pmHideTree->setChecked(w.TreeVisible);
    pmiHideDeDH->setChecked(w.QuotaPaneVisible);
    quotaView_->Apply(ShowLibraryStatus);
    DisMemcb->setChecked(w.ShowMemoRows);
    cbMaxInput->setChecked(w.MaxInput);
    searchView_->Apply();
    // The tab widget lays out and repaints itself whole on any of these calls: only a change makes one.
    if (pgcProject->isTabVisible(0) != w.ItemTabVisible)
        pgcProject->setTabVisible(0, w.ItemTabVisible);
    if (const int page = w.ActivePage == sheet::SheetPage::Totals ? 1 : 0; pgcProject->currentIndex() != page)
        pgcProject->setCurrentIndex(page);
    pmiRename->setVisible(w.TreeMenu.rename);
    pmiSetRef->setVisible(w.TreeMenu.setRefer);
    pmiAddPart->setVisible(w.TreeMenu.addPart);
    pmiInsPart->setVisible(w.TreeMenu.insertPart);
    pmiDelPart->setVisible(w.TreeMenu.deletePart);
    pmiCopyPart->setVisible(w.TreeMenu.copyPart);
    pmiPastePart->setVisible(w.TreeMenu.pastePart);
    setWindowTitle(platform::fromGbk(w.Caption));
    totalsView_->Apply();
    if (QWidget* target = pendingFocus_) {
        pendingFocus_ = nullptr;
        if (target->isVisible())
            target->setFocus();
    }
    if (const std::optional<QPoint> cell = std::exchange(pendingGridEdit_, std::nullopt))
        sgCalc->editListCellAtEnd(cell->x(), cell->y());
    if (QWidget* standIn = focusProxy(); standIn && !standIn->isVisible())
        StandInFor(nullptr);
}

// The grid's clicks and keys are the user's commands. Its cursor and scrolling the sheet follows whoever moves
// them: the commands move the grid and so run those events as their own steps.
void TAppLiFrm::WrapGridEvents()
{
    view::GridEvents& ev = calcGrid_->events();
    sheet::door::WrapCommand(*door_, ev.OnClickCell);
    sheet::door::WrapCommand(*door_, ev.OnKeyPress);
    sheet::door::WrapCommand(*door_, ev.OnKeyDown);
    sheet::door::WrapCommand(*door_, ev.OnKeyUp);
    sheet::door::WrapJoin(*door_, ev.OnSelectCell);
    sheet::door::WrapJoin(*door_, ev.OnRowChanging);
    sheet::door::WrapJoin(*door_, ev.OnTopLeftChanged);
    sheet::door::WrapJoin(*door_, ev.OnEndColumnSize);
}

void TAppLiFrm::changeEvent(QEvent* event)
{
    // The window leaving the front, a prompt's too, and coming back: the sheet follows it.
    if (event->type() == QEvent::ActivationChange && door_)
        door_->Join([this] {
            if (isActiveWindow())
                controller_->Lifecycle().FormActivate();
            else
                controller_->Lifecycle().FormDeactivate();
        });
    QWidget::changeEvent(event);
}

bool TAppLiFrm::eventFilter(QObject* watched, QEvent* event)
{
    // While the window goes its children are taken apart, and their events are no one's.
    if (!door_ || door_->Going())
        return QWidget::eventFilter(watched, event);
    // Where the mouse went down, for the click that follows; nothing shows of it.
    if (watched == sgCalc->viewport() && event->type() == QEvent::MouseButtonPress)
        door_->Command([this, x = static_cast<QMouseEvent*>(event)->position().toPoint().x()](
                           sheet::SheetDocument::Transaction& transaction) {
            controller_->Input().MousePressedAt(x);
            transaction.ChangedNothing();
        });
    if (sgCalc && watched == sgCalc->viewport() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // A key reaches the viewport only on its way up from an editor over the grid (the name, location and
        // expression editors, the unit cell's list) that left it unhandled: a bare Ctrl, Shift or Alt, Ctrl with
        // a letter the editor has no use for. The key is the editor's. Passed on, the grid would take it as
        // pressed on itself: a Ctrl would start block mode, which only a key going up on the grid ends, and the
        // next click on a cell would open no editor. Only Ctrl+F goes on: it opens the grid's find dialog from an
        // editor too.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Find))
            return false;
        event->accept();
        return true;
    }
    // Whoever moved the focus off the grid, the keys going up (Ctrl's that started block mode) go elsewhere.
    if (watched == sgCalc && event->type() == QEvent::FocusOut)
        // The grid shows its selection itself.
        door_->Join([this, toMenu = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason] {
            controller_->Input().sgCalcExit(toMenu);
        }, sheet::CommandDoor::Shows::Nothing);
    if (SearchKeyEvent(watched, event))
        return true;
    if (watched == sgCalc && event->type() == QEvent::KeyPress && TypeIntoGridCell(static_cast<QKeyEvent*>(event)))
        return true;
    // The expression editor's keys go to the sheet first (EditorEvent sees the ones it leaves to the control).
    if (watched == JssEdt && event->type() == QEvent::KeyPress && JssKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    if (EditorEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- sheet::SheetView

sheet::CellRect TAppLiFrm::cellRect(int col, int row) const
{
    const QRect r = sgCalc->cellRect(col, row);
    return {r.left(), r.top(), r.width(), r.height()};
}

int TAppLiFrm::charWidthA() const { return QFontMetrics(platform::MapFont(GlobalFont)).horizontalAdvance('a'); }

int TAppLiFrm::textWidth(const std::string& text) const
{
    return QFontMetrics(platform::MapFont(GlobalFont)).horizontalAdvance(platform::fromGbk(text));
}

int TAppLiFrm::fontPixelHeight(int size) const { return (size * pixelsPerInch() + 36) / 72; }

int TAppLiFrm::pixelsPerInch() const { return logicalDpiY() > 0 ? logicalDpiY() : 96; }

int TAppLiFrm::topRow() const { return sgCalc->topRow(); }

int TAppLiFrm::visibleRowCount() const { return sgCalc->visibleRowCount(); }

void TAppLiFrm::scrollToCell(int col, int row) { sgCalc->scrollToCell(col, row); }

int TAppLiFrm::charFromPos(const sheet::CellEditor& editor, int x) const
{
    const QFontMetrics fm(platform::MapFont(GlobalFont));
    const QString text = platform::fromGbk(editor.text());
    int pos = x - editor.adjustLeft;
    int chars = 0;
    for (; chars < text.size(); ++chars) {
        const int w = fm.horizontalAdvance(text[chars]);
        if (pos < w / 2)
            break;
        pos -= w;
    }
    return static_cast<int>(platform::toGbk(text.left(chars)).size());
}

bool TAppLiFrm::canFocus(sheet::EditorId id) const
{
    const sheet::CellEditor& e = controller_->Cells().Editors().Editor(id);
    return e.visible && isVisible() && isEnabled();
}

bool TAppLiFrm::hasFocus(sheet::EditorId id) const { return EditOf(id)->hasFocus(); }

// The focus moves when the state is shown, so that it lands on the editor where it then stands.
void TAppLiFrm::focusEditor(sheet::EditorId id) { pendingFocus_ = EditOf(id); }

void TAppLiFrm::focusGrid() { pendingFocus_ = sgCalc; }

void TAppLiFrm::editGridCell(int col, int row) { pendingGridEdit_ = QPoint(col, row); }

int TAppLiFrm::searchPanelWidth() const { return pnlSearch->width(); }

int TAppLiFrm::treeWidth() const { return MyTv->width(); }
