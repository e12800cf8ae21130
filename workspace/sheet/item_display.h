#pragma once
// The current part in the grid, as the sheet's document changes it: at the end of each change the part is shown
// anew as it was laid out when its rows are to be, and otherwise the items named show their results and the
// colours of their states. It only shows: the items and their layout are derived before it is told. The one
// writer of the grid's quantity cells and of the items' colours.

#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_part.h"

#include "core/model/list_mark.h"

namespace sheet {

class ItemDisplay : public SheetPart, public SheetObserver {
public:
    ItemDisplay(SheetState& state, SheetContext& context);

    void SheetChanged(const SheetChange& change) override;

private:
    // Fills the grid with the current part as it is laid out.
    void RedisplayPart(bool showProgress);
    void ShowItemResult(TGGOb* item);
    // Rows in view show their items' current results, never what they held before.
    void RefreshVisibleResults();
    // The expression lines of an item in the colour of its state.
    void ColourItemRows(TGGOb* item);

    ListMark told_; // the current part's list as it was at the end of the last change told
};

} // namespace sheet
