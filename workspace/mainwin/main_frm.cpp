/*
 * The main window builds its menu actions, a tool bar whose buttons forward to those actions, a
 * four-panel status bar and an MDI area, then hands the project commands to a TMainController
 * through a QtSheetPort it owns. Most command slots pass the controller a lambda that runs the
 * matching dialog, and the controller decides when to save, close or open; the other slots act
 * directly on AppLiFrm when it is set. Closing the window asks the controller to close. The two
 * exit commands set SaveOnExit, which decides whether the open project is saved first. Status tips
 * are routed into panel 3.
 */
#include "workspace/mainwin/main_frm.h"

#include "core/globals/global_var.h"
#include "core/model/app_list.h"
#include "core/model/gc_list.h"
#include "libraries/dek_wh_frm.h"
#include "libraries/edit_dek_frm.h"
#include "workspace/ledger/gc_tz_frm.h"
#include "workspace/mainwin/about_box.h"
#include "workspace/mainwin/main_controller.h"
#include "ground/project_files.h"
#include "workspace/mainwin/qt_sheet_port.h"
#include "workspace/projectdlg/new_gc_frm.h"
#include "workspace/sheet/window/app_li_frm.h"

#include "ground/display_settings.h"
#include "printing/page_set_frm.h"
#include "printing/print_frm.h"
#include "printing/set_jsfs_frm.h"

#include "platform/fonts.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace {

// The hint becomes both tool tip and status tip, so hovering an item fills status panel 3 through
// event(); an empty shortcut is left unset.
QAction* MakeAction(QObject* owner, const char* text, const char* hint, QKeySequence shortcut = {})
{
    auto* action = new QAction(QString::fromUtf8(text), owner);
    action->setToolTip(QString::fromUtf8(hint));
    action->setStatusTip(QString::fromUtf8(hint));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// A tool-bar button that runs the same command as a menu item, with its own hint.
QAction* ToolButton(QObject* owner, QStyle::StandardPixmap icon, const char* hint, QAction* twin)
{
    // The hint doubles as the button's text, and the icon is taken from the current style's
    // standard pixmaps.
    auto* action = MakeAction(owner, hint, hint);
    action->setIcon(QApplication::style()->standardIcon(icon));
    // Triggering the button triggers the twin, so menu item and button run one slot; the enabled
    // state is copied once here and not kept in step. With no twin the caller connects the button
    // itself, as for tbtCalcAll.
    if (twin) {
        QObject::connect(action, &QAction::triggered, twin, &QAction::trigger);
        action->setEnabled(twin->isEnabled());
    }
    return action;
}

int ScreenPixelsPerInch(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    // Logical DPI rounded to the nearest integer, e.g. 120.4 gives 120; 96 when the widget has no
    // screen.
    return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 96;
}

} // namespace

TMainFrm::TMainFrm(ports::Prompts& prompts, ground::Session& session, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), session_(session)
{
    const QString title = QString::fromUtf8("禾岚衡筹簿软件");
    QApplication::setApplicationDisplayName(QString());
    setWindowTitle(title);
    // The family name goes through platform::MapFontFamily before use, and the size is set in
    // pixels, so it does not scale with DPI.
    QFont font(platform::MapFontFamily(QString::fromUtf8("宋体")));
    font.setPixelSize(12);
    setFont(font);

    MdiArea = new QMdiArea(this);
    setCentralWidget(MdiArea);

    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();

    // Order matters: the controller keeps a reference to the port, so the port is made first, and
    // Start runs last because it loads the ledger and settings and may show prompts, needing the
    // window's screen DPI.
    sheetPort_ = std::make_unique<mainwin::QtSheetPort>(*this, session_);
    controller_ = std::make_unique<mainwin::TMainController>(prompts_, *sheetPort_, session_);
    // The calculation-method dialog is given to the controller as a callback, so the controller
    // itself never builds a window; the dialog gets this window as parent.
    controller_->SetCalcMethodDialog([this](TAppAttob* att) { return SetJsfs(this, prompts_, att); });
    controller_->Start(ScreenPixelsPerInch(*this));
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::buildActions()
{
    mmiNewGc = MakeAction(this, "新建工程(&N)...", "新建工程", QKeySequence(Qt::CTRL | Qt::Key_N));
    mmiSaveGc = MakeAction(this, "保存工程(&S)...", "保存工程", QKeySequence(Qt::CTRL | Qt::Key_S));
    mmiGcTZ = MakeAction(this, "工程台帐(&O)", "工程台帐", QKeySequence(Qt::CTRL | Qt::Key_O));
    mmiOptGc = MakeAction(this, "工程属性(&Y)", "工程属性", QKeySequence(Qt::CTRL | Qt::Key_Y));
    mmiPrint = MakeAction(this, "报表打印(&P)", "报表打印", QKeySequence(Qt::CTRL | Qt::Key_P));
    mmiClearBak = MakeAction(this, "清除备份(&U)", "清除备份");
    mmiExit = MakeAction(this, "存盘退出(&X)", "保存并退出系统", QKeySequence(Qt::ALT | Qt::Key_F4));
    mmiExitWithOutSave = MakeAction(this, "不存盘退出(&Q)", "不存盘退出");
    mmiDefJsFs = MakeAction(this, "计算方式设定", "计算方式设定");
    mmiPageSet = MakeAction(this, "界面设置(&G)", "界面设置", QKeySequence(Qt::CTRL | Qt::Key_G));
    mmiDekWh = MakeAction(this, "定额库维护", "定额库维护");
    mmiBcDek = MakeAction(this, "补充定额库", "补充定额库");
    mmiJssXD = MakeAction(this, "工程计算向导", "计算式向导");
    mmiHzFb = MakeAction(this, "汇总分部", "生成汇总分部");
    mmiHelp = MakeAction(this, "帮助", "帮助文档", QKeySequence(Qt::Key_F1));
    mmiAbout = MakeAction(this, "关于…", "软件信息");

    // Each menu action drives one slot; the tool-bar buttons reach these slots through their
    // twins.
    connect(mmiNewGc, &QAction::triggered, this, &TMainFrm::NewtbtClick);
    connect(mmiSaveGc, &QAction::triggered, this, &TMainFrm::SavetbtClick);
    connect(mmiGcTZ, &QAction::triggered, this, &TMainFrm::OpentbtClick);
    connect(mmiOptGc, &QAction::triggered, this, &TMainFrm::OptbtClick);
    connect(mmiClearBak, &QAction::triggered, this, &TMainFrm::mmiClearBakClick);
    connect(mmiExit, &QAction::triggered, this, &TMainFrm::tbtExitClick);
    connect(mmiExitWithOutSave, &QAction::triggered, this, &TMainFrm::mmiExitWithOutSaveClick);
    connect(mmiDefJsFs, &QAction::triggered, this, &TMainFrm::btnJsFsSetClick);
    connect(mmiPageSet, &QAction::triggered, this, &TMainFrm::mmiPageSetClick);
    connect(mmiPrint, &QAction::triggered, this, &TMainFrm::PrinttbtClick);
    connect(mmiJssXD, &QAction::triggered, this, &TMainFrm::tbtJssXDClick);
    connect(mmiDekWh, &QAction::triggered, this, &TMainFrm::mmiDekWhClick);
    connect(mmiHzFb, &QAction::triggered, this, &TMainFrm::tbtCreateHzFbClick);
    // The supplementary-library editor runs directly, without the controller or an open-project
    // check.
    connect(mmiBcDek, &QAction::triggered, this, [this] { EditSupplementaryDek(prompts_, this); });
    connect(mmiHelp, &QAction::triggered, this, &TMainFrm::HelptbtClick);
    connect(mmiAbout, &QAction::triggered, this, &TMainFrm::AboutbtClick);
}

void TMainFrm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("工程文件(&F)"));
    file->addActions({mmiNewGc, mmiGcTZ, mmiSaveGc, mmiOptGc});
    file->addSeparator();
    file->addActions({mmiPrint, mmiClearBak});
    file->addSeparator();
    file->addActions({mmiExit, mmiExitWithOutSave});
    QMenu* settings = menuBar()->addMenu(QString::fromUtf8("系统设置(S)"));
    settings->addActions({mmiDefJsFs, mmiPageSet});
    QMenu* data = menuBar()->addMenu(QString::fromUtf8("系统数据(&D)"));
    data->addActions({mmiDekWh, mmiBcDek});
    QMenu* tools = menuBar()->addMenu(QString::fromUtf8("工具(T)"));
    tools->addActions({mmiJssXD, mmiHzFb});
    QMenu* help = menuBar()->addMenu(QString::fromUtf8("帮助(&H)"));
    help->addActions({mmiHelp, mmiAbout});
}

void TMainFrm::buildToolBar()
{
    ToolBar1 = addToolBar(QString::fromUtf8("工具栏"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    // Tool buttons are held to a fixed 27 by 26 pixels, whatever the style would choose.
    ToolBar1->setStyleSheet("QToolButton { min-width: 27px; max-width: 27px; min-height: 26px; max-height: 26px; }");
    using SP = QStyle::StandardPixmap;
    Newtbt = ToolButton(this, SP::SP_FileIcon, "新建工程", mmiNewGc);
    Savetbt = ToolButton(this, SP::SP_DialogSaveButton, "保存工程", mmiSaveGc);
    Opentbt = ToolButton(this, SP::SP_DialogOpenButton, "工程台帐", mmiGcTZ);
    Optbt = ToolButton(this, SP::SP_FileDialogDetailedView, "工程属性", mmiOptGc);
    Printbt = ToolButton(this, SP::SP_FileDialogContentsView, "报表打印", mmiPrint);
    btnJsFsSet = ToolButton(this, SP::SP_FileDialogInfoView, "计算方式设定", mmiDefJsFs);
    btnPageSet = ToolButton(this, SP::SP_DesktopIcon, "界面设置", mmiPageSet);
    btnDekWh = ToolButton(this, SP::SP_DriveHDIcon, "定额库维护", mmiDekWh);
    tbtJssXD = ToolButton(this, SP::SP_ArrowForward, "计算式向导", mmiJssXD);
    tbtCreateHzFb = ToolButton(this, SP::SP_FileDialogListView, "生成汇总分部", mmiHzFb);
    // No twin: recalculating all has no menu item, so this button is connected to its slot
    // separately below.
    tbtCalcAll = ToolButton(this, SP::SP_BrowserReload, "所有计算项目重新计算", nullptr);
    Helptbt = ToolButton(this, SP::SP_DialogHelpButton, "帮助文档", mmiHelp);
    Aboutbt = ToolButton(this, SP::SP_MessageBoxInformation, "软件信息", mmiAbout);
    tbtExit = ToolButton(this, SP::SP_DialogCloseButton, "保存并退出系统", mmiExit);
    connect(tbtCalcAll, &QAction::triggered, this, &TMainFrm::tbtCalcAllClick);

    ToolBar1->addActions({Newtbt, Opentbt, Savetbt, Optbt, Printbt});
    ToolBar1->addSeparator();
    ToolBar1->addActions({btnJsFsSet, btnPageSet, btnDekWh});
    ToolBar1->addSeparator();
    ToolBar1->addActions({tbtJssXD, tbtCreateHzFb, tbtCalcAll});
    ToolBar1->addSeparator();
    cbbGoldFontSize = new QComboBox(ToolBar1);
    cbbGoldFontSize->setToolTip(QString::fromUtf8("表格字体大小"));
    cbbGoldFontSize->setStatusTip(cbbGoldFontSize->toolTip());
    // The first four items are words, the rest point sizes; the chosen item's text itself is
    // passed on, converted to GBK, in cbbGoldFontSizeClick.
    for (const char* size : {"默认", "大", "中", "小", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                             "26", "28", "36", "48", "72"})
        cbbGoldFontSize->addItem(QString::fromUtf8(size));
    cbbGoldFontSize->setMinimumWidth(64);
    ToolBar1->addWidget(cbbGoldFontSize);
    // activated fires on every user choice, including choosing the item already shown, so the size
    // can be applied again.
    connect(cbbGoldFontSize, &QComboBox::activated, this, &TMainFrm::cbbGoldFontSizeClick);
    ToolBar1->addSeparator();
    ToolBar1->addActions({Helptbt, Aboutbt, tbtExit});
}

void TMainFrm::buildStatusBar()
{
    // Panel 0 hosts the progress bar, panel 1 the library name set in AdoptSheet, panel 3 the
    // status tips.
    const int widths[4] = {220, 120, 55, 150};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(StatusPanels[i]);
    }
    // Only panel 3 is released from its fixed width: at least 150 pixels, and free to take the
    // rest of the bar.
    StatusPanels[3]->setMinimumWidth(widths[3]);
    StatusPanels[3]->setMaximumWidth(QWIDGETSIZE_MAX);
    // The bar is a child of panel 0 and stays hidden until ShowProgressInPanel shows it.
    ProgressBar1 = new QProgressBar(StatusPanels[0]);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}

void TMainFrm::ShowProgressInPanel(bool show)
{
    // The geometry is set on every call, so the bar covers the panel at its current size.
    ProgressBar1->setGeometry(StatusPanels[0]->rect());
    ProgressBar1->setVisible(show);
}

void TMainFrm::SetStatusText(int panel, const QString& text)
{
    // Panel numbers outside 0 to 3 are ignored.
    if (panel >= 0 && panel < 4)
        StatusPanels[panel]->setText(text);
}

bool TMainFrm::event(QEvent* event)
{
    // Returning true keeps QMainWindow from also showing the tip as a status-bar message.
    if (event->type() == QEvent::StatusTip) {
        // The application's hint goes into panel 3; the other panels stay.
        SetStatusText(3, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // Only the first activation counts; when ledgerOnActivate_ is set the ledger command is
    // queued, so it runs after this event has been handled rather than inside it.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        if (ledgerOnActivate_)
            QMetaObject::invokeMethod(this, &TMainFrm::OpentbtClick, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    // The controller closes the sheet and the ledger; ignoring the event keeps the window open
    // when a save failed and the user chose to stay.
    if (controller_->Close())
        event->accept();
    else
        event->ignore();
}

void TMainFrm::AdoptSheet(QWidget* sheet)
{
    // For a TAppLiFrm sheet, a callback that writes a library name into panel 1 is installed
    // through its Door().Join.
    if (auto* appLi = qobject_cast<TAppLiFrm*>(sheet))
        appLi->Door().Join([this, appLi] { appLi->ShowLibraryStatus = [this](const QString& name) { SetStatusText(1, name); }; });
    QMdiSubWindow* frame = MdiArea->addSubWindow(sheet);
    // When the sheet is destroyed its frame is deleted later as well, so no empty frame remains in
    // the area.
    connect(sheet, &QObject::destroyed, frame, &QObject::deleteLater);
    frame->showMaximized();
}

void TMainFrm::ReleaseSheet(QWidget* sheet)
{
    for (QMdiSubWindow* frame : MdiArea->subWindowList()) {
        if (frame->widget() != sheet)
            continue;
        // Every frame holding the sheet is hidden, removed from the area and scheduled for
        // deletion; the loop goes on past a match.
        frame->hide();
        MdiArea->removeSubWindow(frame);
        frame->deleteLater();
    }
}

void TMainFrm::OpentbtClick()
{
    controller_->Open([this] {
        ledger::TGcTzFrm dialog(this, prompts_);
        // Any close other than OK gives row 0, which Open treats as nothing chosen; otherwise the
        // dialog's row, counted from 1.
        return dialog.exec() == QDialog::Accepted ? dialog.currentRow() : 0;
    });
}

void TMainFrm::NewtbtClick()
{
    controller_->New([this](const std::function<bool()>& closeOpenProject) {
        projectdlg::TNewGcFrm dialog(this, prompts_);
        // The dialog gets the controller's close of the open sheet, to run before it writes a file
        // with the open project's name.
        dialog.setCloseOpenProject(closeOpenProject);
        return dialog.exec() == QDialog::Accepted;
    });
}

void TMainFrm::mmiDekWhClick()
{
    // The window may edit the supplementary library's file: it gets what the sheet has added so far.
    if (AppLiFrm)
        AppLiFrm->SaveChangedSupplementaryLibrary();
    DekWh(prompts_, this);
    if (AppLiFrm) {
        AppLiFrm->LoadSupplementaryLibrary();
        // The window may have edited the library the sheet shows, or the group that lists it.
        AppLiFrm->ReloadChangedLibrary();
    }
}

void TMainFrm::SavetbtClick() { controller_->Save(); }

void TMainFrm::OptbtClick()
{
    const bool shown = controller_->Properties([this] {
        projectdlg::TNewGcFrm dialog(this, prompts_);
        dialog.SetEditMode();
        dialog.exec();
    });
    // Only when the properties dialog was shown: the project node takes the entry's possibly
    // changed name, and the libraries are read again.
    if (shown && AppLiFrm && CurGcOb) {
        AppLiFrm->SetProjectNodeText(CurGcOb->Mc);
        AppLiFrm->ReloadLibraries();
    }
}

void TMainFrm::tbtExitClick()
{
    // Set before close(): the controller's Close, reached through closeEvent, reads SaveOnExit to
    // decide whether the sheet is saved.
    SaveOnExit = true;
    close();
}

void TMainFrm::mmiExitWithOutSaveClick()
{
    // With SaveOnExit false the sheet closes unsaved, though the controller's Close still saves
    // the ledger.
    SaveOnExit = false;
    close();
}

void TMainFrm::mmiClearBakClick() { controller_->ClearBackups(); }

void TMainFrm::tbtCalcAllClick()
{
    // The question is asked only when a sheet window exists; Cancel leaves every result as it is.
    if (AppLiFrm && controller_->AskRecalculateAll())
        AppLiFrm->RecalculateAll();
}

void TMainFrm::btnJsFsSetClick() { controller_->CalcMethod(); }

void TMainFrm::mmiPageSetClick()
{
    // The dialog is given the settings file, the open project's attributes (null without a list)
    // and the screen's DPI; the controller runs it only after RequireSheet passes.
    controller_->PageSet([this] {
        TfrmPageSet dialog(this, prompts_, mainwin::SettingsFile(), CurAppList ? CurAppList->GetAttOb() : nullptr,
                           ScreenPixelsPerInch(*this));
        return dialog.exec() == QDialog::Accepted;
    });
}

void TMainFrm::PrinttbtClick()
{
    // With nothing open, RequireSheet has already told the user.
    if (!controller_->RequireSheet())
        return;
    // Editors are hidden before the dialog reads the list, as Save does before saving.
    sheetPort_->hideEditors();
    TPrintContext context;
    // The context takes the globals as they are now: list, entry and its name, tree selection, the
    // IsZtde mode read at open, result format and calculation-column width.
    context.list = CurAppList;
    context.projectOb = CurGcOb;
    context.projectName = CurGcOb ? CurGcOb->Mc : std::string();
    context.selected = TreeSelOb;
    context.quotaDirect = IsZtde;
    context.resFormat = ResFormat;
    context.calcColWidth = CalcColWidth;
    TPrintFrm dialog(this, prompts_, std::move(context));
    dialog.exec();
}

void TMainFrm::tbtJssXDClick()
{
    if (AppLiFrm)
        AppLiFrm->RunExpressionWizard();
}

void TMainFrm::tbtCreateHzFbClick()
{
    if (AppLiFrm)
        AppLiFrm->pmiGetTotalClick();
}

void TMainFrm::HelptbtClick()
{
    // The help file sits beside the program; nothing happens when it is missing.
    const std::string help = AppPath + "Telvo.chm";
    if (projectfiles::FileExists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(platform::fromPath(help)));
}

void TMainFrm::AboutbtClick() { ShowAbout(this); }

void TMainFrm::cbbGoldFontSizeClick(int index)
{
    // Index -1 means no item; the item's text is converted to GBK and applied to the sheet's grid.
    if (AppLiFrm && index >= 0)
        AppLiFrm->SetGridFontSize(platform::toGbk(cbbGoldFontSize->itemText(index)));
}
