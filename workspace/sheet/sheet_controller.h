#pragma once
// The calculation sheet's state and behaviour, free of widgets: the parts tree's selection, the item grid
// (a plain grid model) with its rows, layout and colours, the three in-place editors as plain state, the
// line buffers of the current item, the timers and the busy counter, and the save paths. The Qt window
// forwards its events to the handlers here and then shows the state once per user action.
//
// The model objects the sheet points at (CurPart, CurItem, RefPart, LastNode) belong to the project or the
// tree; every path that frees or replaces them clears the pointers here.

#include "workspace/sheet/cell_editor.h"
#include "workspace/sheet/sheet_view.h"

#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TMyCustomTreeView;
class TQdDbClass;
class TZqParser;
struct TGGCMD;
class TMyTreeNode;
class TPartOb;
class TGGOb;
class TGGList;

namespace ports {
class Prompts;
}

namespace sheet {

inline constexpr int kLineBufferSize = 501;

// Entries of the parts tree's menu that follow the selected node.
struct TreeMenuState {
    bool rename = false;    // "重命名"
    bool setRefer = false;  // "设为引用分部"
    bool addPart = true;    // "增加分部"
    bool insertPart = false;
    bool deletePart = false;
    bool copyPart = false;
    bool pastePart = false;
};

struct TimerState {
    bool enabled = false;
    int intervalMs = 0;
};

enum class SheetPage { Items = 0, Totals = 1 };

class TSheetController {
public:
    TSheetController(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts, SheetView& view);
    ~TSheetController();
    TSheetController(const TSheetController&) = delete;
    TSheetController& operator=(const TSheetController&) = delete;

    view::GridModel& Grid() { return grid_; }
    TMyCustomTreeView& Tree() { return tree_; }
    SheetView& View() { return view_; }

    // The totals grid whose name header SetNameHeaders also sets; none until the window gives one.
    void SetTotalsGrid(view::GridModel* totals) { totals_ = totals; }
    // The bar the redisplay moves (the main window's); none shows no progress.
    void SetProgressBar(view::ProgressBar* bar) { progress_ = bar; }

    // ---- members other parts of the sheet share
    int BusyCount = 0;
    TMyTreeNode* LastNode = nullptr;
    TPartOb* CopiedPart = nullptr; // owned
    TPartOb* CurPart = nullptr;
    TPartOb* RefPart = nullptr;
    TGGOb* CurItem = nullptr;
    TGGList* CopiedItems = nullptr; // owned
    int EditRow = 1;
    int CaretPos = 0;
    std::vector<std::string> JssLines;
    std::vector<std::string> MemoLines;
    bool OnMemoRow = false;
    bool AtLineStart = false;
    bool LinesStored = false;
    bool InChange = false;
    bool InScroll = false;
    int KeyDownLength = 0;
    bool KeepEditorsOnScroll = false;
    bool BlockMode = false;
    std::string SearchText;

    CellEditor GgEdt, JssEdt, BuWeiEdt;
    CellEditor& Editor(EditorId id);
    const CellEditor& Editor(EditorId id) const;

    // ---- what the window shows besides the grid
    TreeMenuState TreeMenu;
    TimerState AutoSaveTimer{false, 5000};
    TimerState FocusTimer{false, 1};
    bool WindowEnabled = true;
    bool ItemTabVisible = true;
    SheetPage ActivePage = SheetPage::Items;
    bool TreeVisible = true;        // "显示/隐藏分项工程列表" checked
    bool QuotaPaneVisible = true;   // "显示/隐藏定额导航" checked
    bool MaxInput = false;          // "最大化输入"
    bool ShowMemoRows = true;       // "显示说明行"
    std::string Caption;            // code page 936
    std::string ModeStatusText;     // panel 2 of the main window's status bar
    std::vector<std::string> UnitChoices;

    // ---- busy counter
    void BeginBusy() { ++BusyCount; }
    void EndBusy()
    {
        if (BusyCount > 0)
            --BusyCount;
    }
    bool IsBusy() const { return BusyCount > 0; }

    // ---- lifecycle
    // The show: units from "系统设置.ini", the calculation mode, first layout and the auto-save timer.
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    // The auto-save tick: saves the project with a "~qx" backup unless busy. Never throws; a failed save is
    // reported and the timer runs on.
    void timerAutoSaveTimer();
    // The close: saves with a "bak" backup when SaveOnExit is set (a failure is reported), frees what the
    // sheet owns and clears every pointer that referred to it. Returns whether the project reached its file
    // (true when no save was asked for).
    bool FormClose();
    void SetAutoSaveTime();

    // ---- parts tree
    void DispTv();
    void PmState(TMyTreeNode* Node);
    void MyTvChange(TMyTreeNode* Node);
    void MyTvEdited(TMyTreeNode* Node, const std::string& S);
    void pmHideTreeClick();
    void pmiHideDeDHClick();
    void cbMaxInputClick(bool checked);
    void pgcProjectChange(SheetPage page);

    // ---- grid layout
    void SetGrid(bool firstLayout = false);
    void SetGridFontSize(const std::string& name);
    void SetNameHeaders();
    void sgCalcEndColumnSize(int col);
    void DisMemcbClick(bool checked);
    void ResetRowHeights();
    // Redisplay of the current part through the item list's DisplayAll.
    void RedisplayPart(bool showProgress);
    // The items half of the page entry: the current part shown and its first item current.
    void ShowItemsPage(bool selectFirst);

    // ---- editors and cells
    void PlaceEditor(EditorId editor, int col, int row);
    void HideCellEditors();
    void Timer1Timer();
    void LoadItemLines(TGGOb* item);
    void ShowItemResult(TGGOb* item);
    void RefreshVisibleResults();
    // Runs a step with the grid's cell-selection event detached.
    template <typename F>
    void DoWithoutEvent(F&& step)
    {
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell);
        step();
    }
    void GotoPGGjssRow();

    // Stores the item being left (its lines, its evaluation) and makes the item owning a row current.
    void SwitchItem(int row);
    // The page entry for the active page.
    void ShowPage(bool selectFirst);

    // ---- grid events
    // The mouse's x in grid coordinates at the last press; the caret of a clicked editor goes under it.
    int MouseX = 0;
    void sgCalcClickCell(int row, int col, int mouseX);
    void sgCalcSelectCell(int col, int row, bool& canSelect);
    void sgCalcKeyPress(char& key);
    void sgCalcKeyDown(int& key, unsigned shift);
    void sgCalcKeyUp(int& key, unsigned shift);
    void sgCalcRowChanging(int oldRow, int newRow, bool& allow);
    void sgCalcTopLeftChanged();
    void sgCalcGetCellColor(int col, int row, TColor& brush, TColor& font);
    void sgCalcGetAlignment(int col, int row, view::Align& align);

    // ---- expression editing (expression_editing.cpp, expression_rewrap.cpp)
    bool MemoOnly = false;      // "说明分行处理"
    bool DynamicUpdate = false; // "动态更新"
    // The evaluator: the window's CalcParser when it gives one, the sheet's own otherwise. Its variable
    // event is the sheet's JssMpGetVar while the sheet uses it.
    void SetParser(TZqParser* parser);
    TZqParser& Parser();
    // The bill-item library the name lookup ends with; none until the window gives one.
    TQdDbClass* BillDb = nullptr;

    // Key codes are virtual keys (core/view/virtual_keys.h and the sheet's own for the punctuation keys).
    void JssEdtKeyDown(int key, unsigned shift);
    // The editor's text or caret changed by the user (JssEdt's text and caret already hold the new state).
    void JssEdtChange();
    void JssEdtExit();
    // Whether "计算及注释" can run: the editor has a selection.
    bool JssEdtContextPopup() const { return JssEdt.visible && JssEdt.selLength > 0; }
    void pmCalcClick();
    void DynaColcbClick(bool checked);
    // "引用...": chooses a reference item through ChooseReference (the window's TRefeFrm) and inserts it.
    void RefeClick();
    // The dialog over the names given; the chosen index, or nothing for Cancel.
    std::function<std::optional<int>(const std::vector<std::string>& names)> ChooseReference;
    // "剪切" on the focused edit box: its selection goes to the clipboard (the window's part) and is removed.
    std::function<void(const std::string& cut)> CutToClipboard;

    void StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText);
    int RewrapAndShow(std::vector<std::string>& lines, int firstRow, bool noteMode);
    int PlaceEditorAtOffset(int firstRow, int offset, const std::vector<std::string>& lines);
    void FitMemoToExpression();
    void MoveEditLine(bool down);
    TGGOb* SplitItem(const std::string& name);
    void JssMpGetVar(std::string_view name, long double& value, bool& found);
    void EvaluateAllItems();
    void EvaluateItem(TGGOb& item, TGGCMD& cmd);
    void RecalculateAll();
    // Hides the editors, redisplays the current part, focuses the grid and ends block mode.
    void RefreshItems(bool showProgress);

    // Inserts a text at the caret of the active editor, replacing its selection, and runs that editor's
    // change handling once.
    void AddChar(const std::string& text);
    // The item after the current one: its expression editor; after the last item the name editor on the
    // row below it. False when there was no next item.
    bool PosNextGG();
    bool PosByNo(int no);
    int GetCurNo() const;
    // The editor that AddChar writes into.
    EditorId ActiveEditor = EditorId::Jss;

    // ---- name, location and unit cells (name_cells.cpp)
    void SetItemName(TGGOb* item, const std::string& text);
    bool DoCommitNameEditor();
    void GgEdtKeyDown(int key, unsigned shift);
    void GgEdtExit();
    void BuWeiEdtKeyDown(int key, unsigned shift);
    void BuWeiEdtExit();
    // The unit cell's validation: the item's unit, the combo's list and the stored common units.
    void sgCalcCellValidate(int col, int row, const std::string& value);

    // Hooks of later commands; until they come these do nothing.
    std::function<bool()> CommitNameEditor;   // the name editor's pending name
    std::function<void()> AddPartCommand;     // "增加分部"
    std::function<void()> OpenFindDialog;     // Ctrl+F in the grid
    std::function<void(bool selectFirst)> ShowTotalsPage;
    std::function<void()> SaveSupplementaryLibrary; // writes BcDek before the close frees it

private:
    void AttachGridEvents();
    void HideEditor(CellEditor& e, bool clearText);
    bool RowIsVisible(int row) const { return grid_.rowHeight(row) >= 2; }
    int RowHeightFor(int row) const;
    std::string ProjectFilePath() const;
    bool SaveProject(const std::string& backupExt);
    void ReportSaveFailure(const std::string& detail);
    void CreateOwned();
    void FreeOwned();
    void FreeLibraries();
    void StoreWidthsInProject();
    void HideCollapsedItemRows();
    int CurItemState() const;
    int CurItemBeRow() const;

    // Helpers of expression editing.
    TGGList* CurList() const;
    void ColourItemRows(TGGOb* item);
    int EditLineIndex() const; // line of the editor's row within the current item
    void EvaluateInto(TGGOb& item, const std::string& expression);
    std::unique_ptr<TZqParser> ownParser_;
    TZqParser* parser_ = nullptr;

    view::GridModel& grid_;
    TMyCustomTreeView& tree_;
    ports::Prompts& prompts_;
    SheetView& view_;
    view::GridModel* totals_ = nullptr;
    view::ProgressBar* progress_ = nullptr;
    view::ProgressBarModel ownBar_; // moved when the window gives no bar
};

} // namespace sheet
