#include "workspace/sheet/item_display.h"

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_progress.h"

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
        AddNamedInRows(change, named);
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
    if (change.emptied && grid_.rowCount() > 1)
        grid_.clearRows(1, grid_.rowCount() - 1);
    if (change.rows) {
        // Laid out anew, every item shows its result and colour.
        RedisplayPart(change.rowsProgress);
    } else {
        ShowRowsAhead(change, held);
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
    for (TGGOb* item : change.found)
        if (held(item))
            grid_.setCellColor(calccol::Number, item->BeRow, FoundClr);
    if (change.rowsAtLeast > grid_.rowCount())
        grid_.setRowCount(change.rowsAtLeast);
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
    ShowLaidOut(S.CurList(), &grid_, &progress_.Progress(), showProgress);
}

void ItemDisplay::ShowItemResult(TGGOb* item)
{
    if (item && !EditedItem::IsEdited(item))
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

void ItemDisplay::AddNamedInRows(const SheetChange& change, std::vector<const TGGOb*>& named)
{
    for (const SheetChange::Rewrap& rewrap : change.rewraps)
        named.push_back(rewrap.item);
    for (const SheetChange::ItemCell& cell : change.itemCells)
        named.push_back(cell.item);
    named.insert(named.end(), change.found.begin(), change.found.end());
}

void ItemDisplay::ShowRowsAhead(const SheetChange& change, const std::function<bool(const TGGOb*)>& held)
{
    for (const SheetChange::Rewrap& rewrap : change.rewraps)
        if (held(rewrap.item))
            ShowRewrap(rewrap);
    for (const SheetChange::ItemCell& cell : change.itemCells)
        if (held(cell.item))
            ShowItemCell(cell);
}

void ItemDisplay::ShowRewrap(const SheetChange::Rewrap& rewrap)
{
    const int below = rewrap.rowBelow;
    const int d = rewrap.lineDelta;
    if (d < 0) {
        grid_.removeRows(below + 2 * d, -2 * d);
    } else if (d > 0) {
        grid_.insertRows(below, 2 * d);
        const TColor colour = ItemTextColor(rewrap.item->State);
        for (int r = below; r < below + 2 * d; ++r) {
            if (r % 2 == 1) {
                grid_.setRowHeight(r, grid_.tag() == 1 ? 0 : MemoRowHeight);
            } else {
                grid_.setRowHeight(r, JssRowHeight);
                grid_.setFontColor(calccol::Expression, r, colour);
            }
        }
    }
    // The item's rows, each pair a note line above an expression line.
    const int first = rewrap.item->BeRow;
    for (std::size_t j = 0; j < rewrap.expression.size(); ++j) {
        const int row = first + 2 * static_cast<int>(j);
        if (row < grid_.rowCount())
            grid_.setCell(calccol::Expression, row, rewrap.expression[j]);
        if (row - 1 < grid_.rowCount() && j < rewrap.note.size())
            grid_.setCell(calccol::Expression, row - 1, rewrap.note[j]);
    }
}

void ItemDisplay::ShowItemCell(const SheetChange::ItemCell& cell)
{
    const TGGOb& item = *cell.item;
    switch (cell.col) {
    case calccol::Location: grid_.setCell(cell.col, cell.row, item.Part); break;
    case calccol::Name: grid_.setCell(cell.col, cell.row, item.ShownName()); break;
    case calccol::Unit: grid_.setCell(cell.col, cell.row, item.DW); break;
    default: break;
    }
}

} // namespace sheet
