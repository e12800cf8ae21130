#pragma once
// Placing, hiding and focusing the three in-place editors of the item grid.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/sheet_layout.h"
#include "workspace/sheet/sheet_part.h"

#include <functional>

namespace sheet {

class ItemDisplay;

class CellEditors : public SheetPart {
public:
    CellEditors(EditedItem& edited, ItemDisplay& display, SheetState& state, SheetWindowState& window,
            SheetContext& context)
        : SheetPart(state, context), W(window), E(edited), display_(display)
    {
    }

    // The editors' state, which the parts that change an editor hold.
    EditorsState& Editors() { return Ed; }

    // Puts an editor on a cell with the cell's text and colours, without running the grid's selection
    // events, and focuses it unless told to leave the focus where it is.
    void PlaceEditor(EditorId editor, int col, int row, bool focus = true);
    // Hides the three editors; what the name and location editors hold on an item's first row is stored first.
    void HideCellEditors();
    // Stores what the shown name and location editors hold (the name cells' part sets it).
    std::function<void()> StoreShownEditors;
    // Hides an editor without its exit handling; the text goes too when asked.
    void HideEditor(CellEditor& e, bool clearText);
    // The focus timer: the first visible editor without the focus gets it.
    void Timer1Timer();

private:
    // Where the expression editor's text sits in its box, for the font in use: read once a font size.
    const EditorOffsets& Offsets();

    SheetWindowState& W; // what the window shows that this part decides
    EditedItem& E;
    ItemDisplay& display_;
    EditorsState Ed;
    EditorOffsets offsets_;
    int offsetsFontSize_ = -1;
};

} // namespace sheet
