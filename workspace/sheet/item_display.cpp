#include "workspace/sheet/item_display.h"

#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/sheet_progress.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/res_format.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace sheet {

ItemDisplay::ItemDisplay(SheetState& state, view::GridModel& grid, SheetView& view, SheetDocument& document,
                         SheetEvaluator& evaluator, SheetProgress& progress)
    : SheetPart(state), grid_(grid), view_(view), doc_(document), evaluator_(evaluator), progress_(progress)
{
}

void ItemDisplay::SheetChanged(const SheetChange& change)
{
    TGGList* list = S.CurList();
    // Only the items the part still holds are shown: an item named during the change may have gone since. While
    // the list is as it was at the last change told, no item left it and every item named is its own; else one
    // pass over the list, comparing pointers with the few items named.
    const bool listAsBefore = told_.Holds(list);
    std::vector<const TGGOb*> heldItems;
    if (!listAsBefore) {
        std::vector<const TGGOb*> named(change.results.begin(), change.results.end());
        named.insert(named.end(), change.heldResults.begin(), change.heldResults.end());
        named.insert(named.end(), change.colours.begin(), change.colours.end());
        if (change.live)
            named.push_back(change.live->item);
        std::sort(named.begin(), named.end(), std::less<>());
        for (int i = 0; !named.empty() && list && i < list->Count(); ++i)
            if (const TGGOb* item = list->GetObject(i);
                std::binary_search(named.begin(), named.end(), item, std::less<>()))
                heldItems.push_back(item);
        std::sort(heldItems.begin(), heldItems.end(), std::less<>());
    }
    const auto held = [&](const TGGOb* item) {
        return listAsBefore || std::binary_search(heldItems.begin(), heldItems.end(), item, std::less<>());
    };
    if (change.rows || (change.commandEnded && !doc_.RowsShow(list) && S.CurPart)) {
        // Laid out anew, every item shows its result and colour.
        RedisplayPart(change.rowsProgress);
    } else {
        for (TGGOb* item : change.colours)
            if (held(item))
                ColourItemRows(item);
        for (TGGOb* item : change.heldResults)
            if (held(item))
                grid_.setCell(calccol::Quantity, item->BeRow, numtext::FormatResValue(ResFormat, item->JG));
        for (TGGOb* item : change.results)
            if (held(item))
                ShowItemResult(item);
        if (change.resultsInView)
            RefreshVisibleResults();
    }
    // The live result of the expression as it stands, over the result the item holds.
    if (change.live && held(change.live->item))
        grid_.setCell(calccol::Quantity, change.live->item->BeRow,
                      numtext::FormatResValue(ResFormat, static_cast<double>(change.live->value)));
    // What is named from here on is named after this look at the list; a change told ahead of the end leaves
    // what was named before it waiting.
    if (!change.ahead)
        told_.Take(list);
}

void ItemDisplay::RedisplayPart(bool showProgress)
{
    // The rows selected belonged to the rows as they were shown.
    grid_.clearRowSelection();
    // What the part shows of the reference part's variables is what they are now.
    SettleForShownPart(S, evaluator_);
    DisplayAll(S.CurList(), &grid_, &progress_.Progress(), showProgress);
    doc_.LaidOut(S.CurList());
}

void ItemDisplay::ShowItemResult(TGGOb* item)
{
    if (item && !item->isEdit)
        grid_.setCell(calccol::Quantity, item->BeRow, numtext::FormatResValue(ResFormat, item->JG));
}

void ItemDisplay::RefreshVisibleResults()
{
    const int top = view_.topRow();
    const int count = view_.visibleRowCount();
    for (int row = top < 1 ? 1 : top, n = 0; n < count && row < grid_.rowCount(); ++row, ++n) {
        if (auto* item = dynamic_cast<TGGOb*>(grid_.rowObject(row)))
            grid_.setCell(calccol::Quantity, row, numtext::FormatResValue(ResFormat, item->JG));
    }
}

void ItemDisplay::ColourItemRows(TGGOb* item)
{
    const TColor colour = ItemTextColor(item->State);
    for (int r = item->BeRow; r < item->BeRow + 2 * item->RowCout && r < grid_.rowCount(); r += 2)
        grid_.setFontColor(calccol::Expression, r, colour);
}

} // namespace sheet
