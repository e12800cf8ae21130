#include "workspace/sheet/expression_rewrap.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_display.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_buffers.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"

using cp936::gbk;

namespace sheet {

int ExpressionRewrap::RewrapAndShow(std::vector<std::string>& lines, int firstRow, bool noteMode)
{
    FitMemoToExpression();
    const std::vector<std::string> wrapped = WrapTextList(JoinLines(lines), CharsPerLine, noteMode);
    view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging);
    // Beyond the buffer's lines the text is kept in the item; the sheet shows the lines the buffer holds.
    CopyIntoBuffer(wrapped, lines);
    E.LinesEdited = true;
    TGGList* list = S.CurList();
    TGGOb* item = list ? list->GetObByRow(firstRow) : nullptr;
    int after = 3;
    int c = 1;
    if (item) {
        after = item->BeRow + 2 * item->RowCout - 1;
        c = item->RowCout;
    }
    int d = 0;
    if (item && !E.OnMemoRow) {
        d = list->RearrangePos(wrapped, list->IndexOf(item), false);
        c += d;
    }
    if (!E.OnMemoRow && d < 0) {
        grid_.removeRows(after + 2 * d, -2 * d);
    } else if (!E.OnMemoRow && d > 0) {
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
    for (int j = 0; j < c; ++j)
        if (firstRow + 2 * j < grid_.rowCount())
            grid_.setCell(calccol::Expression, firstRow + 2 * j, std::string());
    const bool shown = !wrapped.empty();
    if (S.DynamicUpdate && !E.OnMemoRow && item) {
        // The live result: what the expression gives as it stands, shown in its state's colour.
        const TEvaluation live = EvaluateTyped(cx_.Parser(), JoinLines(E.JssLines));
        grid_.setCell(calccol::Quantity, item->BeRow, numtext::FormatResValue(ResFormat, static_cast<double>(live.value)));
        if (E.CurItem)
            E.CurItem->State = live.State();
        for (std::size_t j = 0; j < wrapped.size(); ++j) {
            const int row = firstRow + 2 * static_cast<int>(j);
            if (row < grid_.rowCount())
                grid_.setFontColor(calccol::Expression, row, ItemTextColor(live.State()));
        }
    }
    if (shown)
        for (std::size_t j = 0; j < wrapped.size(); ++j) {
            const int row = firstRow + 2 * static_cast<int>(j);
            if (row < grid_.rowCount())
                grid_.setCell(calccol::Expression, row, wrapped[j]);
        }
    return d;
}

int ExpressionRewrap::PlaceEditorAtOffset(int firstRow, int offset, const std::vector<std::string>& lines)
{
    int i = 0;
    int length = lines.empty() ? 0 : static_cast<int>(lines[0].size());
    while (length < offset && length > 0) {
        offset -= length;
        ++i;
        if (i >= static_cast<int>(lines.size()) || i > kLineBufferSize - 1) {
            prompts_.messageBox(gbk("计算式太长或数值太大！2"), gbk("禾岚提示"), ports::MsgIcon::Error,
                                ports::MsgButtons::OK);
            i = 0;
            offset = 0;
            break;
        }
        length = static_cast<int>(lines[i].size());
    }
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, firstRow + 2 * i);
    return offset;
}

void ExpressionRewrap::FitMemoToExpression()
{
    const std::string e = JoinLines(E.JssLines);
    const long long n = static_cast<long long>(WrapTextList(e, CharsPerLine, false).size());
    const long long cap = (n < 1 ? 1 : n) * CharsPerLine;
    const long long eLength = e.empty() ? 1 : static_cast<long long>(e.size());
    std::string m = JoinLines(E.MemoLines);
    const long long mLength = static_cast<long long>(m.size());
    if (mLength > eLength && mLength >= cap && cap > 0) {
        const cp936::ByteKind kind = cp936::byteKindAt(m, static_cast<std::size_t>(cap - 1));
        long long keep = kind == cp936::ByteKind::Single ? cap : kind == cp936::ByteKind::Trail ? cap - 2 : cap - 3;
        if (keep < 0)
            keep = 0;
        // Never half a character, whatever stands before the cut.
        keep = static_cast<long long>(BoundaryAtOrBefore(m, static_cast<std::size_t>(keep)));
        m.resize(static_cast<std::size_t>(keep));
        const long long threshold = kind == cp936::ByteKind::Lead ? cap - 2 : cap - 1;
        if (E.CaretPos >= threshold)
            E.CaretPos = static_cast<int>(m.size());
    } else if (mLength > eLength) {
        // kept as it is
    } else if (mLength < eLength) {
        if (mLength <= cap - 3)
            m.append(static_cast<std::size_t>(cap - 2 - mLength), ' ');
    } else {
        return;
    }
    CopyIntoBuffer(WrapTextList(m, CharsPerLine, true), E.MemoLines);
}

void ExpressionRewrap::MoveEditLine(bool down)
{
    int r = E.EditRow;
    TGGList* list = S.CurList();
    TGGOb* old = list ? list->GetObByRow(r) : nullptr;
    const int step = grid_.tag() == 1 ? 2 : 1;
    if (down) {
        if (r <= grid_.rowCount() - 2)
            r += step;
    } else if (r > 2) {
        r -= step;
    }
    E.OnMemoRow = r % 2 == 1;
    if (r < 1 || r > grid_.rowCount() - 1)
        return;
    items_.SwitchItem(r);
    if (old != E.CurItem) {
        if (list)
            list->LeaveEdit();
        display_.ShowItemResult(old);
        if (E.CurItem)
            E.CurItem->isEdit = true;
    }
    const int caret = Ed.JssEdt.caret();
    cells_.PlaceEditor(EditorId::Jss, calccol::Expression, r);
    if (Ed.JssEdt.visible)
        Ed.JssEdt.setCaret(static_cast<int>(BoundaryAtOrBefore(Ed.JssEdt.text(), static_cast<std::size_t>(caret < 0 ? 0 : caret))));
}

} // namespace sheet
