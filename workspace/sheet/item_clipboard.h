#pragma once
// The sheet's clipboard of items and parts, and the system clipboard: items copied by their selected grid
// rows, a copied part, an item's result as plain number text, and the text of a block of expression or note
// rows.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <vector>

namespace sheet {

class CellEditors;
class GridInput;

class ItemClipboard : public SheetPart {
public:
    ItemClipboard(CellEditors& cells, GridInput& input, EditedItem& edit, SheetState& state, view::GridModel& grid,
            ports::Prompts& prompts)
        : SheetPart(state), cells_(cells), input_(input), E(edit), grid_(grid), prompts_(prompts)
    {
    }

    // Made with the sheet, holding no items; let go at the sheet's close or end, the copied items and part
    // freed.
    void Create();
    void Release();

    // The selected grid rows in ascending order, from row 1 to the last row.
    std::vector<int> GetSelectedRows() const;
    // "复制子目": the clipboard holds whole copies of the items owning the selected rows, each once, in row
    // order; nothing selected empties it. False (and a message) without a current part.
    bool copyspdClick();
    // The copied items; one only for the commands that take a single item (nothing otherwise).
    int CopiedCount() const;
    TGGOb* SingleCopiedItem() const;
    // "复制分部": the clipboard holds a copy of the part, as a plain part (never the reference part), in
    // place of any part copied before.
    void CopyPart(const TPartOb* part);
    // "复制结果": the current item's result with up to 15 significant digits.
    void pmJgCopyClick();
    // "复制计算式行" / "复制说明行": the cells of the selected block's expression (or note) rows, column by
    // column, joined without separators. Block mode ends unless Ctrl is held.
    void CopyBlockRows(bool expressionRows, bool ctrlHeld);

private:
    CellEditors& cells_;
    GridInput& input_;
    EditedItem& E; // the item being edited (the item store's)
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
};

} // namespace sheet
