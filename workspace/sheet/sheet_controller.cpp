#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"

namespace sheet {

TSheetController::TSheetController(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts,
                                   SheetView& view)
    : context_(grid, tree, prompts, view)
{
    layout_.SetUp();
    clipboard_.Create();
    context_.SetVariableLookup(
        [this](std::string_view name, long double& value, bool& found) { items_.JssMpGetVar(name, value, found); });
    cells_.StoreShownEditors = [this] { names_.StoreShownEditors(); };
    input_.AddPart = [this] { partCmds_.pmiAddPartClick(); };
    parts_.ShowTotalsPage = [this](bool selectFirst) { totals_.ShowTotalsPage(selectFirst); };
    items_.SetItemName = [this](TGGOb* item, const std::string& name) { names_.SetItemName(item, name); };
    // Each change of the item being edited: stored and evaluated, its rows shown, then the editor on its line.
    edited_.AddObserver(items_);
    edited_.AddObserver(rewrap_);
    edited_.AddObserver(expression_);
    // Each command's end: the grid shows what changed, the item being edited follows its item, block
    // selection ends on a refresh; the window adds itself after.
    SheetDocument& document = context_.document;
    document.SetCommandEnd([this](SheetChange& change) { DeriveFromItems(change); });
    document.SetLayout([this](SheetChange& change) { LayOutShownPart(change); });
    document.SetFailureReport([this](const std::string& what) {
        context_.prompts.messageBox(cp936::gbk("操作未能完成：") + what, cp936::gbk("禾岚提示"), ports::MsgIcon::Error,
                                    ports::MsgButtons::OK);
    });
    document.AddObserver(display_);
    document.AddObserver(items_);
    document.AddObserver(input_);
    AttachGridEvents();
}

TSheetController::~TSheetController() { clipboard_.Release(); }

void TSheetController::CommandEnded() { const SheetDocument::Transaction command(context_.document); }

void TSheetController::DeriveFromItems(SheetChange& change)
{
    if (!CurAppList)
        return;
    change.items = CurAppList->Changes().Take(*CurAppList);
    const TProjectChanges::Record& changes = change.items;
    if (changes.removedParts)
        CurAppList->Variables().ForgetAbsentParts(CurAppList);
    if (changes.everywhere)
        CurAppList->Variables().RereadParts();
    // Items added, removed, moved or rewritten by a tool: the stored types and summary heads' totals of their
    // parts follow (a store of one item refreshed around it as it was made).
    for (int p = 0; p < CurAppList->Count(); ++p)
        if (TPartOb* part = CurAppList->GetObject(p); part && part->GGList && changes.Reorders(part))
            part->GGList->DoRefGGType();
    // The variables and the items of the part shown that read them, shown as they are now; other parts
    // settle when they are shown or the whole project is read.
    change.settled = items_.ShowVariablesCurrent();
    // The totals page in view that the command reached is built again from every part settled, and a new result
    // format is taken by the rows it shows: both before anything is told, so that no observer changes a totals
    // list.
    if (totals_.FollowItems(change.items, change.settled))
        totals_.Rebuild();
    if (change.formatChanged)
        totals_.Reformat();
}

void TSheetController::LayOutShownPart(SheetChange& change)
{
    TGGList* list = state_.CurList();
    if (!change.rows && !(change.commandEnded && state_.CurPart && !context_.document.RowsShow(list)))
        return;
    change.rows = true;
    // What the part shows of the reference part's variables is what they are now.
    SettleForShownPart(state_, context_);
    LayOut(list);
    context_.document.LaidOut(list);
}

void TSheetController::AttachGridEvents()
{
    view::GridModel& grid = context_.grid;
    view::GridEvents& ev = grid.events();
    ev.OnClickCell = [this](int col, int row) { input_.sgCalcClickCell(row, col, state_.MouseX); };
    ev.OnSelectCell = [this](int col, int row, bool& canSelect) { input_.sgCalcSelectCell(col, row, canSelect); };
    ev.OnRowChanging = [this](int oldRow, int newRow, bool& allow) { input_.sgCalcRowChanging(oldRow, newRow, allow); };
    ev.OnKeyPress = [this](char& key) { input_.sgCalcKeyPress(key); };
    ev.OnKeyDown = [this](int& key, unsigned shift) { input_.sgCalcKeyDown(key, shift); };
    ev.OnKeyUp = [this](int& key, unsigned shift) { input_.sgCalcKeyUp(key, shift); };
    ev.OnTopLeftChanged = [this] { input_.sgCalcTopLeftChanged(); };
    ev.OnEndColumnSize = [this](int col) { layout_.sgCalcEndColumnSize(col); };
    ev.OnGetCellColor = [this](int col, int row, TColor& brush, TColor& font) {
        layout_.sgCalcGetCellColor(col, row, brush, font);
    };
    ev.OnGetAlignment = [this](int col, int row, view::Align& align) { layout_.sgCalcGetAlignment(col, row, align); };
    // Only the unit cell of an item's first row edits in the grid; the other cells have the sheet's editors.
    auto unitCell = [&grid](int col, int row) { return col == calccol::Unit && !grid.cell(calccol::Number, row).empty(); };
    ev.OnGetEditorType = [unitCell](int col, int row, view::EditorType& type) {
        type = unitCell(col, row) ? view::EditorType::ComboEdit : view::EditorType::None;
    };
    ev.OnCanEditCell = [unitCell](int col, int row, bool& canEdit) { canEdit = unitCell(col, row); };
    ev.OnCellValidate = [this](int col, int row, std::string& value, bool&) { names_.sgCalcCellValidate(col, row, value); };
}

} // namespace sheet
