#include "workspace/sheet/expression_editing.h"

#include "workspace/sheet/line_buffers.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/sheet_keys.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;

namespace sheet {

namespace {

constexpr std::string_view kArithOps = "\xA3\xAB\xA3\xAD\xA1\xC1\xA1\xC2"; // ＋－×÷

bool IsArithOp(std::string_view twoBytes)
{
    for (std::size_t k = 0; k + 1 < kArithOps.size(); k += 2)
        if (twoBytes == kArithOps.substr(k, 2))
            return true;
    return false;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }


} // namespace

void ExpressionEditing::JssEdtKeyDown(int key, unsigned shift)
{
    const bool withShift = (shift & view::ssShift) != 0;
    EditorPort& edit = S.JssEdt.Edit();
    const std::string text = edit.text();
    const int caret = edit.caret();
    S.KeyDownLength = static_cast<int>(text.size());
    if (S.CurItem) {
        const int k = EditLineIndex();
        S.CaretPos = LengthBefore(S.OnMemoRow ? S.MemoLines : S.JssLines, k) + caret;
    }
    const bool expressionRow = !S.OnMemoRow;
    // What a key adds before the editor's own handling of it: the editor's change then stores it all.
    auto pair = [&](const std::string& closing) { edit.replaceSelection(closing, static_cast<int>(closing.size())); };
    auto lead = [&](const std::string& added) { edit.replaceSelection(added); };
    switch (key) {
    case vk::Return:
        S.JssEdt.visible = false;
        view_.focusGrid();
        sheet_.Navigation().PosNextGG();
        return;
    case vk::Escape:
    case vk::Prior:
    case vk::Next:
        S.JssEdt.visible = false;
        DoWithoutEvent([this] { grid_.setCurrentCell(calccol::Expression, S.JssEdt.tag); });
        view_.focusGrid();
        return;
    case vk::End: S.AtLineStart = false; return;
    case vk::Home: S.AtLineStart = true; return;
    case vk::Left:
        if (IsBlank(text))
            S.AtLineStart = true;
        if (caret == 0 && S.EditRow != 1) {
            if (S.AtLineStart) {
                sheet_.Rewrap().MoveEditLine(false);
                S.JssEdt.setCaret(static_cast<int>(S.JssEdt.text().size()));
            }
            S.AtLineStart = !S.AtLineStart;
        }
        return;
    case vk::Up:
        S.AtLineStart = false;
        sheet_.Rewrap().MoveEditLine(false);
        return;
    case vk::Right:
        S.AtLineStart = false;
        if (caret >= static_cast<int>(text.size())) {
            S.AtLineStart = true;
            sheet_.Rewrap().MoveEditLine(true);
        }
        return;
    case vk::Down:
        S.AtLineStart = true;
        sheet_.Rewrap().MoveEditLine(true);
        return;
    default: break;
    }
    if (key == key::Digit9 && withShift) {
        pair(")");
    } else if (key == key::OemComma && withShift) {
        pair(">");
    } else if (key == key::OemBracketOpen && withShift) {
        pair("}");
    } else if (key == key::OemBracketOpen) {
        pair(expressionRow ? gbk("］") : "]");
    } else if (key == key::OemQuote) {
        pair("\"");
    } else if ((key == key::Digit8 && withShift) || (key == key::OemPlus && withShift) || key == vk::Multiply ||
               key == vk::Add || key == vk::Subtract || key == vk::Divide || (key == key::OemSlash && !withShift)) {
        if (expressionRow) {
            const std::string all = JoinLines(S.JssLines);
            if (S.CaretPos >= 2 && S.CaretPos <= static_cast<int>(all.size()) && all[S.CaretPos - 1] == '.')
                lead("0");
        }
    } else if ((key == key::OemPeriod || key == vk::Decimal) && !withShift) {
        if (expressionRow) {
            const std::string all = JoinLines(S.JssLines);
            if (all.empty() || S.CaretPos == 0 ||
                (S.CaretPos >= 2 && S.CaretPos <= static_cast<int>(all.size()) &&
                 IsArithOp(std::string_view(all).substr(S.CaretPos - 2, 2))))
                lead("0");
        }
    }
}

void ExpressionEditing::JssEdtChange()
{
    int p = S.JssEdt.caret();
    std::string t;
    bool changed = false;
    if (!S.CurItem) {
        prompts_.messageBox(gbk("您还没有输入规格名称"), gbk("禾岚提示"), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        p = 0;
    } else {
        changed = true;
        S.OnMemoRow = S.JssEdt.tag % 2 == 1;
        t = S.JssEdt.text();
        if (!S.OnMemoRow)
            FoldExpressionLine(t, p);
        else if (S.MemoOnly)
            KeepNoteLength(t, p, S.KeyDownLength);
        const int beRow = S.CurItem->BeRow;
        if (!S.OnMemoRow) {
            const int k = Clamp((S.EditRow - beRow) / 2, 0, kLineBufferSize - 1);
            S.JssLines[k] = t;
            S.CaretPos = LengthBefore(S.JssLines, k) + p;
            sheet_.Items().StoreAndEvaluate(S.CurItem, JoinLines(S.JssLines), JoinLines(S.MemoLines));
            const int d = sheet_.Rewrap().RewrapAndShow(S.JssLines, beRow, false);
            if (d < 0) {
                const int m = LengthBefore(S.JssLines, k + 1);
                if (m < S.CaretPos)
                    S.CaretPos = m;
            }
            p = sheet_.Rewrap().PlaceEditorAtOffset(S.CurItem->BeRow, S.CaretPos, S.JssLines);
            t = S.JssLines[Clamp((S.EditRow - S.CurItem->BeRow) / 2, 0, kLineBufferSize - 1)];
            DoWithoutEvent([this] {
                const std::vector<std::string> notes = WrapTextList(JoinLines(S.MemoLines), CharsPerLine, true);
                for (std::size_t j = 0; j < notes.size(); ++j) {
                    const int row = S.CurItem->BeRow - 1 + 2 * static_cast<int>(j);
                    if (row < grid_.rowCount())
                        grid_.setCell(calccol::Expression, row, notes[j]);
                }
            });
        } else {
            const int k = Clamp((S.EditRow - beRow + 1) / 2, 0, kLineBufferSize - 1);
            S.MemoLines[k] = t;
            S.CaretPos = LengthBefore(S.MemoLines, k) + p;
            sheet_.Items().StoreAndEvaluate(S.CurItem, JoinLines(S.JssLines), JoinLines(S.MemoLines));
            sheet_.Rewrap().RewrapAndShow(S.MemoLines, beRow - 1, true);
            p = sheet_.Rewrap().PlaceEditorAtOffset(S.CurItem->BeRow - 1, S.CaretPos, S.MemoLines);
            t = S.MemoLines[Clamp((S.EditRow - S.CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1)];
        }
    }
    S.AtLineStart = true;
    S.JssEdt.setText(t, p);
    // The item holds the user's edit now; leaving the editor redisplays what it changed.
    S.JssEdt.modified = changed;
}

void ExpressionEditing::AddChar(const std::string& text)
{
    CellEditor& e = S.Editor(S.ActiveEditor);
    if (!e.visible)
        return;
    InsertAtCaret(e.Edit(), text);
    e.modified = true;
    if (S.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

int ExpressionEditing::EditLineIndex() const
{
    if (!S.CurItem)
        return 0;
    return Clamp((S.EditRow - S.CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1);
}

void ExpressionEditing::pmCalcClick()
{
    const int start = S.JssEdt.caret();
    const std::string selected = S.JssEdt.Edit().selectedText();
    if (selected.empty())
        return;
    const TEvaluation value = Evaluate(cx_.Parser(), selected);
    std::string result = Trim(numtext::FormatResValue(ResFormat, static_cast<double>(value.value)));
    if (!prompts_.inputQuery(gbk("计算及注释"), gbk("计算结果为："), result))
        return;
    if (S.EditRow % 2 != 0 || !S.CurItem)
        return;
    const int k = std::clamp((S.EditRow - S.CurItem->BeRow) / 2, 0, kLineBufferSize - 1);
    std::string w = S.MemoLines[static_cast<std::size_t>(k)];
    const int centre = (static_cast<int>(selected.size()) - static_cast<int>(result.size())) / 2;
    std::size_t d = static_cast<std::size_t>(std::max(0, centre + start));
    if (w.size() < d)
        w.append(d - w.size(), ' ');
    // The result goes in whole characters: a double-byte character it would cut in half turns into a blank,
    // so the note bytes after it keep their places; the note beyond the expression line stays.
    std::string head = w.substr(0, d);
    if (BoundaryAtOrBefore(w, d) != d && d > 0)
        head.back() = ' ';
    const std::size_t tailFrom = d + result.size();
    std::string tail;
    if (tailFrom < w.size()) {
        tail = w.substr(tailFrom);
        if (BoundaryAtOrBefore(w, tailFrom) != tailFrom)
            tail.front() = ' ';
    }
    S.MemoLines[static_cast<std::size_t>(k)] = head + result + tail;
    S.OnMemoRow = true;
    sheet_.Rewrap().RewrapAndShow(S.MemoLines, S.CurItem->BeRow - 1, true);
    S.OnMemoRow = false;
    sheet_.Items().StoreLines(S.CurItem);
}

void ExpressionEditing::DynaColcbClick(bool checked)
{
    S.DynamicUpdate = checked;
    if (checked)
        prompts_.messageBox(gbk("动态更新正在修改的计算试包括颜色更新，如果计算式\n\r\n\r很长，使用此功能将会使编辑速度有所偏慢！"),
                            gbk("禾岚提示"), ports::MsgIcon::Information, ports::MsgButtons::OK);
}

void ExpressionEditing::RefeClick()
{
    const TGGList* refs = S.RefPart ? S.RefPart->GetGgList() : nullptr;
    if (!S.RefPart)
        return;
    std::vector<std::string> names;
    for (int i = 0; refs && i < refs->Count(); ++i)
        if (const TGGOb* item = refs->GetObject(i))
            names.push_back(item->Mc);
    const std::optional<int> chosen = view_.chooseReference(names);
    if (!chosen)
        return;
    CellEditor& e = S.Editor(S.ActiveEditor);
    const std::string cut = e.Edit().selectedText();
    const int sel = static_cast<int>(cut.size());
    if (sel > 0) {
        view_.cutToClipboard(cut);
        e.Edit().replaceSelection(std::string());
    }
    if (!names.empty() && *chosen >= 0 && *chosen < static_cast<int>(names.size()))
        AddChar("<" + names[static_cast<std::size_t>(*chosen)] + ">");
    else if (sel > 0 && S.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

} // namespace sheet
