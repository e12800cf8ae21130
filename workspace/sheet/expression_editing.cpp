#include "workspace/sheet/expression_editing.h"

#include "workspace/sheet/expression_rewrap.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_buffers.h"
#include "workspace/sheet/sheet_keys.h"
#include "workspace/sheet/token_commands.h"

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

bool ExpressionEditing::JssEdtKeyDown(int key, unsigned shift)
{
    const bool withShift = (shift & view::ssShift) != 0;
    EditorPort& edit = Ed.JssEdt.Edit();
    const std::string text = edit.text();
    const int caret = edit.caret();
    E.KeyDownLength = static_cast<int>(text.size());
    if (E.CurItem) {
        const int k = EditLineIndex();
        E.CaretPos = LengthBefore(E.OnMemoRow ? E.MemoLines : E.JssLines, k) + caret;
    }
    const bool expressionRow = !E.OnMemoRow;
    // What a key adds before the editor's own handling of it: the editor's change then stores it all.
    auto pair = [&](const std::string& closing) { edit.replaceSelection(closing, static_cast<int>(closing.size())); };
    auto lead = [&](const std::string& added) { edit.replaceSelection(added); };
    switch (key) {
    case vk::Return:
        Ed.JssEdt.visible = false;
        view_.focusGrid();
        navigation_.PosNextGG();
        return true;
    case vk::Escape:
    case vk::Prior:
    case vk::Next:
        Ed.JssEdt.visible = false;
        DoWithoutEvent([this] { grid_.setCurrentCell(calccol::Expression, Ed.JssEdt.tag); });
        view_.focusGrid();
        return true;
    case vk::End: E.AtLineStart = false; return false;
    case vk::Home: E.AtLineStart = true; return false;
    case vk::Left: {
        bool moved = false;
        if (IsBlank(text))
            E.AtLineStart = true;
        if (caret == 0 && E.EditRow != 1) {
            if (E.AtLineStart) {
                rewrap_.MoveEditLine(false);
                Ed.JssEdt.setCaret(static_cast<int>(Ed.JssEdt.text().size()));
                moved = true;
            }
            E.AtLineStart = !E.AtLineStart;
        }
        return moved;
    }
    case vk::Up:
        E.AtLineStart = false;
        rewrap_.MoveEditLine(false);
        return true;
    case vk::Right:
        E.AtLineStart = false;
        if (caret >= static_cast<int>(text.size())) {
            E.AtLineStart = true;
            const int row = Ed.JssEdt.tag;
            rewrap_.MoveEditLine(true);
            // From a line's end to the start of the next, as Left from a line's start goes to the end of the one
            // above; on the grid's last line the caret stays.
            if (Ed.JssEdt.visible && Ed.JssEdt.tag != row)
                Ed.JssEdt.setCaret(0);
            return true;
        }
        return false;
    case vk::Down:
        E.AtLineStart = true;
        rewrap_.MoveEditLine(true);
        return true;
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
            const std::string all = JoinLines(E.JssLines);
            if (E.CaretPos >= 2 && E.CaretPos <= static_cast<int>(all.size()) && all[E.CaretPos - 1] == '.')
                lead("0");
        }
    } else if ((key == key::OemPeriod || key == vk::Decimal) && !withShift) {
        if (expressionRow) {
            const std::string all = JoinLines(E.JssLines);
            if (all.empty() || E.CaretPos == 0 ||
                (E.CaretPos >= 2 && E.CaretPos <= static_cast<int>(all.size()) &&
                 IsArithOp(std::string_view(all).substr(E.CaretPos - 2, 2))))
                lead("0");
        }
    }
    return false;
}

void ExpressionEditing::JssEdtChange()
{
    int p = Ed.JssEdt.caret();
    std::string t;
    bool changed = false;
    if (!E.CurItem) {
        prompts_.messageBox(gbk("您还没有输入规格名称"), gbk("禾岚提示"), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        p = 0;
    } else {
        changed = true;
        E.OnMemoRow = Ed.JssEdt.tag % 2 == 1;
        t = Ed.JssEdt.text();
        if (!E.OnMemoRow)
            FoldExpressionLine(t, p);
        else if (S.MemoOnly)
            KeepNoteLength(t, p, E.KeyDownLength);
        const int beRow = E.CurItem->BeRow;
        if (!E.OnMemoRow) {
            const int k = Clamp((E.EditRow - beRow) / 2, 0, kLineBufferSize - 1);
            E.JssLines[k] = t;
            E.CaretPos = LengthBefore(E.JssLines, k) + p;
            items_.StoreAndEvaluate(E.CurItem, JoinLines(E.JssLines), JoinLines(E.MemoLines));
            const int d = rewrap_.RewrapAndShow(E.JssLines, beRow, false);
            // The live result of "动态更新" evaluates the item alone, which a cycle of variables must not outlast.
            items_.CurrentPartChanged();
            if (d < 0) {
                const int m = LengthBefore(E.JssLines, k + 1);
                if (m < E.CaretPos)
                    E.CaretPos = m;
            }
            p = rewrap_.PlaceEditorAtOffset(E.CurItem->BeRow, E.CaretPos, E.JssLines);
            t = E.JssLines[Clamp((E.EditRow - E.CurItem->BeRow) / 2, 0, kLineBufferSize - 1)];
            DoWithoutEvent([this] {
                const std::vector<std::string> notes = WrapTextList(JoinLines(E.MemoLines), CharsPerLine, true);
                for (std::size_t j = 0; j < notes.size(); ++j) {
                    const int row = E.CurItem->BeRow - 1 + 2 * static_cast<int>(j);
                    if (row < grid_.rowCount())
                        grid_.setCell(calccol::Expression, row, notes[j]);
                }
            });
        } else {
            const int k = Clamp((E.EditRow - beRow + 1) / 2, 0, kLineBufferSize - 1);
            E.MemoLines[k] = t;
            E.CaretPos = LengthBefore(E.MemoLines, k) + p;
            items_.StoreAndEvaluate(E.CurItem, JoinLines(E.JssLines), JoinLines(E.MemoLines));
            rewrap_.RewrapAndShow(E.MemoLines, beRow - 1, true);
            p = rewrap_.PlaceEditorAtOffset(E.CurItem->BeRow - 1, E.CaretPos, E.MemoLines);
            t = E.MemoLines[Clamp((E.EditRow - E.CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1)];
        }
    }
    E.AtLineStart = true;
    Ed.JssEdt.setText(t, p);
    // The item holds the user's edit now; leaving the editor redisplays what it changed.
    Ed.JssEdt.modified = changed;
}

void ExpressionEditing::AddChar(const std::string& text)
{
    CellEditor& e = Ed.Editor(Ed.ActiveEditor);
    if (!e.visible)
        return;
    InsertAtCaret(e.Edit(), text);
    e.modified = true;
    if (Ed.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

int ExpressionEditing::EditLineIndex() const
{
    if (!E.CurItem)
        return 0;
    return Clamp((E.EditRow - E.CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1);
}

void ExpressionEditing::pmCalcClick()
{
    const int start = Ed.JssEdt.caret();
    const std::string selected = Ed.JssEdt.Edit().selectedText();
    if (selected.empty())
        return;
    const TEvaluation value = Evaluate(cx_.Parser(), selected);
    std::string result = Trim(numtext::FormatResValue(ResFormat, static_cast<double>(value.value)));
    if (!prompts_.inputQuery(gbk("计算及注释"), gbk("计算结果为："), result))
        return;
    if (E.EditRow % 2 != 0 || !E.CurItem)
        return;
    const int k = std::clamp((E.EditRow - E.CurItem->BeRow) / 2, 0, kLineBufferSize - 1);
    std::string w = E.MemoLines[static_cast<std::size_t>(k)];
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
    E.MemoLines[static_cast<std::size_t>(k)] = head + result + tail;
    E.OnMemoRow = true;
    rewrap_.RewrapAndShow(E.MemoLines, E.CurItem->BeRow - 1, true);
    E.OnMemoRow = false;
    items_.StoreLines(E.CurItem);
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
    CellEditor& e = Ed.Editor(Ed.ActiveEditor);
    const std::string cut = e.Edit().selectedText();
    const int sel = static_cast<int>(cut.size());
    if (sel > 0) {
        view_.cutToClipboard(cut);
        e.Edit().replaceSelection(std::string());
    }
    if (!names.empty() && *chosen >= 0 && *chosen < static_cast<int>(names.size()))
        AddChar("<" + names[static_cast<std::size_t>(*chosen)] + ">");
    else if (sel > 0 && Ed.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

} // namespace sheet
