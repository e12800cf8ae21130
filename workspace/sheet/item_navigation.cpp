/*
 * Moves the edit between the current part's items by their 1-based number in its list. PosByNo
 * redraws the item left, switches to the target through the item store, marks it edited and puts
 * the expression editor on its first row. A number past the end instead grows the grid when needed
 * and puts the name editor below the current item. ShowItemsPage redisplays the part and, when
 * asked, makes its first item current.
 */
#include "workspace/sheet/item_navigation.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_store.h"

#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/res_format.h"

namespace sheet {

namespace {

// The grid row of the first item's name: the header and the first item's note row stand above it.
constexpr int kFirstItemRow = 2;

} // namespace

bool ItemNavigation::PosNextGG() { return PosByNo(GetCurNo() + 1); }

bool ItemNavigation::PosPreGG()
{
    const int no = GetCurNo();
    // Number 1 would ask for 0, which PosByNo refuses anyway.
    return no > 0 && PosByNo(no - 1);
}

bool ItemNavigation::PosByNo(int no)
{
    // Disjoint row selection stays off while the move sets rows; the guard turns it back on at
    // every return below.
    grid_.options().disjunctRowSelect = false;
    struct On {
        view::GridModel& g;
        ~On() { g.options().disjunctRowSelect = true; }
    } on{grid_};
    TGGList* list = S.CurList();
    if (!S.CurPart || !E.Item() || !list || no <= 0)
        return false;
    cells_.HideCellEditors();
    if (no > list->Count()) {
        // BeRow plus twice RowCout: e.g. BeRow 5 with RowCout 3 gives row 11.
        const int row = E.Item()->BeRow + 2 * E.Item()->RowCout;
        if (row >= grid_.rowCount()) {
            // The grid is grown and settled first, so that the row exists before it is scrolled
            // to.
            doc_.RowsNeeded(row + 1);
            doc_.Settle();
        }
        view_.scrollToCell(calccol::Name, row);
        cells_.PlaceEditor(EditorId::Gg, calccol::Name, row);
        return false;
    }
    // The item left is redrawn before the switch stores and re-evaluates it.
    doc_.ResultChanged(E.Item());
    TGGOb* item = list->GetObject(no - 1);
    if (!item)
        return false;
    // The column moves without the grid's events firing.
    DoWithoutEvent(grid_, [this] { grid_.setCol(calccol::Expression); });
    grid_.setRow(item->BeRow);
    if (E.Item() != item)
        items_.SwitchItem(item->BeRow);
    E.MarkEdited(list, item);
    doc_.ResultChanged(item);
    view_.scrollToCell(calccol::Expression, item->BeRow);
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow);
    return true;
}

int ItemNavigation::GetCurNo() const
{
    const TGGList* list = S.CurList();
    return list && E.Item() ? list->IndexOf(E.Item()) + 1 : 0;
}

void ItemNavigation::ShowItemsPage(bool selectFirst)
{
    cells_.HideCellEditors();
    if (!S.CurPart) {
        items_.MakeCurrent(nullptr);
        return;
    }
    // The part is redisplayed; the Settle below lays its rows out before the first item's rows are
    // read.
    doc_.RowsChanged(true);
    if (!selectFirst)
        return;
    // The first item is the one being edited, with the name editor on its name cell; a part without items
    // gets the name editor there for its first item.
    doc_.Settle();
    TGGList* list = S.CurList();
    TGGOb* first = list ? list->GetObject(0) : nullptr;
    items_.MakeCurrent(first);
    if (first) {
        E.MarkEdited(list, first);
        doc_.ResultChanged(first);
    }
    cells_.PlaceEditor(EditorId::Gg, calccol::Name, kFirstItemRow);
    if (E.Item()) {
        DoWithoutEvent(grid_, [this] {
            // The row-changing handler stays detached while the row is set.
            view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnRowChanging);
            GotoPGGjssRow();
        });
    }
}

void ItemNavigation::GotoPGGjssRow()
{
    const int row = E.Item() ? E.Item()->BeRow : 0;
    // Row 0 (no item) and rows beyond the grid leave the grid's row as it is.
    if (row > 0 && grid_.rowCount() > row)
        grid_.setRow(row);
}

} // namespace sheet
