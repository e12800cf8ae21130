#include "workspace/sheet/item_navigation.h"

#include "workspace/sheet/sheet_controller.h"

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
    if (!S.CurPart || !S.CurItem || !list || no <= 0)
        return false;
    sheet_.Cells().HideCellEditors();
    if (no > list->Count()) {
        const int row = S.CurItem->BeRow + 2 * S.CurItem->RowCout;
        if (row >= grid_.rowCount())
            grid_.setRowCount(row + 1);
        view_.scrollToCell(calccol::Name, row);
        sheet_.Cells().PlaceEditor(EditorId::Gg, calccol::Name, row);
        return false;
    }
    sheet_.Display().ShowItemResult(S.CurItem);
    TGGOb* item = list->GetObject(no - 1);
    if (!item)
        return false;
    DoWithoutEvent([this] { grid_.setCol(calccol::Expression); });
    grid_.setRow(item->BeRow);
    if (S.CurItem != item)
        sheet_.Items().SwitchItem(item->BeRow);
    list->SetEdit(no - 1);
    sheet_.Display().ShowItemResult(item);
    view_.scrollToCell(calccol::Expression, item->BeRow);
    sheet_.Cells().PlaceEditor(EditorId::Jss, calccol::Expression, item->BeRow);
    S.OnMemoRow = false;
    return true;
}

int ItemNavigation::GetCurNo() const
{
    const TGGList* list = S.CurList();
    return list && S.CurItem ? list->IndexOf(S.CurItem) + 1 : 0;
}

void ItemNavigation::GotoPGGjssRow()
{
    const int row = S.CurItem ? S.CurItem->BeRow : 0;
    if (row > 0 && grid_.rowCount() > row)
        grid_.setRow(row);
}

} // namespace sheet
