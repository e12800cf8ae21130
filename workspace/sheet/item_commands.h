#pragma once
// The commands on the current part's items: insert and append, delete and cut, split, sort, refresh and
// the blank line of the expression editor. Every command that changes the part redisplays all of it.

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class CellEditors;
class GridInput;
class ItemStore;
class ExpressionEditing;
class NameCells;
class ItemClipboard;

// Where InsertGG puts the new item.
enum class InsertMode { NextToCurrent = 0, Append = 1 };

class ItemCommands : public SheetPart {
public:
    ItemCommands(CellEditors& cells, GridInput& input, ItemStore& items, ExpressionEditing& expression,
            NameCells& names, ItemClipboard& clipboard, EditedItem& edit, const EditorsState& editors,
            SheetState& state, view::GridModel& grid, ports::Prompts& prompts, SheetView& view, SheetDocument& document)
        : SheetPart(state), cells_(cells), input_(input), items_(items), expression_(expression), names_(names),
          clipboard_(clipboard), E(edit), Ed(editors), grid_(grid), prompts_(prompts), view_(view), doc_(document)
    {
    }

    // A new item; an empty text asks for its name. Next to the current item it goes before it when the
    // last click was above the item's first expression row, else after it.
    void InsertGG(InsertMode mode, const std::string& text);
    // "删除子目": the items owning the selected rows go, after a question naming them when asked.
    void DDeletespdClick(bool ask);
    // "剪切子目": copy, then delete without the question.
    void pmCutGGClick();
    // "拆分子目": the current item split at the name editor's (or the grid's current) line.
    void pmDevideggClick();
    // "插入空行": blanks up to the end of the editor's line, so the text after the caret moves to the next line.
    void pmInsEmptRowClick();
    // "排序": ascending by code after the question.
    void btnSortClick();
    // "升序排序" / "降序排序": no question.
    void SortItems(bool ascending);
    // "刷新": hides the editors, redisplays the part, focuses the grid when asked and ends block mode.
    void RefreshItems(bool focusGrid);

    // The redisplay after an item was placed in the part: the item marked as edited and made current, the
    // expression editor on its first line; the results of it and of the item current before are shown.
    void ShowPlacedItem(TGGOb* item, TGGOb* previous);
    // A part without an item list gets an empty one; nothing without a part.
    TGGList* EnsureList();
    // The name and location editors hidden and emptied.
    void ClearNameAndLocationEditors();

private:
    std::string DeleteQuestion(const std::vector<TGGOb*>& owners) const;

    CellEditors& cells_;
    GridInput& input_;
    ItemStore& items_;
    ExpressionEditing& expression_;
    NameCells& names_;
    ItemClipboard& clipboard_;
    EditedItem& E; // the item being edited (the item store's)
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
};

} // namespace sheet
