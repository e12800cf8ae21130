#pragma once
// The current part in the grid, as the sheet's document changes it: at the end of each change the part is laid
// out anew when its rows are to be, and otherwise the items named show their results and the colours of their
// states. The one writer of the grid's quantity cells and of the items' colours.

#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_part.h"

#include "core/model/list_mark.h"

namespace sheet {

class SheetEvaluator;
class SheetProgress;

class ItemDisplay : public SheetPart, public SheetObserver {
public:
    ItemDisplay(SheetState& state, view::GridModel& grid, SheetView& view, SheetDocument& document,
                SheetEvaluator& evaluator, SheetProgress& progress);

    void SheetChanged(const SheetChange& change) override;

private:
    // Lays the current part out through the item list's DisplayAll.
    void RedisplayPart(bool showProgress);
    void ShowItemResult(TGGOb* item);
    // Rows in view show their items' current results, never what they held before.
    void RefreshVisibleResults();
    // The expression lines of an item in the colour of its state.
    void ColourItemRows(TGGOb* item);

    ListMark told_; // the current part's list as it was at the end of the last change told
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    SheetEvaluator& evaluator_; // the evaluator
    SheetProgress& progress_; // the redisplay's progress bar
};

} // namespace sheet
