#include "workspace/sheet/expression_editing.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/expression_rewrap.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/line_text.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/sheet_keys.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/one_line.h"
#include "core/text/res_format.h"
#include "core/text/wrap_text.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;

namespace sheet {

bool ExpressionEditing::JssKey(int key, unsigned shift, const std::string& typed)
{
    const KeyOutcome k = E.Key(key, shift, typed, Ed.JssEdt.caret(), Ed.JssEdt.selLength());
    switch (k.action) {
    case KeyAction::None: return false;
    case KeyAction::Edited: Refused(k.result); return true;
    case KeyAction::Leave:
        cells_.HideEditor(EditorId::Jss, false);
        view_.focusGrid();
        navigation_.PosNextGG();
        return true;
    case KeyAction::Close:
        cells_.HideEditor(EditorId::Jss, false);
        DoWithoutEvent(grid_, [this] { grid_.setCurrentCell(calccol::Expression, Ed.JssEdt.tag); });
        view_.focusGrid();
        return true;
    case KeyAction::LineUp:
        rewrap_.MoveEditLine(false);
        if (k.caretToEnd)
            cells_.MoveCaret(EditorId::Jss, static_cast<int>(Ed.JssEdt.text().size()));
        return true;
    case KeyAction::LineDown: {
        const int row = Ed.JssEdt.tag;
        rewrap_.MoveEditLine(true);
        // From a line's end to the start of the next, as Left from a line's start goes to the end of the one
        // above; on the grid's last line the caret stays.
        if (k.caretToStart && Ed.JssEdt.visible && Ed.JssEdt.tag != row)
            cells_.MoveCaret(EditorId::Jss, 0);
        return true;
    }
    }
    return false;
}

void ExpressionEditing::JssEdtChange()
{
    Refused(E.Replace(Ed.JssEdt.text(), Ed.JssEdt.caret()));
}

void ExpressionEditing::Refused(EditResult result)
{
    switch (result) {
    case EditResult::Changed: return;
    case EditResult::Unchanged: break;
    case EditResult::NoItem:
        prompts_.messageBox(gbk("您还没有输入规格名称"), gbk("禾岚提示"), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        cells_.ClearText(EditorId::Jss);
        return;
    case EditResult::TooManyLines:
        prompts_.messageBox(gbk("计算式太长或数值太大！2"), gbk("禾岚提示"), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        break;
    }
    // The editor shows the line as the item being edited holds it, whatever the control did to it.
    if (Ed.JssEdt.visible && Ed.JssEdt.text() != E.EditLine())
        cells_.ShowText(EditorId::Jss, E.EditLine(),
                        std::min(Ed.JssEdt.caret(), static_cast<int>(E.EditLine().size())));
}

void ExpressionEditing::ItemEdited(const EditChange& change)
{
    if (!change.caretPlaced)
        return;
    if (change.rowMoved || !Ed.JssEdt.visible) {
        cells_.PlaceEditor(EditorId::Jss, calccol::Expression, E.Row());
        cells_.ShowText(EditorId::Jss, E.EditLine(), E.Caret());
    } else {
        if (E.Kind() == TextKind::Expression)
            cells_.ColourText(EditorId::Jss, ItemTextColor(E.Item()->State));
        // The line as the user's key or the control's own change left it, with what the rules added.
        if (change.byControl)
            cells_.AmendEdit(EditorId::Jss, E.EditLine(), E.Caret());
        else
            cells_.ShowTyped(EditorId::Jss, E.EditLine(), E.Caret());
    }
    // The item holds the user's edit now; leaving the editor redisplays what it changed.
    cells_.MarkModified(EditorId::Jss);
}

void ExpressionEditing::AddChar(const std::string& text)
{
    if (!Ed.Editor(Ed.ActiveEditor).visible)
        return;
    // A symbol or a text from the palette is one line too.
    const oneline::Breaks rule = Ed.ActiveEditor == EditorId::Jss ? E.Breaks() : oneline::Breaks::Blank;
    cells_.Insert(Ed.ActiveEditor, oneline::CleanInserted<char>(text, rule));
    if (Ed.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

void ExpressionEditing::pmCalcClick()
{
    const int start = Ed.JssEdt.caret();
    const std::string selected = Ed.JssEdt.Edit().selectedText();
    if (selected.empty())
        return;
    const TEvaluation value = Evaluate(evaluator_.Parser(), selected);
    std::string result = Trim(numtext::FormatResValue(ResFormat, static_cast<double>(value.value)));
    if (!prompts_.inputQuery(gbk("计算及注释"), gbk("计算结果为："), result))
        return;
    if (E.Row() % 2 != 0 || !E.Item())
        return;
    const int k = std::max(0, (E.Row() - E.Item()->BeRow) / 2);
    std::string w = E.Line(TextKind::Note, k);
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
    E.SetNoteLine(k, head + result + tail);
}

void ExpressionEditing::DynaColcbClick(bool checked)
{
    S.DynamicUpdate = checked;
    if (checked)
        prompts_.messageBox(gbk("动态更新正在修改的计算试包括颜色更新，如果计算式\n\r\n\r很长，使用此功能将会使编辑速度有所偏慢！"),
                            gbk("禾岚提示"), ports::MsgIcon::Information, ports::MsgButtons::OK);
}

void ExpressionEditing::memoOnlycbClick(bool checked) { E.SetMemoOnly(checked); }

void ExpressionEditing::StartWithSwitches(bool dynamicUpdate, bool memoOnly)
{
    S.DynamicUpdate = dynamicUpdate;
    E.SetMemoOnly(memoOnly);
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
    const std::string cut = Ed.Editor(Ed.ActiveEditor).Edit().selectedText();
    const int sel = static_cast<int>(cut.size());
    if (sel > 0) {
        view_.cutToClipboard(cut);
        cells_.DeleteSelection(Ed.ActiveEditor);
    }
    if (!names.empty() && *chosen >= 0 && *chosen < static_cast<int>(names.size()))
        AddChar("<" + names[static_cast<std::size_t>(*chosen)] + ">");
    else if (sel > 0 && Ed.ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

} // namespace sheet
