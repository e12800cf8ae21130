#include "workspace/sheet/grid_input.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_text.h"
#include "workspace/sheet/name_cells.h"

#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/view/tree_view.h"
#include "core/view/virtual_keys.h"

#include <algorithm>
#include <vector>

using cp936::gbk;

namespace sheet {

namespace {

struct Cell {
    int col = 0;
    int row = 0;
};

EditorId EditorOfColumn(int col)
{
    switch (col) {
    case calccol::Location: return EditorId::BuWei;
    case calccol::Name: return EditorId::Gg;
    default: return EditorId::Jss;
    }
}

int ColumnOfEditor(EditorId id)
{
    switch (id) {
    case EditorId::BuWei: return calccol::Location;
    case EditorId::Gg: return calccol::Name;
    case EditorId::Jss: break;
    }
    return calccol::Expression;
}

} // namespace

void GridInput::sgCalcClickCell(int row, int col, int mouseX)
{
    if ((row == 0 || col == calccol::Number) && Ed.JssEdt.visible)
        cells_.HideEditor(EditorId::Jss, false);
    if (S.BlockMode)
        return;
    if (!S.CurPart) {
        TMyTreeNode* project = tree_.GetCount() > 0 ? tree_.GetNodeFromIndex(0) : nullptr;
        if (tree_.GetCount() <= 1) {
            const ports::MsgResult answer =
                prompts_.messageBox(gbk("没有建立分部不能进行任何操作，是否建立？"), gbk("禾岚提示"),
                                    ports::MsgIcon::Error, ports::MsgButtons::YesNo);
            if (answer != ports::MsgResult::Yes)
                return;
            AddPart();
        } else if (project) {
            tree_.SetSelected(project);
        }
    }
    E.SetRow(row);
    if (col < 0 || row <= 0 || !S.CurPart)
        return;
    if (grid_.cell(calccol::Number, Ed.GgEdt.tag).empty() && !Ed.GgEdt.text().empty() && Ed.GgEdt.tag % 2 == 0 &&
        names_.DoCommitNameEditor()) {
        cells_.RetagName(E.Row());
        cells_.HideEditor(EditorId::Gg, true);
        return;
    }
    E.MarkEdited(S.CurList(), E.Item());
    if (grid_.cell(calccol::Name, row).empty())
        cells_.ClearText(EditorId::Gg);
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei})
        if (Ed.Editor(id).visible)
            cells_.HideEditor(id, true);
    auto placeUnderMouse = [&](EditorId id) {
        cells_.PlaceEditor(id, col, row);
        const CellEditor& e = Ed.Editor(id);
        // An empty note line is all blanks, which keep the note rows paired with the expression lines: what
        // is typed there starts the note.
        const bool emptyNote = id == EditorId::Jss && row % 2 == 1 && IsBlank(e.text());
        cells_.MoveCaret(id, emptyNote ? 0 : view_.charFromPos(e, mouseX - view_.cellRect(col, row).left));
    };
    switch (col) {
    case calccol::Location: placeUnderMouse(EditorId::BuWei); break;
    case calccol::Name: placeUnderMouse(EditorId::Gg); break;
    case calccol::Expression:
        placeUnderMouse(EditorId::Jss);
        break;
    case calccol::Number:
        // A click selects the row alone; with Ctrl held (block mode, above) the grid adds the row itself.
        grid_.clearRowSelection();
        grid_.setRowSelected(row, true);
        grid_.options().disjunctRowSelect = true;
        break;
    default: break;
    }
}

void GridInput::sgCalcSelectCell(int col, int row, bool&)
{
    E.SetRow(row);
    items_.SwitchItem(row);
}

void GridInput::sgCalcKeyPress(char& key)
{
    if (key != '\r' || !S.CurPart)
        return;
    TGGList* list = S.CurList();
    const int row = grid_.row();
    TGGOb* item = list ? list->GetObByRow(row) : nullptr;
    E.UnmarkEdited(list);
    if (!RowIsVisible(row))
        return;
    switch (grid_.col()) {
    case calccol::Expression:
        E.MarkEdited(list, item);
        cells_.PlaceEditor(EditorId::Jss, calccol::Expression, row);
        break;
    case calccol::Name: cells_.PlaceEditor(EditorId::Gg, calccol::Name, row); break;
    case calccol::Location: cells_.PlaceEditor(EditorId::BuWei, calccol::Location, row); break;
    default: break;
    }
}

void GridInput::sgCalcKeyDown(int& key, unsigned shift)
{
    const bool ctrl = (shift & view::ssCtrl) != 0;
    if (key == vk::Tab && !ctrl) {
        TabCell((shift & view::ssShift) != 0);
        key = 0;
        return;
    }
    if ((key == vk::Up || key == vk::Down) && !ctrl && grid_.col() == calccol::Unit && S.CurList() &&
        !grid_.cell(calccol::Number, grid_.row()).empty()) {
        // From an item's unit to the unit of the item above or below, past the note rows between; at the
        // first or last item the unit stays open.
        TGGList* list = S.CurList();
        const int at = list->IndexOfItem(list->GetObByRow(grid_.row()));
        const TGGOb* next = at < 0 ? nullptr : list->GetObject(key == vk::Up ? at - 1 : at + 1);
        OpenCell(calccol::Unit, next ? next->BeRow : grid_.row());
        key = 0;
        return;
    }
    if (ctrl && key == 'F') {
        if (openFindDialog_)
            openFindDialog_();
        key = 0;
        return;
    }
    if ((ctrl || key == vk::Control) && !Ed.JssEdt.visible)
        StartBlockMode();
    if (grid_.tag() == 1 && grid_.row() % 2 == 0) {
        // The grid's own step follows, so the cursor walks from expression row to expression row.
        if (key == vk::Down && grid_.row() + 1 < grid_.rowCount())
            grid_.setRow(grid_.row() + 1);
        else if (key == vk::Up && grid_.row() - 1 > 2)
            grid_.setRow(grid_.row() - 1);
        view_.focusGrid();
    }
}

void GridInput::sgCalcKeyUp(int& key, unsigned)
{
    if (key != vk::Control)
        EndBlockMode();
    else
        EndBlockModeKeepingRange();
}

void GridInput::MousePressedAt(int x) { S.MouseX = x; }

void GridInput::StartBlockMode()
{
    S.BlockMode = true;
    grid_.options().showSelection = true;
    grid_.options().rangeSelect = true;
}

void GridInput::EndBlockMode()
{
    S.BlockMode = false;
    grid_.options().showSelection = false;
    grid_.options().rangeSelect = false;
}

void GridInput::EndBlockModeKeepingRange() { S.BlockMode = false; }

void GridInput::sgCalcRowChanging(int, int, bool&)
{
    // The name editor keeps its text: a name typed into a row without an item waits for the next click.
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei})
        if (Ed.Editor(id).visible)
            cells_.HideEditor(id, id != EditorId::Gg);
    cells_.ClearText(EditorId::Jss);
    cells_.ClearText(EditorId::BuWei);
    view_.focusGrid();
}

void GridInput::sgCalcTopLeftChanged()
{
    // The user scrolled (the sheet's own scrolling runs with this event detached): the editors go.
    bool hid = false;
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei}) {
        if (Ed.Editor(id).visible) {
            cells_.HideEditor(id, true);
            hid = true;
        }
    }
    if (hid)
        view_.focusGrid();
    // Rows coming into view show their items' current results, never what they held before.
    doc_.ResultsChanged();
}

void GridInput::sgCalcExit(bool toMenu)
{
    if (toMenu)
        EndBlockModeKeepingRange();
    else
        EndBlockMode();
}

std::optional<EditorId> GridInput::OpenEditorForTyping(bool paste)
{
    const int row = grid_.row(), col = grid_.col();
    if (!S.CurPart || (S.BlockMode && !paste) || row < 1 || row >= grid_.rowCount() || !RowIsVisible(row))
        return std::nullopt;
    // A name or location belongs to an expression row; a note row has only its note line.
    const bool noteRow = row % 2 == 1;
    if (!(col == calccol::Expression || ((col == calccol::Location || col == calccol::Name) && !noteRow)))
        return std::nullopt;
    LeaveShownEditor();
    OpenCell(col, row);
    return EditorOfColumn(col);
}

void GridInput::TabCell(bool back)
{
    if (!S.CurPart)
        return;
    Cell from{grid_.col(), grid_.row()};
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei})
        if (Ed.Editor(id).visible)
            from = Cell{ColumnOfEditor(id), Ed.Editor(id).tag};
    LeaveShownEditor();
    // The cells of the expression row the cell belongs to (a note line's is the row below it).
    const int row = from.row % 2 == 1 ? from.row + 1 : from.row;
    std::vector<int> cols{calccol::Location, calccol::Name};
    if (!grid_.cell(calccol::Number, row).empty())
        cols.push_back(calccol::Unit);
    cols.push_back(calccol::Expression);
    TGGList* list = S.CurList();
    Cell to = from;
    if (!back) {
        const auto next = std::find_if(cols.begin(), cols.end(), [&](int c) { return c > from.col; });
        if (next != cols.end()) {
            to = Cell{*next, row};
        } else {
            const TGGOb* owner = list ? list->GetObByRow(row) : nullptr;
            const int after = owner ? owner->BeRow + 2 * owner->RowCout : row + 2;
            if (after < grid_.rowCount())
                to = Cell{calccol::Location, after};
        }
    } else {
        const auto prev = std::find_if(cols.rbegin(), cols.rend(), [&](int c) { return c < from.col; });
        if (prev != cols.rend()) {
            to = Cell{*prev, row};
        } else if (row - 2 >= 2) {
            const TGGOb* owner = list ? list->GetObByRow(row - 2) : nullptr;
            to = Cell{calccol::Expression, owner ? owner->BeRow : row - 2};
        }
    }
    if (to.row >= grid_.rowCount() || !RowIsVisible(to.row))
        to = Cell{from.col, row};
    OpenCell(to.col, to.row);
}

void GridInput::LeaveShownEditor()
{
    // What was typed is stored as the editor goes: the name and the location as their leaving does, the
    // expression and note lines as each key already did.
    if (Ed.GgEdt.visible)
        names_.StoreNameEditor();
    if (Ed.BuWeiEdt.visible) {
        names_.BuWeiEdtExit();
        cells_.MarkModified(EditorId::BuWei, false);
    }
    if (Ed.JssEdt.visible)
        items_.JssEdtExit();
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei})
        if (Ed.Editor(id).visible)
            cells_.HideEditor(id, id != EditorId::Gg);
}

void GridInput::OpenCell(int col, int row)
{
    TGGList* list = S.CurList();
    TGGOb* owner = list ? list->GetObByRow(row) : nullptr;
    if (owner != E.Item()) {
        TGGOb* old = E.Item();
        items_.SwitchItem(row);
        E.UnmarkEdited(list);
        doc_.ResultChanged(old);
    }
    if (col == calccol::Unit) {
        {
            view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging,
                                     &view::GridEvents::OnTopLeftChanged);
            E.SetRow(row);
            grid_.setCurrentCell(col, row);
            view_.scrollToCell(col, row);
        }
        view_.focusGrid();
        view_.editGridCell(col, row);
        return;
    }
    const EditorId id = EditorOfColumn(col);
    if (id == EditorId::Jss) {
        E.UnmarkEdited(list);
        E.MarkEdited(list, E.Item());
    }
    cells_.PlaceEditor(id, col, row);
    cells_.MoveCaret(id, static_cast<int>(Ed.Editor(id).text().size()));
}

} // namespace sheet
