/*
 * Carries out the item commands of the current part through the cell editors, the item store and
 * the document. Inserting and deleting change the item list first, then tell the document the rows
 * changed and settle it before an item is made current and an editor placed. Deletion finds the
 * items behind the selected grid rows with OwnersOfRows, so a selection spanning many rows removes
 * each owning item once. Inserting and splitting ask for a name first and change nothing on
 * cancel.
 */
#include "workspace/sheet/item_commands.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/expression_editing.h"
#include "workspace/sheet/grid_input.h"
#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/item_messages.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/name_cells.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"

#include <algorithm>

using cp936::gbk;

namespace sheet {
namespace {

// How many names the delete question lists before it ends with "等".
constexpr std::size_t kNamesInQuestion = 3;

// The items owning the rows, each once, in the order of the rows. Laid out one after another (as the
// redisplay leaves them) an item's rows are found by halving; otherwise by the list's own search.
std::vector<TGGOb*> OwnersOfRows(const TGGList& list, const std::vector<int>& rows)
{
    // The halving search holds only when BeRow strictly increases along the list, checked once per
    // call.
    const auto& items = list.Items();
    bool ordered = true;
    for (std::size_t i = 1; i < items.size() && ordered; ++i)
        ordered = static_cast<const TGGOb*>(items[i - 1])->BeRow < static_cast<const TGGOb*>(items[i])->BeRow;
    std::vector<TGGOb*> owners;
    for (int row : rows) {
        TGGOb* item = nullptr;
        if (ordered) {
            // The last item whose rows start at or above the row.
            auto it = std::upper_bound(items.begin(), items.end(), row,
                                       [](int r, const TZqOb* ob) { return r < static_cast<const TGGOb*>(ob)->BeRow - 1; });
            if (it != items.begin()) {
                auto* candidate = static_cast<TGGOb*>(*(it - 1));
                // An item spans its note row BeRow - 1 to BeRow + 2*RowCout - 2. Example: items at
                // BeRow 2 with RowCout 1 (rows 1 to 2) and at BeRow 6: row 3 lands on the first,
                // lies past its row 2 and has no owner; row 5 goes to the second.
                if (row <= candidate->BeRow + 2 * candidate->RowCout - 2)
                    item = candidate;
            }
        } else {
            item = list.GetObByRow(row);
        }
        // Duplicates are skipped, keeping the order in which owners were first met.
        if (item && std::find(owners.begin(), owners.end(), item) == owners.end())
            owners.push_back(item);
    }
    return owners;
}

} // namespace

TGGList* ItemCommands::EnsureList()
{
    if (!S.CurPart)
        return nullptr;
    if (!S.CurPart->GGList)
        S.CurPart->GGList = std::make_unique<TGGList>();
    return S.CurPart->GGList.get();
}

void ItemCommands::ClearNameAndLocationEditors()
{
    cells_.HideEditor(EditorId::Gg, true);
    cells_.HideEditor(EditorId::BuWei, true);
}

void ItemCommands::ShowPlacedItem(TGGOb* item, TGGOb* previous)
{
    TGGList* list = S.CurList();
    if (!item || !list)
        return;
    doc_.RowsChanged(true);
    doc_.Settle();
    ClearNameAndLocationEditors();
    E.MarkEdited(list, item);
    // The previous item's result is redrawn only if it is still in the list.
    if (previous && list->IndexOf(previous) >= 0)
        doc_.ResultChanged(previous);
    doc_.ResultChanged(item);
    items_.MakeCurrent(item);
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow);
}

void ItemCommands::InsertGG(InsertMode mode, const std::string& text)
{
    cells_.HideCellEditors();
    if (!S.CurPart) {
        ShowRefusal(prompts_, msg::NoPart);
        return;
    }
    TGGList* list = S.CurList();
    TGGOb* current = list && list->IndexOf(E.Item()) >= 0 ? E.Item() : nullptr;
    // A question is asked only when the list has items and none of them is current; an empty list
    // inserts without asking.
    if (!current && list && list->Count() > 0 &&
        !AskOkCancel(prompts_, gbk("您没有选择插入位置，将在插入在第一个之前，是否插入?"), ports::MsgIcon::Warning))
        return;
    std::string name = text;
    if (name.empty()) {
        // The default name offered depends on the calculation mode; cancelling the prompt inserts
        // nothing.
        name = IsZtde ? std::string() : gbk("未命名项目");
        if (!prompts_.inputQuery(gbk("插入子目"), gbk("输入定额编号/项目名称："), name))
            return;
    }
    // Held here until the list takes it, whatever naming it meets.
    auto made = std::make_unique<TGGOb>();
    names_.SetItemName(made.get(), name);
    TGGOb* item = made.release();
    // The list is made only after the name was accepted, so a cancelled insert leaves a part
    // without a list unchanged.
    list = EnsureList();
    if (mode == InsertMode::Append || list->Count() == 0) {
        list->AddOb(item);
    } else if (!current) {
        list->InsertOb(0, item);
    } else {
        const int at = list->IndexOf(current);
        // Example: current item at index 2 with BeRow 8; a last row of 7 inserts at index 2, a row
        // of 9 at index 3.
        list->InsertOb(E.Row() < current->BeRow ? at : at + 1, item);
    }
    ShowPlacedItem(item, current);
}

std::string ItemCommands::DeleteQuestion(const std::vector<TGGOb*>& owners) const
{
    const TGGList* list = S.CurList();
    // Only a single owner that is also the current item gets the numbered form, its position
    // counted from 1.
    if (owners.size() == 1 && owners.front() == E.Item()) {
        return gbk("您确定要删除：\r\n    序号:") + std::to_string(list->IndexOf(E.Item()) + 1) + "\r\n" +
               gbk("    名称:") + E.Item()->Mc + "\r\n" + gbk("的子目吗？");
    }
    std::string names;
    // Five owners show three names and the suffix; three or fewer show all their names.
    for (std::size_t i = 0; i < owners.size() && i < kNamesInQuestion; ++i)
        names += (i ? gbk("、") : std::string()) + owners[i]->Mc;
    if (owners.size() > kNamesInQuestion)
        names += gbk("等");
    return gbk("您确定要删除选中的") + std::to_string(owners.size()) + gbk("个子目：\r\n    名称:") + names + "\r\n" +
           gbk("吗？");
}

void ItemCommands::DDeletespdClick(bool ask)
{
    if (!S.CurPart) {
        ShowRefusal(prompts_, msg::NoPart);
    } else if (!E.Item()) {
        ShowRefusal(prompts_, msg::NothingToDelete);
    } else if (TGGList* list = S.CurList()) {
        const std::vector<int> rows = clipboard_.GetSelectedRows();
        const std::vector<TGGOb*> owners = OwnersOfRows(*list, rows);
        // Without asking, an empty selection deletes nothing and shows no message.
        bool go = !owners.empty();
        if (ask) {
            // The question names what goes: the items owning the selection, not the current item.
            if (owners.empty())
                ShowRefusal(prompts_, msg::NothingToDelete);
            else
                go = AskOkCancel(prompts_, DeleteQuestion(owners), ports::MsgIcon::Question);
        }
        if (go) {
            // What DeleteByRow frees: the owners of the rows, each once.
            for (TGGOb* item : owners)
                list->DeleteOb(item);
            items_.MakeCurrent(nullptr);
            cells_.HideCellEditors();
            for (EditorId id : {EditorId::Gg, EditorId::Jss, EditorId::BuWei})
                cells_.HideEditor(id, true);
            doc_.RowsChanged(true);
            doc_.Settle();
            grid_.clearRowSelection();
            // The first selected row, or the last row if the grid shrank below it, is selected and
            // gets the name editor.
            const int row = std::min(rows.front(), grid_.rowCount() - 1);
            grid_.setRowSelected(row, true);
            cells_.PlaceEditor(EditorId::Gg, calccol::Name, row);
        }
    }
    // SwitchItem and the grid focus run on every path, refusals included.
    items_.SwitchItem(E.Row());
    view_.focusGrid();
}

void ItemCommands::pmCutGGClick()
{
    // Deletion runs only when the copy succeeded, that is when a part is shown, and passes false
    // so it never asks.
    if (clipboard_.copyspdClick())
        DDeletespdClick(false);
}

void ItemCommands::pmDevideggClick()
{
    TGGOb* item = E.Item();
    // The name editor must sit on an even row, an expression row.
    if (!S.CurPart || !item || Ed.GgEdt.tag % 2 != 0)
        return;
    // The split row must lie strictly inside the item: BeRow 4 and RowCout 3 allow rows 5 to 9.
    const int row = grid_.col() == calccol::Name ? Ed.GgEdt.tag : grid_.row();
    if (row <= item->BeRow || row >= item->BeRow + 2 * item->RowCout)
        return;
    std::string name = IsZtde ? gbk("未命名项目") : std::string("1-1");
    if (!prompts_.inputQuery(gbk("拆分子目"), gbk("输入项目新名称/定额编号："), name))
        return;
    cells_.RetagName(row);
    items_.SplitItem(name);
    cells_.HideEditor(EditorId::Gg, false);
}

void ItemCommands::pmInsEmptRowClick()
{
    if (!Ed.JssEdt.visible || !E.Item())
        return;
    // The blanks fill the line up to the width the sheet wraps by, whatever the font.
    const int caret = Ed.JssEdt.caret();
    // Example: 40 characters per line and caret 12 add 28 blanks; a caret at or past the line
    // width adds none.
    const int count = CharsPerLine - caret;
    if (count <= 0)
        return;
    const int row = Ed.JssEdt.tag;
    cells_.Activate(EditorId::Jss);
    cells_.MoveCaret(EditorId::Jss, caret);
    expression_.AddChar(std::string(static_cast<std::size_t>(count), ' '));
    // The caret goes back only if the editor is still on the same row after the blanks were added.
    if (Ed.JssEdt.visible && Ed.JssEdt.tag == row)
        cells_.MoveCaret(EditorId::Jss, caret);
}

void ItemCommands::btnSortClick()
{
    TGGList* list = S.CurList();
    if (!list)
        return;
    cells_.HideCellEditors();
    const std::string question = gbk("1、有用部位做父子项的不要使用本功能\r\n2、对当前分部下所有计算项进行名称排序，\r\n"
                                     "3、操作完成后将不能恢复原有顺序\r\n\r\n\r\n是否执行排序操作？");
    // Any answer but Yes cancels, No being the default.
    if (prompts_.question(question, gbk("提示"), false, ports::MsgResult::No) != ports::MsgResult::Yes)
        return;
    list->DefaultSort(true);
    RefreshItems(true);
}

void ItemCommands::SortItems(bool ascending)
{
    if (TGGList* list = S.CurList()) {
        list->DefaultSort(ascending);
        doc_.RowsChanged(true);
    }
}

void ItemCommands::RefreshItems(bool focusGrid)
{
    if (!S.CurList())
        return;
    cells_.HideCellEditors();
    doc_.RowsChanged(true);
    if (focusGrid)
        view_.focusGrid();
    if (S.BlockMode)
        input_.EndBlockMode();
}

} // namespace sheet
