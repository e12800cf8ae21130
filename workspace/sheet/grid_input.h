#pragma once
// The item grid's own events: clicks, Enter and typed keys open the editor of a cell, Tab walks an item's
// cells, a new row or a scroll hides the editors, Ctrl starts block selection, and a selected row makes its
// item current.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <functional>
#include <optional>

namespace sheet {

class CellEditors;
class ItemStore;
class NameCells;

class GridInput : public SheetPart, public SheetObserver {
public:
    GridInput(CellEditors& cells, ItemStore& items, NameCells& names, EditedItem& edit, const EditorsState& editors,
            SheetState& state, view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts, SheetView& view,
            SheetDocument& document, const std::function<void()>& openFindDialog)
        : SheetPart(state), cells_(cells), items_(items), names_(names), E(edit), Ed(editors), grid_(grid), tree_(tree),
          prompts_(prompts), view_(view), doc_(document), openFindDialog_(openFindDialog)
    {
    }

    // "增加分部", asked for by a click into a project without parts (the sheet ties it to the part commands).
    std::function<void()> AddPart;

    // The part shown anew as on the user's refresh ends block selection, keeping the range shown.
    void SheetChanged(const SheetChange& change) override
    {
        if (change.shownAnew)
            EndBlockModeKeepingRange();
    }

    void sgCalcClickCell(int row, int col, int mouseX);
    void sgCalcSelectCell(int col, int row, bool& canSelect);
    void sgCalcKeyPress(char& key);
    void sgCalcKeyDown(int& key, unsigned shift);
    void sgCalcKeyUp(int& key, unsigned shift);
    void sgCalcRowChanging(int oldRow, int newRow, bool& allow);
    void sgCalcTopLeftChanged();
    // The grid lost the keyboard focus (to an editor, the unit's list, a menu, a dialog, another window): the
    // keys go up there now, Ctrl's among them, so block mode ends as a key's release ends it; to a menu the
    // range stays, for the menu to act on.
    void sgCalcExit(bool toMenu);
    // A key that types, pressed while the grid has the focus: the editor of the cell at the grid's cursor
    // opens with the caret at the end of its text, to take the key. None when the cell takes no typing here
    // (the unit cell's list is the grid's own) or in block mode, unless the key is a paste, whose own Ctrl
    // going down started block mode.
    std::optional<EditorId> OpenEditorForTyping(bool paste = false);
    // Tab (back: Shift+Tab) from the editor shown or the grid's cursor: what the editor holds is stored, and
    // the next (previous) of the item's cells 部位, 定额编号/定额名称, 单位, 计算式 opens; past the expression
    // the next item's location, before the location the previous item's expression.
    void TabCell(bool back);
    // The mouse went down on the grid at x (grid coordinates): the click that follows puts the caret there.
    void MousePressedAt(int x);
    // Block mode, as Ctrl held down starts it: the grid selects ranges and shows them, and typing opens no
    // editor.
    void StartBlockMode();
    // Block mode ends: the grid selects single cells again and shows no range.
    void EndBlockMode();
    // Block mode ends, the grid's range selection left as it is (Ctrl's own release keeps the range until
    // another key is released).
    void EndBlockModeKeepingRange();

private:
    // Opens the editor of a cell with the caret at the end of its text; the item owning the row becomes the
    // one being edited.
    void OpenCell(int col, int row);
    // Stores what the editor shown holds and hides it.
    void LeaveShownEditor();
    bool RowIsVisible(int row) const { return grid_.rowHeight(row) >= 2; }
    CellEditors& cells_;
    ItemStore& items_;
    NameCells& names_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    TMyCustomTreeView& tree_; // the parts tree
    ports::Prompts& prompts_;
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    const std::function<void()>& openFindDialog_; // Ctrl+F in the grid: the window's find dialog, when set
};

} // namespace sheet
