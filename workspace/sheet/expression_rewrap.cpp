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
    SheetChange::Rewrap rewrap{item, item->BeRow + 2 * item->RowCout - 1, 0, {}, {}};
    rewrap.lineDelta = list->RearrangePos(E.Lines(TextKind::Expression), list->IndexOf(item), false);
    if (S.DynamicUpdate && E.Kind() == TextKind::Expression) {
        // The live result: what the expression gives as it stands, shown in its state's colour.
        const TEvaluation live = EvaluateTyped(evaluator_.Parser(), E.Jss());
        doc_.LiveResultChanged(item, live.value);
        if (item->State != live.State())
            items_.TakeLiveState(item, live.State());
    }
    // The item's rows show its lines, each pair a note line above an expression line.
    for (int j = 0; j < item->RowCout; ++j) {
        rewrap.expression.push_back(E.Line(TextKind::Expression, j));
        rewrap.note.push_back(E.Line(TextKind::Note, j));
    }
    doc_.ItemRewrapped(std::move(rewrap));
    // The editor goes on its line next: the rows show the lines before it does.
    doc_.Settle();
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
        E.UnmarkEdited(list);
        doc_.ResultChanged(old);
        E.MarkEdited(list, E.Item());
    }
    const int caret = Ed.JssEdt.caret();
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, r);
    if (Ed.JssEdt.visible) {
        const std::size_t wanted = static_cast<std::size_t>(caret < 0 ? 0 : caret);
        cells_.MoveCaret(EditorId::Jss, static_cast<int>(BoundaryAtOrBefore(Ed.JssEdt.text(), wanted)));
    }
}

} // namespace sheet
