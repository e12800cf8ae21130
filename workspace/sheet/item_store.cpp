#include "workspace/sheet/item_store.h"

#include "workspace/sheet/line_buffers.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/res_format.h"

namespace sheet {

void ItemStore::SwitchItem(int row)
{
    TGGList* list = S.CurList();
    TGGOb* next = list ? list->GetObByRow(row) : nullptr;
    if (TGGOb* item = S.CurItem) {
        StoreChangedLines();
        if (IsBlank(item->Jss)) {
            if (item->GetGgType(0) == ggHead && list)
                list->DoRefGG(item);
            else
                item->JG = 0;
            item->State = gsNotEvaluated;
            DoWithoutEvent([&] { grid_.setCell(calccol::Quantity, item->BeRow, numtext::FormatResValue(ResFormat, item->JG)); });
        } else if (S.JssEdt.visible) {
            EvaluateItem(cx_.Parser(), *item);
            sheet_.Display().ColourItemRows(item);
        }
        if (item->GetGgType(0) == ggHead && list) {
            list->DoRefGG(item);
            item->State = gsNotEvaluated;
        }
        // The item left may have changed its type or result: the types and totals follow at once.
        if (list)
            list->RefreshTypesOf(item);
    }
    MakeCurrent(next);
}

void ItemStore::MakeCurrent(TGGOb* item)
{
    if (item) {
        sheet_.Display().LoadItemLines(item);
    } else {
        FillEmptyStrList(S.JssLines);
        FillEmptyStrList(S.MemoLines);
        S.LinesEdited = false;
    }
    S.CurItem = item;
}

bool ItemStore::StoreChangedLines()
{
    TGGOb* item = S.CurItem;
    if (!item || !S.LinesEdited)
        return false;
    S.LinesEdited = false;
    item->Jss = JoinLines(S.JssLines);
    item->Memo = PaddedMemo(JoinLines(S.MemoLines), item->Jss, CharsPerLine);
    return true;
}

void ItemStore::StoreLines(TGGOb* item) { StoreAndEvaluate(item, JoinLines(S.JssLines), JoinLines(S.MemoLines)); }

void ItemStore::RefreshTypes(TGGList* list, const TGGOb* item)
{
    // Only the stored item changed: the list refreshes around it, or whole when it does not hold it.
    if (list && !list->RefreshTypesOf(item))
        list->DoRefGGType();
}

void ItemStore::StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText)
{
    if (!item)
        return;
    if (item == S.CurItem)
        S.LinesEdited = false;
    item->Jss = jssText;
    item->Memo = PaddedMemo(memoText, jssText, CharsPerLine);
    TGGList* list = S.CurList();
    if (!IsBlank(jssText)) {
        // The same rule on every path: one trailing operator is the user still typing, not an error.
        EvaluateInto(cx_.Parser(), *item, ExpressionToEvaluate(jssText));
        if (S.JssEdt.visible)
            S.JssEdt.visible = false; // the caret placement shows it again on the right line
        sheet_.Display().ColourItemRows(item);
        RefreshTypes(list, item);
    } else {
        if (item->GetGgType(0) == ggHead && list) {
            list->DoRefGG(item);
        } else {
            item->JG = 0;
            item->State = gsNotEvaluated;
        }
        sheet_.Display().ColourItemRows(item);
        RefreshTypes(list, item);
    }
    sheet_.Display().RefreshVisibleResults();
}

TGGOb* ItemStore::SplitItem(const std::string& name)
{
    const std::string e = JoinLines(S.JssLines);
    const std::string m = JoinLines(S.MemoLines);
    std::size_t b = 0;
    std::size_t a = 0;
    if (S.CurItem) {
        const int c = (S.GgEdt.tag - S.CurItem->BeRow + 1) / 2;
        b = std::min<std::size_t>(static_cast<std::size_t>(LengthBefore(S.JssLines, c < 0 ? 0 : c)), e.size());
        a = std::min<std::size_t>(static_cast<std::size_t>(LengthBefore(S.MemoLines, c < 0 ? 0 : c)), m.size());
        StoreAndEvaluate(S.CurItem, e.substr(0, b), m.substr(0, a));
    }
    // Held here until the list takes it, whatever naming or evaluating it meets.
    auto made = std::make_unique<TGGOb>();
    TGGOb* item = made.get();
    sheet_.Names().SetItemName(item, name);
    if (S.CurItem)
        StoreAndEvaluate(item, e.substr(b), m.substr(a));
    if (S.CurPart && !S.CurPart->GGList)
        S.CurPart->GGList = std::make_unique<TGGList>();
    TGGList* list = S.CurList();
    if (!list)
        return nullptr;
    const int at = S.CurItem ? list->IndexOf(S.CurItem) + 1 : 0;
    list->InsertOb(at < 0 ? list->Count() : at, made.release());
    sheet_.Display().LoadItemLines(S.CurItem);
    sheet_.Display().RedisplayPart(true);
    return item;
}

void ItemStore::JssEdtExit()
{
    if (!S.CurItem)
        return;
    const bool modified = S.JssEdt.modified;
    if (TGGList* list = S.CurList())
        list->LeaveEdit();
    const int t0 = S.CurItem->GetGgType(0);
    const double j0 = S.CurItem->JG;
    if (modified)
        StoreLines(S.CurItem);
    sheet_.Display().ShowItemResult(S.CurItem);
    const int t1 = S.CurItem->GetGgType(0);
    const double j1 = S.CurItem->JG;
    if (modified && (t1 != t0 || (t0 != ggOrdinary && t1 != ggOrdinary && j1 != j0)))
        sheet_.Display().RedisplayPart(false);
    S.JssEdt.clear();
    S.JssEdt.modified = false;
    if (modified)
        sheet_.Display().RefreshItems(true);
}

void ItemStore::JssMpGetVar(std::string_view name, long double& value, bool& found)
{
    const TGGList* refs = S.RefPart ? S.RefPart->GetGgList() : nullptr;
    double v = 0;
    if (refs && refs->FindBl(name, v)) {
        value = v;
        found = true;
    }
}

void ItemStore::EvaluateAllItems() { EvaluateProject(cx_.Parser(), CurAppList, S.RefPart); }

void ItemStore::RecalculateAll()
{
    sheet_.Display().RefreshItems(true);
    EvaluateAllItems();
    sheet_.Display().LoadItemLines(S.CurItem);
    sheet_.Display().RefreshItems(true);
}

} // namespace sheet
