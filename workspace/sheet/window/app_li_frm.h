#pragma once
// The calculation sheet: the one window in which the open project's parts and items are edited. At most
// one exists, held in AppLiFrm; the main window creates it on CurAppList and CurGcOb and reaches it only
// through the operations below and the program-wide globals.
//
// The window is thin: its state and behaviour live in sheet::TSheetController over the plain grid model;
// each user action reaches its handler through the sheet's command door (sheet::CommandDoor), which runs it
// as one command and keeps what the program itself causes from the handlers; the controller's state is then
// shown once.

#include "workspace/sheet/sheet_view.h"
#include "workspace/sheet/command_door.h"
#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/window/app_li_frm_hooks.h"

#include "core/globals/global_var.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TZqParser;
class TEditControlPort;
class TMyTreeView;
class TWispEdit;
class TSymbolPanel;
class TVirtualKeyboard;
class QAbstractButton;
class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;

namespace ground {
class Session;
}
namespace platform {
class TGridFindDialog;
class TStringGrid;
}
namespace ports {
class Prompts;
}
namespace view {
class GridModel;
}
namespace sheet {
class ProjectTools;
class BillPane;
class TSheetController;
class TotalsPageView;
class QuotaPaneView;
class SearchBoxView;
}

// The window's controls, menus and panes, built once when the window is made: the parts tree, the item and
// totals pages, the quota and bill panes below them, the three in-place editors and the menus
// (app_li_frm_build.cpp).
class TAppLiFrm;
class SheetFormBuilder {
public:
    static void BuildLayout(TAppLiFrm* self);
    static void BuildMenus(TAppLiFrm* self);
    static void BuildEditors(TAppLiFrm* self);

private:
    static QWidget* BuildTreePanel(TAppLiFrm* self);
    static QWidget* BuildItemPage(TAppLiFrm* self);
    static QWidget* BuildTotalsPage(TAppLiFrm* self);
    static QWidget* BuildBottomPane(TAppLiFrm* self);
    static QWidget* BuildQuotaPane(TAppLiFrm* self);
};

class TAppLiFrm : public QWidget, private sheet::SheetView, private sheet::SheetObserver {
    Q_OBJECT
public:
    // Creates the sheet on CurAppList and sets SaveOnExit; AppLiFrm is set by the caller. Messages go
    // through the given prompts, or the program's when none is given. With a session the sheet evaluates
    // with the session's CalcParser, made here, and lets it and the libraries go at its close; a sheet
    // without one evaluates with its own.
    explicit TAppLiFrm(QWidget* owner, ports::Prompts* prompts = nullptr, ground::Session* session = nullptr);
    ~TAppLiFrm() override;

    // Fills the parts tree from CurAppList: node 0 is the project, nodes 1.. its parts.
    void DispTv();
    int TreeNodeCount() const;
    void SelectTreeNode(int absoluteIndex);
    // Clears the item grid's rows below the header row.
    void ClearGridRows();
    // Hides the three in-place editors.
    void HideEditors();
    // The project's one save (the main window's 保存工程 and close come here): see SheetLifecycle::SaveProject.
    bool SaveProject(const std::string& backupExt);
    // The sheet's close: saves the project (with a "bak" backup) when SaveOnExit is set, frees what the
    // sheet owns, sets CurGcOb and AppLiFrm to nil and deletes the window later.
    void CloseSheet();

    void SetAutoSaveTime();
    void SetGrid(bool firstLayout);
    void SetGridFontSize(const std::string& sizeText);
    // Header of the name column after a change of the calculation mode.
    void SetNameHeaders();
    void SetProjectNodeText(const std::string& text); // code page 936
    void sbRefushClick();
    void EvaluateAllItems();
    void RecalculateAll();
    void RunExpressionWizard();
    // The project tools' dialogs; their entries stay switched off until they are given.
    void SetProjectTools(sheet::ProjectTools* tools);
    void pmiGetTotalClick();
    // Reloads the project's quota-library list and the current library.
    void ReloadLibraries();
    // Loads the supplementary library again from its file.
    void LoadSupplementaryLibrary();
    // After the libraries were maintained: the group again, and the current library when it was edited.
    void ReloadChangedLibrary();
    // Writes the supplementary library when it was changed, so that a window editing its file sees the change.
    void SaveChangedSupplementaryLibrary();
    // Shows the current library's name in the main window's status bar; set by the window that holds the sheet.
    std::function<void(const QString&)> ShowLibraryStatus;

    // The logic behind the window, and its parts, for the commands that come with later work and for tests.
    sheet::TSheetController& Controller() { return *controller_; }
    platform::TStringGrid* sgCalc = nullptr;
    TMyTreeView* MyTv = nullptr;
    TWispEdit* GgEdt = nullptr;
    TWispEdit* JssEdt = nullptr;
    TWispEdit* BuWeiEdt = nullptr;
    QTabWidget* pgcProject = nullptr;
    QWidget* tbsCalc = nullptr;
    QWidget* tbsTotal = nullptr;
    platform::TStringGrid* sgTatol = nullptr;
    QWidget* pnlTree = nullptr;
    QWidget* pnlSearch = nullptr;
    QComboBox* SearchCob = nullptr;
    QPushButton* btnQuery = nullptr;
    QAction* QryAcion = nullptr; // "模糊查询" (F3)
    QCheckBox* DisMemcb = nullptr;
    QCheckBox* memoOnlycb = nullptr;
    QCheckBox* DynaColcb = nullptr;
    QCheckBox* cbMaxInput = nullptr;
    QTabWidget* tQdZJSearch = nullptr;
    TMyTreeView* TvQd = nullptr;            // the bill catalogue
    platform::TStringGrid* sgQdk = nullptr; // the bill items of the selected catalogue node
    QPlainTextEdit* mmoQuickHelp = nullptr;
    QLineEdit* edtQdKeyword = nullptr;      // the bill pane's search box: runs the quota search
    // The quota pane: the chapter tree and the search beside the library combo, the library's quotas.
    QTabWidget* pgcDek = nullptr;
    TMyTreeView* tvSection = nullptr;
    QListWidget* lstResult = nullptr;
    QLineEdit* edtKeyword = nullptr;
    QComboBox* cbbDek = nullptr;
    platform::TStringGrid* asgDek = nullptr;
    QMenu* PmSection = nullptr;
    QAction* mniAddByBcDe = nullptr;
    QMenu* pmTreeOp = nullptr;
    QMenu* popGg = nullptr;
    QMenu* popJss = nullptr;
    QMenu* Pmpaste = nullptr;
    QMenu* popTokenS = nullptr; // the token items F7 opens
    TVirtualKeyboard* VirtualKeyboard = nullptr;
    TSymbolPanel* SymbolPanel = nullptr;
    QAction* pmHideTree = nullptr;
    QAction* pmiHideDeDH = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* timerAutoSave = nullptr;
    // The totals page's operations and exports.
    QWidget* pnlHZOperation = nullptr;
    QComboBox* cmbInfoPrice = nullptr;
    QPushButton* btnReTotal = nullptr;
    QPushButton* btnMarge = nullptr;
    QComboBox* cbExportSelect = nullptr;
    QPushButton* btnExportTj = nullptr;
    QMenu* pmExport = nullptr;
    QAction* PmiExport = nullptr;

    // Opens the find dialog "查找文字" on one of the sheet's grids (the item grid or the totals grid).
    void ShowFindDialog(platform::TStringGrid* grid);

    // A token item chosen: wraps the selection of the active edit box; nothing when another control is active.
    void actAddTokenExecute(const QString& caption);
    // For other windows: a button's caption typed into the sheet's active edit box, as a symbol button does.
    void SelectChar(QAbstractButton* sender);
    // For other windows: the text typed into the sheet's active edit box as the user's own input. False for
    // an empty text or when no edit box of the sheet is active.
    bool AddCharByMessage(const QString& text);

    // The sheet's document: each handler of the user's runs as one of its transactions, and the window shows
    // the controller's state when the outermost ends.
    sheet::SheetDocument& Document() const;
    // The one door through which every handler of the window, its panes and the main window's calls on the
    // sheet is reached.
    sheet::CommandDoor& Door() const { return *door_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SheetFormBuilder;
    // The end of a command of the sheet's document: the window shows the controller's state.
    void SheetChanged(const sheet::SheetChange& change) override;
    void ShowState();
    void ApplyEditor(TWispEdit* edit, sheet::EditorId id);
    TWispEdit* EditOf(sheet::EditorId id) const;
    TEditControlPort& PortOf(sheet::EditorId id) const;
    void EditorTextEdited(sheet::EditorId id);
    // A key going down in the name or location editor.
    void EditorKeyDown(sheet::EditorId id, int& qtKey, Qt::KeyboardModifiers mods);
    // A key going down in the expression editor, given to the item being edited; true when it took the key.
    bool JssKeyPress(QKeyEvent* key);
    // True when the event was taken.
    bool EditorEvent(QObject* watched, QEvent* event);
    // Tab and Shift+Tab in an in-place editor walk the item's cells; true when the key was taken.
    bool TabFromEditor(sheet::EditorId id, QKeyEvent* key);
    // A key that types, pressed while the item grid has the focus, goes to the editor of the cell at the
    // grid's cursor; true when it did.
    bool TypeIntoGridCell(QKeyEvent* key);
    void WireEditing();
    void WireCommands(); // app_li_frm_commands.cpp
    // Types text (code page 936) into the sheet's active edit box (a cell editor or a pane's search box), at
    // its caret or over its selection.
    void InsertIntoEditor(const std::string& text);
    void WireSearch(); // app_li_frm_search.cpp
    // What the panes' views need of this window.
    sheet::SheetFormHooks Hooks();
    bool SearchKeyEvent(QObject* watched, QEvent* event);
    // The in-place editor that is the sheet's active control, if one is.
    std::optional<sheet::EditorId> ActiveEditorControl() const;
    // The edit box that is the sheet's active control: a shown cell editor or a pane's search box.
    QLineEdit* ActiveEditBox() const;
    void WrapGridEvents();
    // A mouse press gives the focus to the first widget, from the one pressed outwards, that takes it on a
    // click. Past the sheet's buttons and panels, which take none, that would be the frame around the sheet,
    // and the edit in progress would end: the sheet takes such a click for its control that has the focus,
    // which keeps it.
    void StandInFor(QWidget* focused);

    // sheet::SheetView
    sheet::CellRect cellRect(int col, int row) const override;
    int charWidthA() const override;
    int textWidth(const std::string& text) const override;
    int fontPixelHeight(int size) const override;
    int topRow() const override;
    int visibleRowCount() const override;
    void scrollToCell(int col, int row) override;
    int charFromPos(const sheet::CellEditor& editor, int x) const override;
    int pixelsPerInch() const override;
    bool canFocus(sheet::EditorId editor) const override;
    bool hasFocus(sheet::EditorId editor) const override;
    void focusEditor(sheet::EditorId editor) override;
    void focusGrid() override;
    void editGridCell(int col, int row) override;
    int searchPanelWidth() const override;
    int treeWidth() const override;
    std::optional<int> chooseReference(const std::vector<std::string>& names) override;
    void cutToClipboard(const std::string& cut) override;

    // The models and logic behind the widgets are declared first and so go last; the widgets that show
    // them and call them are held at the end of this list and go first, when this window's members go and
    // before ~QWidget deletes what is left of its children (menus and timers, which touch neither).
    std::unique_ptr<ports::Prompts> ownPrompts_;
    std::unique_ptr<view::GridModel> calcGrid_;
    std::unique_ptr<view::GridModel> totalsGrid_;
    std::vector<std::unique_ptr<TEditControlPort>> editPorts_; // the editors' texts, for the controller
    std::unique_ptr<sheet::TSheetController> controller_;
    std::unique_ptr<sheet::CommandDoor> door_; // on the controller's document
    std::unique_ptr<sheet::BillPane> billPane_;
    ports::Prompts* prompts_ = nullptr;
    QSplitter* splDH = nullptr;
    QAction* pmiRename = nullptr;
    QAction* pmiSetRef = nullptr;
    QAction* pmiAddPart = nullptr;
    QAction* pmiInsPart = nullptr;
    QAction* pmiDelPart = nullptr;
    QAction* pmiCopyPart = nullptr;
    QAction* pmiPastePart = nullptr;
    ground::Session* session_ = nullptr;
    QWidget* pendingFocus_ = nullptr;
    std::optional<QPoint> pendingGridEdit_; // the grid's own editor to open once the state is shown
    std::vector<QMetaObject::Connection> appConnections_; // to the application: cut before the members go
    int appliedFontSize_ = -1;
    bool closed_ = false;
    // The panes' views, which go after the panes they tie to the logic.
    std::unique_ptr<sheet::TotalsPageView> totalsView_;
    std::unique_ptr<sheet::QuotaPaneView> quotaView_;
    std::unique_ptr<sheet::SearchBoxView> searchView_;
    // Last, so first to go: the find dialog, made when first asked for, and the splitter that holds every
    // pane of the window (the parts tree, both pages with their grids and editors, the quota and bill panes).
    std::unique_ptr<platform::TGridFindDialog> findDialog_;
    std::unique_ptr<QSplitter> body_;
};

extern TAppLiFrm* AppLiFrm;
