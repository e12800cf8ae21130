#pragma once
// The calculation sheet free of widgets: one SheetState and one SheetContext shared by the sheet's parts,
// one per concern (editors, grid input, layout, item display, the current item, moving between items,
// expression editing and re-wrapping, the name cells, the parts tree, the sheet's life), and one
// SheetWindowState held only by the parts that decide what the window shows. The Qt window forwards its
// events to the handlers here and then shows both states once per user action.

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/expression_editing.h"
#include "workspace/sheet/expression_rewrap.h"
#include "workspace/sheet/grid_input.h"
#include "workspace/sheet/grid_layout.h"
#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/item_commands.h"
#include "workspace/sheet/item_display.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_paste.h"
#include "workspace/sheet/item_search.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/name_cells.h"
#include "workspace/sheet/part_commands.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/quota_pane.h"
#include "workspace/sheet/sheet_context.h"
#include "workspace/sheet/sheet_exports.h"
#include "workspace/sheet/sheet_lifecycle.h"
#include "workspace/sheet/sheet_state.h"
#include "workspace/sheet/sheet_window_state.h"
#include "workspace/sheet/token_commands.h"
#include "workspace/sheet/tool_commands.h"
#include "workspace/sheet/totals_page.h"

#include <string>
#include <vector>

namespace sheet {

class TSheetController {
public:
    TSheetController(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts, SheetView& view);
    ~TSheetController();
    TSheetController(const TSheetController&) = delete;
    TSheetController& operator=(const TSheetController&) = delete;

    SheetState& State() { return state_; }
    const SheetState& State() const { return state_; }
    SheetWindowState& Window() { return window_; }
    const SheetWindowState& Window() const { return window_; }
    SheetContext& Context() { return context_; }
    view::GridModel& Grid() { return context_.grid; }
    TMyCustomTreeView& Tree() { return context_.tree; }
    SheetView& View() { return context_.view; }

    // The parts.
    CellEditors& Cells() { return cells_; }
    GridInput& Input() { return input_; }
    GridLayout& Layout() { return layout_; }
    ItemDisplay& Display() { return display_; }
    ItemStore& Items() { return items_; }
    ItemNavigation& Navigation() { return navigation_; }
    ExpressionEditing& Expression() { return expression_; }
    ExpressionRewrap& Rewrap() { return rewrap_; }
    NameCells& Names() { return names_; }
    PartsTree& Parts() { return parts_; }
    SheetLifecycle& Lifecycle() { return lifecycle_; }
    ItemClipboard& Clipboard() { return clipboard_; }
    ItemCommands& ItemCmds() { return itemCmds_; }
    ItemPaste& Paste() { return paste_; }
    PartCommands& PartCmds() { return partCmds_; }
    ToolCommands& Tools() { return tools_; }
    TotalsPage& Totals() { return totals_; }
    SheetExports& Exports() { return exports_; }
    QuotaPane& Quota() { return quota_; }
    ItemSearch& Search() { return search_; }
    TokenCommands& Tokens() { return tokens_; }

    // The totals grid whose name header SetNameHeaders also sets; none until the window gives one.
    void SetTotalsGrid(view::GridModel* totals)
    {
        context_.totals = totals;
        if (totals)
            totals_.AttachTo(*totals);
    }
    // The bar the redisplay moves (the main window's); none shows no progress.
    void SetProgressBar(view::ProgressBar* bar) { context_.SetProgressBar(bar); }
    void SetParser(TZqParser* parser) { context_.SetParser(parser); }
    // The project tools' dialogs; none leaves their commands switched off.
    void SetProjectTools(ProjectTools* tools) { context_.tools = tools; }

    // ---- the handlers the window calls, each forwarded to its part
    void FormShow() { lifecycle_.FormShow(); }
    void FormActivate() { lifecycle_.FormActivate(); }
    void FormDeactivate() { lifecycle_.FormDeactivate(); }
    void timerAutoSaveTimer() { lifecycle_.timerAutoSaveTimer(); }
    bool FormClose() { return lifecycle_.FormClose(); }
    void SetAutoSaveTime() { lifecycle_.SetAutoSaveTime(); }

    void DispTv() { parts_.DispTv(); }
    void PmState(TMyTreeNode* Node) { parts_.PmState(Node); }
    void MyTvChange(TMyTreeNode* Node) { parts_.MyTvChange(Node); }
    void MyTvEdited(TMyTreeNode* Node, const std::string& S) { parts_.MyTvEdited(Node, S); }
    void pmHideTreeClick() { parts_.pmHideTreeClick(); }
    void pmiHideDeDHClick() { parts_.pmiHideDeDHClick(); }
    void cbMaxInputClick(bool checked) { parts_.cbMaxInputClick(checked); }
    void pgcProjectChange(SheetPage page) { parts_.pgcProjectChange(page); }
    void ShowPage(bool selectFirst) { parts_.ShowPage(selectFirst); }

    void SetGrid(bool firstLayout = false) { layout_.SetGrid(firstLayout); }
    void SetGridFontSize(const std::string& name) { layout_.SetGridFontSize(name); }
    void SetNameHeaders() { layout_.SetNameHeaders(); }
    void sgCalcEndColumnSize(int col) { layout_.sgCalcEndColumnSize(col); }
    void DisMemcbClick(bool checked) { layout_.DisMemcbClick(checked); }
    void ResetRowHeights() { layout_.ResetRowHeights(); }

    void RedisplayPart(bool showProgress) { display_.RedisplayPart(showProgress); }
    void ShowItemsPage(bool selectFirst) { display_.ShowItemsPage(selectFirst); }
    void LoadItemLines(TGGOb* item) { display_.LoadItemLines(item); }
    void ShowItemResult(TGGOb* item) { display_.ShowItemResult(item); }
    void RefreshVisibleResults() { display_.RefreshVisibleResults(); }
    void RefreshItems(bool showProgress) { display_.RefreshItems(showProgress); }

    void PlaceEditor(EditorId editor, int col, int row) { cells_.PlaceEditor(editor, col, row); }
    void HideCellEditors() { cells_.HideCellEditors(); }
    void Timer1Timer() { cells_.Timer1Timer(); }

    void sgCalcClickCell(int row, int col, int mouseX) { input_.sgCalcClickCell(row, col, mouseX); }
    void sgCalcSelectCell(int col, int row, bool& canSelect) { input_.sgCalcSelectCell(col, row, canSelect); }
    void sgCalcKeyPress(char& key) { input_.sgCalcKeyPress(key); }
    void sgCalcKeyDown(int& key, unsigned shift) { input_.sgCalcKeyDown(key, shift); }
    void sgCalcKeyUp(int& key, unsigned shift) { input_.sgCalcKeyUp(key, shift); }
    void sgCalcRowChanging(int oldRow, int newRow, bool& allow) { input_.sgCalcRowChanging(oldRow, newRow, allow); }
    void sgCalcTopLeftChanged() { input_.sgCalcTopLeftChanged(); }
    void sgCalcGetCellColor(int col, int row, TColor& brush, TColor& font) { layout_.sgCalcGetCellColor(col, row, brush, font); }
    void sgCalcGetAlignment(int col, int row, view::Align& align) { layout_.sgCalcGetAlignment(col, row, align); }

    void SwitchItem(int row) { items_.SwitchItem(row); }
    void StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText)
    {
        items_.StoreAndEvaluate(item, jssText, memoText);
    }
    TGGOb* SplitItem(const std::string& name) { return items_.SplitItem(name); }
    void JssEdtExit() { items_.JssEdtExit(); }
    void EvaluateAllItems() { items_.EvaluateAllItems(); }
    void RecalculateAll() { items_.RecalculateAll(); }

    bool PosNextGG() { return navigation_.PosNextGG(); }
    bool PosByNo(int no) { return navigation_.PosByNo(no); }
    int GetCurNo() const { return navigation_.GetCurNo(); }
    bool PosPreGG() { return navigation_.PosPreGG(); }
    void pmNextGGClick() { navigation_.pmNextGGClick(); }
    void pmPreGGClick() { navigation_.pmPreGGClick(); }

    // ---- the positioning combo and the token menu
    void SearchCobEnter() { search_.SearchCobEnter(); }
    void SearchCobChange(const std::string& text) { search_.SearchCobChange(text); }
    bool QryAcionExecute() { return search_.QryAcionExecute(); }
    void actAddTokenExecute(const std::string& caption, std::optional<EditorId> active)
    {
        tokens_.actAddTokenExecute(caption, active);
    }
    void GotoPGGjssRow() { navigation_.GotoPGGjssRow(); }

    void JssEdtKeyDown(int key, unsigned shift) { expression_.JssEdtKeyDown(key, shift); }
    void JssEdtChange() { expression_.JssEdtChange(); }
    bool JssEdtContextPopup() const { return expression_.JssEdtContextPopup(); }
    void pmCalcClick() { expression_.pmCalcClick(); }
    void DynaColcbClick(bool checked) { expression_.DynaColcbClick(checked); }
    void RefeClick() { expression_.RefeClick(); }
    void AddChar(const std::string& text) { expression_.AddChar(text); }

    void SetItemName(TGGOb* item, const std::string& text) { names_.SetItemName(item, text); }
    bool DoCommitNameEditor() { return names_.DoCommitNameEditor(); }
    void GgEdtKeyDown(int key, unsigned shift) { names_.GgEdtKeyDown(key, shift); }
    void GgEdtExit() { names_.GgEdtExit(); }
    void BuWeiEdtKeyDown(int key, unsigned shift) { names_.BuWeiEdtKeyDown(key, shift); }
    void BuWeiEdtExit() { names_.BuWeiEdtExit(); }
    void sgCalcCellValidate(int col, int row, const std::string& value) { names_.sgCalcCellValidate(col, row, value); }

    // ---- item commands, the item clipboard, part commands and the project tools
    void InsertGG(InsertMode mode, const std::string& text) { itemCmds_.InsertGG(mode, text); }
    void btnAddZmClick() { itemCmds_.InsertGG(InsertMode::Append, std::string()); }
    void insertspdClick() { itemCmds_.InsertGG(InsertMode::NextToCurrent, std::string()); }
    void DDeletespdClick() { itemCmds_.DDeletespdClick(true); }
    void pmCutGGClick() { itemCmds_.pmCutGGClick(); }
    void pmDevideggClick() { itemCmds_.pmDevideggClick(); }
    void pmInsEmptRowClick() { itemCmds_.pmInsEmptRowClick(); }
    void btnSortClick() { itemCmds_.btnSortClick(); }
    void N8Click() { itemCmds_.SortItems(true); }
    void N9Click() { itemCmds_.SortItems(false); }
    void sbRefushClick() { itemCmds_.RefreshItems(true); }
    void copyspdClick() { clipboard_.copyspdClick(); }
    void pmJgCopyClick() { clipboard_.pmJgCopyClick(); }
    void pmiCopyJssRowClick(bool ctrlHeld) { clipboard_.CopyBlockRows(true, ctrlHeld); }
    void pmiCopyMemRowClick(bool ctrlHeld) { clipboard_.CopyBlockRows(false, ctrlHeld); }
    std::vector<int> GetSelectedRows() const { return clipboard_.GetSelectedRows(); }
    void PmiDejssClick() { paste_.PmiDejssClick(); }
    void btnBlockPasteClick() { paste_.btnBlockPasteClick(); }
    void pastejssspdClick() { paste_.pastejssspdClick(); }
    void pmMergeJssClick() { paste_.pmMergeJssClick(); }
    void pmiAddPartClick() { partCmds_.pmiAddPartClick(); }
    void pmiInsPartClick() { partCmds_.pmiInsPartClick(); }
    void pmiDelPartClick() { partCmds_.pmiDelPartClick(); }
    void pmiRenameClick() { partCmds_.pmiRenameClick(); }
    void pmiCopyPartClick() { partCmds_.pmiCopyPartClick(); }
    void pmiPastePartClick() { partCmds_.pmiPastePartClick(); }
    void pmiMoveUpFBClick() { partCmds_.pmiMoveUpFBClick(); }
    void pmiMoveDownFbClick() { partCmds_.pmiMoveDownFbClick(); }
    void pmiSetRefClick() { partCmds_.pmiSetRefClick(); }
    void pmMCopyClick() { tools_.pmMCopyClick(); }
    void pmInportOtherClick() { tools_.pmInportOtherClick(); }
    void RunExpressionWizard() { tools_.RunExpressionWizard(); }

private:
    void AttachGridEvents();

    SheetState state_;
    SheetWindowState window_;
    SheetContext context_;
    CellEditors cells_{*this, state_, window_, context_};
    GridInput input_{*this, state_, context_};
    GridLayout layout_{*this, state_, window_, context_};
    ItemDisplay display_{*this, state_, context_};
    ItemStore items_{*this, state_, context_};
    ItemNavigation navigation_{*this, state_, context_};
    ExpressionEditing expression_{*this, state_, context_};
    ExpressionRewrap rewrap_{*this, state_, context_};
    NameCells names_{*this, state_, window_, context_};
    PartsTree parts_{*this, state_, window_, context_};
    SheetLifecycle lifecycle_{*this, state_, window_, context_};
    ItemClipboard clipboard_{*this, state_, context_};
    ItemCommands itemCmds_{*this, state_, context_};
    ItemPaste paste_{*this, state_, context_};
    PartCommands partCmds_{*this, state_, window_, context_};
    ToolCommands tools_{*this, state_, context_};
    TotalsPage totals_{*this, state_, window_, context_};
    SheetExports exports_{*this, state_, context_};
    QuotaPane quota_{*this, state_, context_};
    ItemSearch search_{*this, state_, context_};
    TokenCommands tokens_{*this, state_, context_};
};

} // namespace sheet
