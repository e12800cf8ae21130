#pragma once
// The current part in the grid, as the sheet's document changes it: at the end of each change the part is shown
// anew as it was laid out when its rows are to be, and otherwise the items named show their results and the
// colours of their states. It only shows: the items and their layout are derived before it is told. The one
// writer of the grid's rows and cells besides the layout (GridLayout): the quantity cells, the items' colours,
// the rows of the item being edited as it is re-wrapped, the cells of an item's first row, the colour of an item
// found.

#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_part.h"

#include "core/model/list_mark.h"

#include <functional>
#include <vector>

namespace sheet {

class SheetEvaluator;
class SheetProgress;

class ItemDisplay : public SheetPart, public SheetObserver {
public:
    ItemDisplay(SheetState& state, view::GridModel& grid, SheetView& view, SheetDocument& document,
                SheetEvaluator& evaluator, SheetProgress& progress);

    void SheetChanged(const SheetChange& change) override;

private:
    // Fills the grid with the current part as it is laid out.
    void RedisplayPart(bool showProgress);
    void ShowItemResult(TGGOb* item);
    // Rows in view show their items' current results, never what they held before.
    void RefreshVisibleResults();
    // The expression lines of an item in the colour of its state.
    void ColourItemRows(TGGOb* item);
    // What a step reads from the rows before its command ends, kept to the items the part holds: the rows of
    // the item being edited as they were wrapped anew, the cells of items' first rows, the rows the grid holds.
    void ShowRowsAhead(const SheetChange& change, const std::function<bool(const TGGOb*)>& held);
    void ShowRewrap(const SheetChange::Rewrap& rewrap);
    void ShowItemCell(const SheetChange::ItemCell& cell);
    // The items named by changes of rows and cells (see ShowRowsAhead) and the items found.
    static void AddNamedInRows(const SheetChange& change, std::vector<const TGGOb*>& named);

    ListMark told_; // the current part's list as it was at the end of the last change told
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    SheetEvaluator& evaluator_; // the evaluator
    SheetProgress& progress_; // the redisplay's progress bar
};

} // namespace sheet
