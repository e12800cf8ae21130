#include "workspace/sheet/item_display.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/grid_input.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_store.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"

namespace sheet {

namespace {

// The grid row of the first item's name: the header and the first item's note row stand above it.
constexpr int kFirstItemRow = 2;

} // namespace

void ItemDisplay::RedisplayPart(bool showProgress)
{
    // The rows selected belonged to the rows as they were shown.
    grid_.clearRowSelection();
    // What the part shows of the reference part's variables is what they are now.
    items_.KeepVariablesCurrent();
    DisplayAll(S.CurList(), &grid_, &cx_.Progress(), showProgress);
}

void ItemDisplay::ShowItemsPage(bool selectFirst)
{
    cells_.HideCellEditors();
    if (!S.CurPart) {
        E.Load(nullptr);
        return;
    }
    RedisplayPart(true);
    if (!selectFirst)
        return;
    // The first item is the one being edited, with the name editor on its name cell; a part without items
    // gets the name editor there for its first item.
    TGGList* list = S.CurList();
    TGGOb* first = list ? list->GetObject(0) : nullptr;
    items_.MakeCurrent(first);
    if (first) {
        list->SetEdit(0);
        ShowItemResult(first);
    }
    cells_.PlaceEditor(EditorId::Gg, calccol::Name, kFirstItemRow);
    if (E.Item()) {
        DoWithoutEvent([this] {
            view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnRowChanging);
            navigation_.GotoPGGjssRow();
        });
    }
}

void ItemDisplay::ShowItemResult(TGGOb* item)
{
    if (item && !item->isEdit)
        grid_.setCell(calccol::Quantity, item->BeRow, numtext::FormatResValue(ResFormat, item->JG));
}

void ItemDisplay::RefreshVisibleResults()
{
    const int top = view_.topRow();
    const int count = view_.visibleRowCount();
    for (int row = top < 1 ? 1 : top, n = 0; n < count && row < grid_.rowCount(); ++row, ++n) {
        if (auto* item = dynamic_cast<TGGOb*>(grid_.rowObject(row)))
            grid_.setCell(calccol::Quantity, row, numtext::FormatResValue(ResFormat, item->JG));
    }
}

void ItemDisplay::ColourItemRows(TGGOb* item)
{
    if (!item)
        return;
    const TColor colour = ItemTextColor(item->State);
    for (int r = item->BeRow; r < item->BeRow + 2 * item->RowCout && r < grid_.rowCount(); r += 2)
        grid_.setFontColor(calccol::Expression, r, colour);
}

void ItemDisplay::RefreshItems(bool showProgress)
{
    cells_.HideCellEditors();
    if (S.CurPart)
        RedisplayPart(showProgress);
    view_.focusGrid();
    input_.EndBlockModeKeepingRange();
}

} // namespace sheet
