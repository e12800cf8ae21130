#include "workspace/sheet/item_store.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/line_text.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"

namespace sheet {

void ItemStore::SwitchItem(int row)
{
    TGGList* list = S.CurList();
    TGGOb* next = list ? list->GetObByRow(row) : nullptr;
    if (TGGOb* item = E.Item()) {
        if (IsBlank(item->Jss)) {
            TakeBlankResult(list, item);
            doc_.HeldResultChanged(item);
        } else if (Ed.JssEdt.visible) {
            EvaluateItem(evaluator_.Parser(), *item);
            doc_.StateChanged(item);
        }
        if (item->GetGgType(0) == ggHead && list) {
            list->DoRefGG(item);
            item->State = gsNotEvaluated;
        }
        // The item left may have changed its type or result: the types and totals follow at once.
        if (list)
            list->RefreshTypesOf(item);
        VariableUserStored(S, item);
        CurrentPartChanged();
    }
    MakeCurrent(next);
}

void ItemStore::MakeCurrent(TGGOb* item)
{
    E.Load(item);
    // An item that failed for its length alone says so: nothing else in it is wrong.
    if (item && item->State == gsFailed)
        if (const std::string why = LengthFailureText(item->Jss); !why.empty())
            prompts_.messageBox(why, cp936::gbk("禾岚提示"), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

void ItemStore::TakeLiveState(TGGOb* item, std::int32_t state)
{
    item->State = state;
    doc_.StateChanged(item);
    // Evaluated alone, the item may stand in a cycle of variables that its live state must not outlast.
    CurrentPartChanged();
}

void ItemStore::TakeCopied(TGGOb* item, const TGGOb& copied)
{
    item->Jss = copied.Jss;
    item->Memo = copied.Memo;
    item->State = copied.State;
    item->JG = copied.JG;
    EvaluatePasted({item});
}

void ItemStore::SheetChanged(const SheetChange& change)
{
    if (TGGOb* item = E.Item(); item && change.commandEnded) {
        // The list as it was when the item was last found there still holds it; else it is looked for.
        const TGGList* list = S.CurList();
        if (item != foundItem_ || !foundIn_.Holds(list)) {
            if (!list || list->IndexOf(item) < 0) {
                E.Load(nullptr);
                return;
            }
            foundItem_ = item;
            foundIn_.Take(list);
        }
    }
    if (change.editedRewritten)
        E.Reload();
}

void ItemStore::ItemEdited(const EditChange& change)
{
    if (change.texts)
        StoreEdited();
}

void ItemStore::StoreEdited()
{
    TGGOb* item = E.Item();
    if (!item)
        return;
    item->Jss = E.Jss();
    item->Memo = E.StoredMemo();
    EvaluateStored(item);
}

void ItemStore::TakeBlankResult(TGGList* list, TGGOb* item)
{
    if (item->GetGgType(0) == ggHead && list)
        list->DoRefGG(item);
    else
        item->JG = 0;
    item->State = gsNotEvaluated;
}

void ItemStore::LocationChanged(TGGOb* item)
{
    if (!item)
        return;
    TGGList* list = S.CurList();
    if (IsBlank(item->Jss))
        TakeBlankResult(list, item);
    RefreshTypes(list, item);
    CurrentPartChanged();
}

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
    item->Jss = jssText;
    item->Memo = PaddedMemo(memoText, jssText, CharsPerLine);
    EvaluateStored(item);
}

void ItemStore::EvaluateStored(TGGOb* item)
{
    TGGList* list = S.CurList();
    if (!IsBlank(item->Jss)) {
        // The same rule on every path: one trailing operator is the user still typing, not an error.
        EvaluateInto(evaluator_.Parser(), *item, ExpressionToEvaluate(item->Jss));
    } else {
        TakeBlankResult(list, item);
    }
    doc_.StateChanged(item);
    RefreshTypes(list, item);
    VariableUserStored(S, item);
    CurrentPartChanged();
    doc_.ResultsChanged();
}

TGGOb* ItemStore::SplitItem(const std::string& name)
{
    const std::string e = E.Jss();
    const std::string m = E.Memo();
    std::size_t b = 0;
    std::size_t a = 0;
    if (E.Item()) {
        const int c = std::max(0, (Ed.GgEdt.tag - E.Item()->BeRow + 1) / 2);
        b = std::min<std::size_t>(static_cast<std::size_t>(E.LengthBefore(TextKind::Expression, c)), e.size());
        a = std::min<std::size_t>(static_cast<std::size_t>(E.LengthBefore(TextKind::Note, c)), m.size());
        StoreAndEvaluate(E.Item(), e.substr(0, b), m.substr(0, a));
    }
    // Held here until the list takes it, whatever naming or evaluating it meets.
    auto made = std::make_unique<TGGOb>();
    TGGOb* item = made.get();
    SetItemName(item, name);
    if (E.Item())
        StoreAndEvaluate(item, e.substr(b), m.substr(a));
    if (S.CurPart && !S.CurPart->GGList)
        S.CurPart->GGList = std::make_unique<TGGList>();
    TGGList* list = S.CurList();
    if (!list)
        return nullptr;
    // Without a current item the row lies below the items (or the list is empty): the new item ends the list.
    const int at = E.Item() ? list->IndexOf(E.Item()) + 1 : list->Count();
    list->InsertOb(at < 0 ? list->Count() : at, made.release());
    doc_.EditedRewritten();
    doc_.RowsChanged(true);
    return item;
}

void ItemStore::JssEdtExit()
{
    if (!E.Item())
        return;
    const bool modified = Ed.JssEdt.modified;
    E.UnmarkEdited(S.CurList());
    const int t0 = E.Item()->GetGgType(0);
    const double j0 = E.Item()->JG;
    if (modified)
        StoreEdited();
    doc_.ResultChanged(E.Item());
    const int t1 = E.Item()->GetGgType(0);
    const double j1 = E.Item()->JG;
    if (modified && (t1 != t0 || (t0 != ggOrdinary && t1 != ggOrdinary && j1 != j0)))
        doc_.RowsChanged(false);
    cells_.ClearText(EditorId::Jss);
    cells_.MarkModified(EditorId::Jss, false);
    if (modified)
        ShowPartAnew();
}

void ItemStore::JssMpGetVar(std::string_view name, long double& value, bool& found)
{
    if (ReadVariable(S, name, value))
        found = true;
}

void ItemStore::EvaluateAllItems()
{
    RecordAnyItemsChanged();
    EvaluateProject(evaluator_.Parser(), CurAppList, S.RefPart);
    // What is copied is evaluated as the project is, so that a paste brings back the results its expressions
    // give now (the delimiters may have changed since the copy).
    if (S.CopiedItems)
        EvaluateList(evaluator_.Parser(), *S.CopiedItems);
    if (S.CopiedPart && S.CopiedPart->GGList)
        EvaluateList(evaluator_.Parser(), *S.CopiedPart->GGList);
    // The reference part's items naming one another settle in the order they read each other.
    ForgetSettledVariables();
    SettleWholeProject(S, evaluator_);
}

void ItemStore::KeepVariablesCurrent() { SettleForShownPart(S, evaluator_); }

std::vector<TGGOb*> ItemStore::ShowVariablesCurrent()
{
    std::vector<TGGOb*> changed = SettleForShownPart(S, evaluator_);
    if (changed.empty())
        return changed;
    for (TGGOb* item : changed)
        doc_.StateChanged(item);
    doc_.ResultsChanged();
    return changed;
}

void ItemStore::CurrentPartChanged()
{
    RecordItemsChanged(S.CurPart);
    if (S.CurPart && S.CurPart == S.RefPart)
        ShowVariablesCurrent();
}

void ItemStore::EvaluatePasted(const std::vector<TGGOb*>& pasted)
{
    TGGList* list = S.CurList();
    bool any = false;
    for (TGGOb* item : pasted) {
        if (!item)
            continue;
        if (NamesVariable(item->Jss)) {
            EvaluateItem(evaluator_.Parser(), *item);
            any = true;
        } else if (IsBlank(item->Jss)) {
            TakeBlankResult(list, item);
            any = true;
        }
        VariableUserStored(S, item);
    }
    if (list && any)
        RefreshTypesAfter(*list, pasted);
    CurrentPartChanged();
}

void ItemStore::RecalculateAll()
{
    ShowPartAnew();
    EvaluateAllItems();
    doc_.EditedRewritten();
    ShowPartAnew();
}

void ItemStore::ShowPartAnew()
{
    cells_.HideCellEditors();
    if (S.CurPart)
        doc_.RowsChanged(true);
    view_.focusGrid();
    doc_.PartShownAnew();
}

} // namespace sheet
