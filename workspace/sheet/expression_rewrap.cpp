#include "workspace/sheet/expression_rewrap.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_text.h"
#include "workspace/sheet/sheet_evaluator.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"

namespace sheet {

void ExpressionRewrap::ItemEdited(const EditChange& change)
{
    TGGOb* item = E.Item();
    TGGList* list = S.CurList();
    if (!change.texts || !item || !list)
        return;
    const int after = item->BeRow + 2 * item->RowCout - 1; // the first row below the item
    const int d = list->RearrangePos(E.Lines(TextKind::Expression), list->IndexOf(item), false);
    if (d < 0) {
        grid_.removeRows(after + 2 * d, -2 * d);
    } else if (d > 0) {
        grid_.insertRows(after, 2 * d);
        const TColor colour = ItemTextColor(item->State);
        for (int r = after; r < after + 2 * d; ++r) {
            if (r % 2 == 1) {
                grid_.setRowHeight(r, grid_.tag() == 1 ? 0 : MemoRowHeight);
            } else {
                grid_.setRowHeight(r, JssRowHeight);
                grid_.setFontColor(calccol::Expression, r, colour);
            }
        }
    }
    if (S.DynamicUpdate && E.Kind() == TextKind::Expression) {
        // The live result: what the expression gives as it stands, shown in its state's colour.
        const TEvaluation live = EvaluateTyped(evaluator_.Parser(), E.Jss());
        doc_.LiveResultChanged(item, live.value);
        if (item->State != live.State())
            items_.TakeLiveState(item, live.State());
    }
    // The item's rows, each pair a note line above an expression line.
    for (int j = 0; j < item->RowCout; ++j) {
        const int row = item->BeRow + 2 * j;
        if (row < grid_.rowCount())
            grid_.setCell(calccol::Expression, row, E.Line(TextKind::Expression, j));
        if (row - 1 < grid_.rowCount())
            grid_.setCell(calccol::Expression, row - 1, E.Line(TextKind::Note, j));
    }
}

void ExpressionRewrap::MoveEditLine(bool down)
{
    int r = E.Row();
    TGGList* list = S.CurList();
    TGGOb* old = list ? list->GetObByRow(r) : nullptr;
    const int step = grid_.tag() == 1 ? 2 : 1;
    if (down) {
        if (r <= grid_.rowCount() - 2)
            r += step;
    } else if (r > 2) {
        r -= step;
    }
    if (r < 1 || r > grid_.rowCount() - 1)
        return;
    items_.SwitchItem(r);
    if (old != E.Item()) {
        if (list)
            list->LeaveEdit();
        doc_.ResultChanged(old);
        if (E.Item())
            E.Item()->isEdit = true;
    }
    const int caret = Ed.JssEdt.caret();
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, r);
    if (Ed.JssEdt.visible) {
        const std::size_t wanted = static_cast<std::size_t>(caret < 0 ? 0 : caret);
        cells_.MoveCaret(EditorId::Jss, static_cast<int>(BoundaryAtOrBefore(Ed.JssEdt.text(), wanted)));
    }
}

} // namespace sheet
