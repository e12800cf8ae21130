/*
 * Thin wrappers that reach the current project's variable index and change record through the
 * global CurAppList. With no project, each call does nothing and returns empty, 0 or false.
 */
#include "workspace/sheet/variable_settling.h"

#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/sheet_state.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"

namespace sheet {

namespace {

// The sheet's project: its index of the items naming variables lives beside it.
TVariableIndex* Index() { return CurAppList ? &CurAppList->Variables() : nullptr; }

} // namespace

std::vector<TGGOb*> SettleForShownPart(const SheetState& state, SheetEvaluator& evaluator)
{
    TVariableIndex* index = Index();
    if (!index)
        return {};
    // The reference part settles first because the other parts read its variables.
    TSettleResult own = index->SettleReference(evaluator.Parser(), state.RefPart);
    if (state.CurPart == state.RefPart)
        return std::move(own.changed);
    // Otherwise only the current part's changed items are returned, and the reference part's
    // changes are dropped here.
    return index->SettlePart(evaluator.Parser(), state.RefPart, state.CurPart).changed;
}

std::uint64_t VariablesGeneration()
{
    const TVariableIndex* index = Index();
    return index ? index->Generation() : 0;
}

void SettleWholeProject(const SheetState& state, SheetEvaluator& evaluator)
{
    if (TVariableIndex* index = Index())
        index->SettleAll(evaluator.Parser(), CurAppList, state.RefPart);
}

void ForgetSettledVariables()
{
    if (TVariableIndex* index = Index())
        index->Clear();
    // The project's change record is cleared along with the index.
    if (CurAppList)
        CurAppList->Changes().Clear();
}

void VariableUserStored(const SheetState& state, TGGOb* item)
{
    if (TVariableIndex* index = Index())
        index->ItemStored(state.CurPart, item);
}

void RecordItemsChanged(const TPartOb* part)
{
    if (CurAppList)
        CurAppList->Changes().ItemsChanged(part);
}

void RecordAnyItemsChanged()
{
    if (CurAppList)
        CurAppList->Changes().AnyItemsChanged();
}

bool ReadVariable(const SheetState& state, std::string_view name, long double& value)
{
    TVariableIndex* index = Index();
    const TGGOb* item = index ? index->Find(state.RefPart, name) : nullptr;
    // value is left untouched when no item has that name.
    if (item)
        value = item->JG;
    return item != nullptr;
}

} // namespace sheet
