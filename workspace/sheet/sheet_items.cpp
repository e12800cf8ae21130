// The sheet's work on the project model: the parts tree, the current part's rows, the line buffers, the
// cells that read items, and the save paths.
#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/sheet_layout.h"

#include "core/backup/bakup_action.h"
#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"
#include "core/view/tree_view.h"

#include <exception>

using cp936::gbk;

namespace sheet {

namespace {

// A null part gives a null list, so callers test the list rather than the part.
TGGList* ItemsOf(TPartOb* part) { return part ? part->GetGgList() : nullptr; }

// Returns -1 when either the list or the item is null.
int IndexOfItem(TGGList* list, const TGGOb* item) { return list && item ? list->IndexOf(item) : -1; }

} // namespace

void TSheetController::CreateOwned() { CopiedItems = new TGGList; }

// The copied items' list is emptied through ClearGgob before it is deleted. Both pointers are
// reset, so a second call does nothing.
void TSheetController::FreeOwned()
{
    if (CopiedItems) {
        CopiedItems->ClearGgob();
        delete CopiedItems;
        CopiedItems = nullptr;
    }
    delete CopiedPart;
    CopiedPart = nullptr;
}

// The supplementary library is saved only if it exists, was changed and the window gave a saver.
// Both flags are then cleared, so a later load starts unchanged.
void TSheetController::FreeLibraries()
{
    delete CurDek;
    CurDek = nullptr;
    if (BcDek) {
        if (BcDekChanged && SaveSupplementaryLibrary)
            SaveSupplementaryLibrary();
        delete BcDek;
        BcDek = nullptr;
    }
    BcDekLoaded = false;
    BcDekChanged = false;
}

// Both accessors give 0 when there is no current item.
int TSheetController::CurItemState() const { return CurItem ? CurItem->State : 0; }
int TSheetController::CurItemBeRow() const { return CurItem ? CurItem->BeRow : 0; }

// ---------------------------------------------------------------- parts tree

void TSheetController::DispTv()
{
    tree_.Clear();
    // OnChange is moved out while the tree is filled, so adding nodes does not run the change
    // handler. Reattach's destructor restores it on every exit, including the early return with no
    // project. LastNode is cleared, so the next selection is never mistaken for the previous one.
    auto onChange = std::move(tree_.OnChange);
    tree_.OnChange = nullptr;
    LastNode = nullptr;
    struct Reattach {
        TMyCustomTreeView& tree;
        std::function<void(TMyTreeNode*)>& handler;
        ~Reattach() { tree.OnChange = std::move(handler); }
    } reattach{tree_, onChange};
    TTreeUpdate update(tree_);
    if (!CurGcOb)
        return;
    TMyTreeNode* project = tree_.AddObject(nullptr, CurGcOb->Mc, CurGcOb);
    tree_.SetImages(project, 1, 1);
    Caption = CurGcOb->Mc;
    if (CurAppList) {
        for (int i = 0; i < CurAppList->Count(); ++i) {
            TPartOb* part = CurAppList->GetObject(i);
            if (!part)
                continue;
            TMyTreeNode* node = tree_.AddChildObject(project, part->Mc, part);
            // The node keeps its position in CurAppList, which MyTvChange reads back. Null parts
            // are skipped but do not shift the indices of later parts.
            tree_.SetObjectIndex(node, i);
            tree_.SetImages(node, 1, 0);
            // When several parts refer, the last one in the list ends up in RefPart.
            if (part->IsRefer) {
                RefPart = part;
                tree_.SetImages(node, 3, 2);
            }
        }
    }
    tree_.Expand(project, true);
}

void TSheetController::MyTvChange(TMyTreeNode* Node)
{
    // Reselecting the same node changes nothing and does not redraw the page.
    if (Node == LastNode)
        return;
    // Every exit past this point, including the null-node return, redraws the page through
    // ShowPage(true).
    struct AtEnd {
        TSheetController& c;
        ~AtEnd() { c.ShowPage(true); }
    } atEnd{*this};
    PmState(Node);
    HideCellEditors();
    SearchText.clear();
    InScroll = true;
    view_.scrollToCell(1, 1);
    InScroll = false;
    FocusTimer.enabled = false;
    GgEdt.text.clear();
    GgEdt.tag = 0;
    LastNode = Node;
    for (auto& line : MemoLines)
        line.clear();
    for (auto& line : JssLines)
        line.clear();
    TreeSelOb = nullptr;
    if (!Node)
        return;
    // Level 0 is the project node and opens the totals page with no part or item. Level 1 picks
    // the part by the index stored in DispTv. Deeper levels leave the current part and item as
    // they were.
    const int level = tree_.NodeLevel(Node);
    if (level == 0) {
        CurPart = nullptr;
        CurItem = nullptr;
        ActivePage = SheetPage::Totals;
        ItemTabVisible = false;
        TreeSelOb = CurGcOb;
    } else if (level == 1) {
        ItemTabVisible = true;
        CurPart = CurAppList ? CurAppList->GetObject(tree_.NodeIndex(Node)) : nullptr;
        CurItem = nullptr;
        TreeSelOb = CurPart;
    }
}

// ---------------------------------------------------------------- current part

void TSheetController::RedisplayPart(bool showProgress)
{
    // Falls back to the sheet's own progress bar when none was given.
    DisplayAll(ItemsOf(CurPart), &grid_, progress_ ? progress_ : &ownBar_, showProgress);
}

void TSheetController::ShowItemsPage(bool selectFirst)
{
    HideCellEditors();
    if (!CurPart) {
        CurItem = nullptr;
        return;
    }
    RedisplayPart(true);
    if (!selectFirst)
        return;
    TGGList* list = ItemsOf(CurPart);
    // The first item, or null for an empty list. LoadItemLines ignores null, so no lines are
    // loaded then.
    CurItem = list ? list->GetObject(0) : nullptr;
    LoadItemLines(CurItem);
    LinesStored = true;
    if (CurItem) {
        // The cursor moves to the expression column of the item's first row with events suppressed
        // and OnRowChanging detached. This keeps placing the cursor from running row-change
        // handling.
        DoWithoutEvent([this] {
            view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnRowChanging);
            grid_.setCurrentCell(5, CurItem->BeRow);
        });
        EditRow = CurItem->BeRow;
    }
}

// A null item leaves the buffers as they are. Otherwise both buffers are cleared first, so shorter
// new text leaves no old lines behind. Wrapped lines beyond a buffer's size are dropped.
void TSheetController::LoadItemLines(TGGOb* item)
{
    if (!item)
        return;
    for (auto& line : MemoLines)
        line.clear();
    for (auto& line : JssLines)
        line.clear();
    const std::vector<std::string> jss = WrapTextList(item->Jss, CharsPerLine, false);
    for (std::size_t i = 0; i < jss.size() && i < JssLines.size(); ++i)
        JssLines[i] = jss[i];
    const std::vector<std::string> memo = WrapTextList(item->Memo, CharsPerLine, true);
    for (std::size_t i = 0; i < memo.size() && i < MemoLines.size(); ++i)
        MemoLines[i] = memo[i];
}

void TSheetController::ShowItemResult(TGGOb* item)
{
    // An item being edited keeps its quantity cell, so the text being typed is not overwritten.
    if (item && !item->isEdit)
        grid_.setCell(4, item->BeRow, numtext::FormatResValue(ResFormat, item->JG));
}

void TSheetController::RefreshVisibleResults()
{
    const int top = view_.topRow();
    const int count = view_.visibleRowCount();
    // Starts at row 1 when the top row is the header. It walks at most the visible row count,
    // stops at the grid's end, and skips rows whose object is not an item.
    for (int row = top < 1 ? 1 : top, n = 0; n < count && row < grid_.rowCount(); ++row, ++n) {
        if (auto* item = dynamic_cast<TGGOb*>(grid_.rowObject(row)))
            grid_.setCell(4, row, numtext::FormatResValue(ResFormat, item->JG));
    }
}

void TSheetController::HideCollapsedItemRows()
{
    TGGList* list = ItemsOf(CurPart);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        TGGOb* item = list->GetObject(i);
        if (!item || !item->IsExpand)
            continue;
        // For each item whose IsExpand is set, every row after its first up to BeRow+2*RowCout-2
        // gets height 0. For example, BeRow 3 and RowCout 2 hide rows 4 and 5, while RowCout 1
        // hides none.
        for (int r = item->BeRow + 1; r <= item->BeRow + 2 * item->RowCout - 2 && r < grid_.rowCount(); ++r)
            grid_.setRowHeight(r, 0);
    }
}

void TSheetController::StoreWidthsInProject()
{
    TAppAttob* att = CurAppList ? CurAppList->GetAttOb() : nullptr;
    if (!att)
        return;
    // Widths are stored in centimetres, converted with the view's current pixels per inch.
    const int dpi = view_.pixelsPerInch();
    att->XHK = PixelsToCm(NumColWidth, dpi);
    att->BWK = PixelsToCm(PartColWidth, dpi);
    att->GGK = PixelsToCm(TypeColWidth, dpi);
    att->JSK = PixelsToCm(CalcColWidth, dpi);
    att->DWK = PixelsToCm(UnitColWidth, dpi);
    att->SLK = PixelsToCm(SLColWidth, dpi);
}

// ---------------------------------------------------------------- grid input

void TSheetController::sgCalcClickCell(int row, int col, int mouseX)
{
    // A click on the header row or the number column hides the expression editor.
    if ((row == 0 || col == 0) && JssEdt.visible)
        JssEdt.visible = false;
    if (BlockMode)
        return;
    // With no current part, a tree holding at most the project node prompts to add a part.
    // Otherwise the project node is selected. Unless a part becomes current, the click ends below.
    if (!CurPart) {
        TMyTreeNode* project = tree_.GetCount() > 0 ? tree_.GetNodeFromIndex(0) : nullptr;
        if (tree_.GetCount() <= 1) {
            const ports::MsgResult answer =
                prompts_.messageBox(gbk("没有建立分部不能进行任何操作，是否建立？"), gbk("禾岚提示"),
                                    ports::MsgIcon::Error, ports::MsgButtons::YesNo);
            if (answer != ports::MsgResult::Yes)
                return;
            if (AddPartCommand)
                AddPartCommand();
        } else if (project) {
            tree_.SetSelected(project);
        }
    }
    // EditRow records the clicked row even when the click goes no further.
    EditRow = row;
    if (col < 0 || row <= 0 || !CurPart)
        return;
    KeepEditorsOnScroll = false;
    // Pending text in the name editor, on an even tag row whose column 0 is empty, is committed
    // first. If that commit succeeds, the click ends there and the editor is hidden.
    if (grid_.cell(0, GgEdt.tag).empty() && !GgEdt.text.empty() && GgEdt.tag % 2 == 0 && CommitNameEditor &&
        CommitNameEditor()) {
        GgEdt.tag = EditRow;
        InChange = true;
        GgEdt.text.clear();
        InChange = false;
        GgEdt.visible = false;
        KeepEditorsOnScroll = true;
        return;
    }
    // The current item is marked as being edited; with no current item the index passed is -1.
    if (TGGList* list = ItemsOf(CurPart))
        list->SetEdit(IndexOfItem(list, CurItem));
    if (grid_.cell(2, row).empty()) {
        InChange = true;
        GgEdt.text.clear();
        InChange = false;
    }
    // Any visible editor is hidden before a new one is placed, so at most one stays open.
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei})
        if (Editor(id).visible)
            HideEditor(Editor(id), true);
    auto placeUnderMouse = [&](EditorId id) {
        PlaceEditor(id, col, row);
        CellEditor& e = Editor(id);
        // The caret is placed on the character under the mouse, measured from the cell's left
        // edge, with no selection.
        e.caret = view_.charFromPos(e, mouseX - view_.cellRect(col, row).left);
        e.selLength = 0;
    };
    switch (col) {
    case 1: placeUnderMouse(EditorId::BuWei); break;
    case 2: placeUnderMouse(EditorId::Gg); break;
    case 5:
        // In the expression column, odd rows set OnMemoRow before the editor opens.
        OnMemoRow = row % 2 == 1;
        placeUnderMouse(EditorId::Jss);
        break;
    case 0:
        // A click in column 0 selects that row and turns on disjoint row selection, so rows add up
        // instead of replacing each other.
        grid_.setRowSelected(row, true);
        grid_.options().showSelection = true;
        grid_.options().disjunctRowSelect = true;
        break;
    default: break;
    }
}

void TSheetController::sgCalcKeyPress(char& key)
{
    // Only Enter is handled. Editing is left first, and only the expression column sets the edit
    // mark on the row's item again.
    if (key != '\r' || !CurPart)
        return;
    TGGList* list = ItemsOf(CurPart);
    const int row = grid_.row();
    TGGOb* item = list ? list->GetObByRow(row) : nullptr;
    if (list)
        list->LeaveEdit();
    // No editor opens on a row that is not visible.
    if (!RowIsVisible(row))
        return;
    switch (grid_.col()) {
    case 5:
        if (list)
            list->SetEdit(IndexOfItem(list, item));
        PlaceEditor(EditorId::Jss, 5, row);
        break;
    case 2: PlaceEditor(EditorId::Gg, 2, row); break;
    case 1: PlaceEditor(EditorId::BuWei, 1, row); break;
    default: break;
    }
}

// ---------------------------------------------------------------- activation, saving, close

void TSheetController::FormDeactivate()
{
    // Leaving the window stops auto-save and ends any edit in progress.
    AutoSaveTimer.enabled = false;
    if (TGGList* list = ItemsOf(CurPart))
        list->LeaveEdit();
}

std::string TSheetController::ProjectFilePath() const
{
    // The project's name becomes part of a path: file names on disk are UTF-8.
    const std::string name = CurGcOb ? cp936::toUtf8Lossy(CurGcOb->Mc) : std::string();
    return AppPath + "工程文件/" + name + ".qx";
}

void TSheetController::ReportSaveFailure(const std::string& detail)
{
    std::string text = gbk("工程文件保存失败！");
    if (!detail.empty())
        text += "\n" + detail;
    prompts_.messageBox(text, gbk("禾岚提示"), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

// CurAppList must not be null here; both callers check it first. On failure the message shows the
// file's path converted to code page 936.
bool TSheetController::SaveProject(const std::string& backupExt)
{
    const std::string file = ProjectFilePath();
    BakupFile(file, "备份", backupExt, 3);
    if (!CurAppList->SaveToFile(file, 0, true)) {
        ReportSaveFailure(cp936::fromUtf8Lossy(file));
        return false;
    }
    return true;
}

void TSheetController::timerAutoSaveTimer()
{
    // A save already in progress makes the tick do nothing.
    if (IsBusy())
        return;
    // The timer is off and the window disabled during the save. Every exception is caught and
    // reported, so both are always switched back on.
    AutoSaveTimer.enabled = false;
    WindowEnabled = false;
    BeginBusy();
    try {
        if (CurGcOb && CurAppList)
            SaveProject("~qx");
    } catch (const std::exception& e) {
        ReportSaveFailure(e.what());
    } catch (...) {
        ReportSaveFailure(std::string());
    }
    EndBusy();
    WindowEnabled = true;
    AutoSaveTimer.enabled = true;
}

bool TSheetController::FormClose()
{
    bool saved = true;
    {
        // OnSelectCell is detached only for the save, whose result becomes the return value.
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell);
        if (CurGcOb && CurAppList && SaveOnExit) {
            try {
                saved = SaveProject("bak");
            } catch (const std::exception& e) {
                ReportSaveFailure(e.what());
                saved = false;
            }
        }
    }
    // Teardown runs whether or not the save succeeded. FreeLibraries may still save the
    // supplementary library.
    AutoSaveTimer.enabled = false;
    FocusTimer.enabled = false;
    HideCellEditors();
    FreeOwned();
    FreeLibraries();
    CurGcOb = nullptr;
    // What pointed into the tree or the project must not outlive the sheet.
    CurPart = nullptr;
    CurItem = nullptr;
    RefPart = nullptr;
    LastNode = nullptr;
    TreeSelOb = nullptr;
    return saved;
}

} // namespace sheet
