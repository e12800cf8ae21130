#include "workspace/sheet/item_navigation.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_display.h"
#include "workspace/sheet/item_store.h"

#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/res_format.h"

namespace sheet {

bool ItemNavigation::PosNextGG() { return PosByNo(GetCurNo() + 1); }

bool ItemNavigation::PosPreGG()
{
    const int no = GetCurNo();
    return no > 0 && PosByNo(no - 1);
}

bool ItemNavigation::PosByNo(int no)
{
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
        const int row = E.Item()->BeRow + 2 * E.Item()->RowCout;
        if (row >= grid_.rowCount())
            grid_.setRowCount(row + 1);
        view_.scrollToCell(calccol::Name, row);
        cells_.PlaceEditor(EditorId::Gg, calccol::Name, row);
        return false;
    }
    display_.ShowItemResult(E.Item());
    TGGOb* item = list->GetObject(no - 1);
    if (!item)
        return false;
    DoWithoutEvent([this] { grid_.setCol(calccol::Expression); });
    grid_.setRow(item->BeRow);
    if (E.Item() != item)
        items_.SwitchItem(item->BeRow);
    list->SetEdit(no - 1);
    display_.ShowItemResult(item);
    view_.scrollToCell(calccol::Expression, item->BeRow);
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow);
    return true;
}

int ItemNavigation::GetCurNo() const
{
    const TGGList* list = S.CurList();
    return list && E.Item() ? list->IndexOf(E.Item()) + 1 : 0;
}

void ItemNavigation::GotoPGGjssRow()
{
    const int row = E.Item() ? E.Item()->BeRow : 0;
    if (row > 0 && grid_.rowCount() > row)
        grid_.setRow(row);
}

} // namespace sheet
