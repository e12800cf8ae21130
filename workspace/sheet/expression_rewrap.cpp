// The current item's lines after a change: wrapped again, grid rows added or taken away as the line count
// changes, the note fitted to the expression, and the editor moved to the line that holds the caret.
#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/line_buffers.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"

using cp936::gbk;

namespace sheet {

int TSheetController::RewrapAndShow(std::vector<std::string>& lines, int firstRow, bool noteMode)
{
    FitMemoToExpression();
    const std::vector<std::string> wrapped = WrapTextList(JoinLines(lines), CharsPerLine, noteMode);
    view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging);
    // Beyond the buffer's lines the text is kept in the item; the sheet shows the lines the buffer holds.
    CopyIntoBuffer(wrapped, lines);
    TGGList* list = CurList();
    TGGOb* item = list ? list->GetObByRow(firstRow) : nullptr;
    int after = 3;
    int c = 1;
    if (item) {
        after = item->BeRow + 2 * item->RowCout - 1;
        c = item->RowCout;
    }
    int d = 0;
    if (item && !OnMemoRow) {
        d = list->RearrangePos(wrapped, list->IndexOf(item), false);
        c += d;
    }
    if (!OnMemoRow && d < 0) {
        grid_.removeRows(after + 2 * d, -2 * d);
    } else if (!OnMemoRow && d > 0) {
        grid_.insertRows(after, 2 * d);
        const TColor colour = item->State == 1 ? RightClr : item->State == 2 ? ErrorClr : DefClr;
        for (int r = after; r < after + 2 * d; ++r) {
            if (r % 2 == 1) {
                grid_.setRowHeight(r, grid_.tag() == 1 ? 0 : MemoRowHeight);
            } else {
                grid_.setRowHeight(r, JssRowHeight);
                grid_.setFontColor(5, r, colour);
            }
        }
    }
    for (int j = 0; j < c; ++j)
        if (firstRow + 2 * j < grid_.rowCount())
            grid_.setCell(5, firstRow + 2 * j, std::string());
    const bool shown = !wrapped.empty();
    if (DynamicUpdate && !OnMemoRow && item) {
        TZqParser& p = Parser();
        p.Expression = ExpressionToEvaluate(JoinLines(JssLines));
        p.Parse();
        grid_.setCell(4, item->BeRow, numtext::FormatResValue(ResFormat, static_cast<double>(p.Value())));
        if (CurItem)
            CurItem->State = p.HasError() ? 2 : 1;
        for (std::size_t j = 0; j < wrapped.size(); ++j) {
            const int row = firstRow + 2 * static_cast<int>(j);
            if (row < grid_.rowCount())
                grid_.setFontColor(5, row, p.HasError() ? ErrorClr : RightClr);
        }
    }
    if (shown)
        for (std::size_t j = 0; j < wrapped.size(); ++j) {
            const int row = firstRow + 2 * static_cast<int>(j);
            if (row < grid_.rowCount())
                grid_.setCell(5, row, wrapped[j]);
        }
    return d;
}

int TSheetController::PlaceEditorAtOffset(int firstRow, int offset, const std::vector<std::string>& lines)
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
    if (InScroll)
        view_.scrollToCell(5, EditRow);
    PlaceEditor(EditorId::Jss, 5, firstRow + 2 * i);
    return offset;
}

void TSheetController::FitMemoToExpression()
{
    const std::string e = JoinLines(JssLines);
    const long long n = static_cast<long long>(WrapTextList(e, CharsPerLine, false).size());
    const long long cap = (n < 1 ? 1 : n) * CharsPerLine;
    const long long eLength = e.empty() ? 1 : static_cast<long long>(e.size());
    std::string m = JoinLines(MemoLines);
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
        if (CaretPos >= threshold)
            CaretPos = static_cast<int>(m.size());
    } else if (mLength > eLength) {
        // kept as it is
    } else if (mLength < eLength) {
        if (mLength <= cap - 3)
            m.append(static_cast<std::size_t>(cap - 2 - mLength), ' ');
    } else {
        return;
    }
    CopyIntoBuffer(WrapTextList(m, CharsPerLine, true), MemoLines);
}

void TSheetController::MoveEditLine(bool down)
{
    int r = EditRow;
    TGGList* list = CurList();
    TGGOb* old = list ? list->GetObByRow(r) : nullptr;
    const int step = grid_.tag() == 1 ? 2 : 1;
    if (down) {
        if (r <= grid_.rowCount() - 2)
            r += step;
    } else if (r > 2) {
        r -= step;
    }
    OnMemoRow = r % 2 == 1;
    if (r < 1 || r > grid_.rowCount() - 1)
        return;
    SwitchItem(r);
    if (old != CurItem) {
        if (list)
            list->LeaveEdit();
        ShowItemResult(old);
        if (CurItem)
            CurItem->isEdit = true;
    }
    if (InScroll)
        view_.scrollToCell(5, r);
    const int caret = JssEdt.caret;
    PlaceEditor(EditorId::Jss, 5, r);
    if (JssEdt.visible)
        JssEdt.caret = static_cast<int>(BoundaryAtOrBefore(JssEdt.text, static_cast<std::size_t>(caret < 0 ? 0 : caret)));
}

} // namespace sheet
