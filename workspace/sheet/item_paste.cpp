/*
 * Pastes from the item clipboard into the current part. Each command first refuses, with a message
 * box, when nothing suitable is copied or no part is chosen. Item pastes insert CopySelf copies
 * next to the current item, evaluate them through the item store and show them through the item
 * commands. The expression pastes ask for confirmation, then rewrite the current item and tell the
 * document so its rows are laid out anew.
 */
#include "workspace/sheet/item_paste.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/item_commands.h"
#include "workspace/sheet/item_messages.h"
#include "workspace/sheet/item_store.h"

#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

using cp936::gbk;

namespace sheet {
namespace {

TGGOb* CopyOfItem(const TGGOb* item) { return static_cast<TGGOb*>(item->CopySelf()); }

} // namespace

void ItemPaste::HideExpressionAndNameEditors()
{
    cells_.HideEditor(EditorId::Jss, false);
    cells_.HideEditor(EditorId::Gg, false);
}

bool ItemPaste::CanPasteItems(bool oneOnly)
{
    HideExpressionAndNameEditors();
    const int copied = clipboard_.CopiedCount();
    // Single paste needs exactly one copied item, block paste at least one: e.g. two copied items
    // refuse the single paste but allow the block.
    if (oneOnly ? copied != 1 : copied == 0)
        ShowRefusal(prompts_, msg::NothingCopied);
    else if (!S.CurPart)
        ShowRefusal(prompts_, msg::NoPart);
    else
        return true;
    return false;
}

void ItemPaste::PmiDejssClick()
{
    if (!CanPasteItems(true))
        return;
    const TGGOb* copied = clipboard_.SingleCopiedItem();
    TGGList* list = itemCmds_.EnsureList();
    TGGOb* previous = E.Item();
    TGGOb* item = CopyOfItem(copied);
    const int at = list->IndexOf(previous);
    // The copy goes before the current item when the edit row lies above its first row and after
    // it otherwise; without a current item in the list it ends the list.
    if (list->Count() == 0 || !previous || at < 0)
        list->AddOb(item);
    else
        list->InsertOb(E.Row() < previous->BeRow ? at : at + 1, item);
    items_.EvaluatePasted({item});
    itemCmds_.ShowPlacedItem(item, previous);
}

void ItemPaste::btnBlockPasteClick()
{
    if (!CanPasteItems(false))
        return;
    TGGList* list = itemCmds_.EnsureList();
    TGGOb* previous = E.Item();
    // E.g. the current item at index 2 with the edit row on or below its BeRow gives 3, so the
    // block follows it; each copy then goes one further, keeping clipboard order.
    int at = list->IndexOf(previous);
    if (!previous || at < 0)
        at = list->Count();
    else if (E.Row() >= previous->BeRow)
        ++at;
    TGGOb* last = nullptr;
    std::vector<TGGOb*> pasted;
    for (int i = 0; i < S.CopiedItems->Count(); ++i) {
        last = CopyOfItem(S.CopiedItems->GetObject(i));
        list->InsertOb(at++, last);
        pasted.push_back(last);
    }
    items_.EvaluatePasted(pasted);
    // The last copy is the one shown, placed relative to the item that was current.
    itemCmds_.ShowPlacedItem(last, previous);
}

const TGGOb* ItemPaste::ExpressionSource(const char* nothingCopied, const char* noItem)
{
    cells_.HideCellEditors();
    const TGGOb* copied = clipboard_.SingleCopiedItem();
    if (!S.CurPart)
        ShowRefusal(prompts_, msg::NoPart);
    else if (!copied)
        ShowRefusal(prompts_, nothingCopied);
    else if (!E.Item() || !S.CurList())
        ShowRefusal(prompts_, noItem);
    else
        return copied;
    return nullptr;
}

void ItemPaste::pastejssspdClick()
{
    const TGGOb* copied = ExpressionSource(msg::NoSingleCopiedProject, msg::NoItemToReplace);
    if (!copied)
        return;
    TGGOb* item = E.Item();
    TGGList* list = S.CurList();
    // Nothing changes unless the user answers OK.
    if (!AskOkCancel(prompts_, gbk("此操作将用复制的项目的计算式替换当前\n\r\n\r选择的项目的计算式，请确认是否替换？"),
                     ports::MsgIcon::Warning))
        return;
    // Expression, notes, state and result are taken and evaluated; the rows are laid out and
    // settled before the editor goes onto the item's first row.
    items_.TakeCopied(item, *copied);
    doc_.EditedRewritten();
    doc_.RowsChanged(true);
    doc_.Settle();
    itemCmds_.ClearNameAndLocationEditors();
    E.MarkEdited(list, item);
    doc_.ResultChanged(item);
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow);
}

void ItemPaste::pmMergeJssClick()
{
    const TGGOb* copied = ExpressionSource(msg::NothingCopied, msg::NoItemToAppend);
    if (!copied)
        return;
    TGGOb* item = E.Item();
    if (!AskOkCancel(prompts_, gbk("此操作将用复制的子目的计算式加到当前\n\r\n\r选择的子目的计算式后面，请确认是追加？"),
                     ports::MsgIcon::Warning))
        return;
    // Plain concatenation: the copied expression follows the current one directly, and the notes
    // likewise; StoreAndEvaluate pads the notes to the joined expression.
    const std::string jss = item->Jss + copied->Jss;
    const std::string memo = item->Memo + copied->Memo;
    items_.StoreAndEvaluate(item, jss, memo);
    doc_.EditedRewritten();
    doc_.RowsChanged(true);
}

} // namespace sheet
