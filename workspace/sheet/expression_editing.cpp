// Typing into the expression editor: the keys that complete pairs and add a leading "0", the change handling
// that folds, stores, evaluates and re-wraps the current item, and the insertion of a text at the caret.
#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/line_buffers.h"
#include "workspace/sheet/sheet_keys.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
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

// ---------------------------------------------------------------- the evaluator

void TSheetController::SetParser(TZqParser* parser)
{
    parser_ = parser;
    Parser(); // attach the variable event
}

TZqParser& TSheetController::Parser()
{
    TZqParser* p = parser_;
    if (!p) {
        if (!ownParser_)
            ownParser_ = std::make_unique<TZqParser>();
        p = ownParser_.get();
    }
    if (!p->OnGetVar)
        p->OnGetVar = [this](TZqParser&, std::string_view name, long double& value, bool& found) {
            JssMpGetVar(name, value, found);
        };
    return *p;
}

void TSheetController::JssMpGetVar(std::string_view name, long double& value, bool& found)
{
    const TGGList* refs = RefPart ? RefPart->GetGgList() : nullptr;
    double v = 0;
    if (refs && refs->FindBl(name, v)) {
        value = v;
        found = true;
    }
}

void TSheetController::EvaluateInto(TGGOb& item, const std::string& expression)
{
    TZqParser& p = Parser();
    item.State = 1;
    p.Expression = expression;
    p.Parse();
    item.JG = static_cast<double>(p.Value());
    if (p.HasError()) {
        item.State = 2;
        item.JG = 0;
    }
}

TGGList* TSheetController::CurList() const { return CurPart ? CurPart->GetGgList() : nullptr; }

void TSheetController::ColourItemRows(TGGOb* item)
{
    if (!item)
        return;
    const TColor colour = item->State == 1 ? RightClr : item->State == 2 ? ErrorClr : DefClr;
    for (int r = item->BeRow; r < item->BeRow + 2 * item->RowCout && r < grid_.rowCount(); r += 2)
        grid_.setFontColor(5, r, colour);
}

int TSheetController::EditLineIndex() const
{
    if (!CurItem)
        return 0;
    return Clamp((EditRow - CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1);
}

// ---------------------------------------------------------------- store and evaluate

void TSheetController::StoreAndEvaluate(TGGOb* item, const std::string& jssText, const std::string& memoText)
{
    if (!item || LinesStored)
        return;
    item->Jss = jssText;
    item->Memo = PaddedMemo(memoText, jssText, CharsPerLine);
    TGGList* list = CurList();
    if (!IsBlank(jssText)) {
        // The same rule on every path: one trailing operator is the user still typing, not an error.
        EvaluateInto(*item, ExpressionToEvaluate(jssText));
        if (JssEdt.visible)
            JssEdt.visible = false; // the caret placement shows it again on the right line
        ColourItemRows(item);
        if (list)
            list->DoRefGGType();
    } else {
        if (item->GetGgType(0) == ggHead && list) {
            list->DoRefGG(item);
        } else {
            item->JG = 0;
            item->State = 0;
        }
        ColourItemRows(item);
        if (list)
            list->DoRefGGType();
    }
    RefreshVisibleResults();
}

// ---------------------------------------------------------------- keys

void TSheetController::JssEdtKeyDown(int key, unsigned shift)
{
    InChange = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{InChange};
    const bool withShift = (shift & view::ssShift) != 0;
    KeyDownLength = static_cast<int>(JssEdt.text.size());
    if (CurItem) {
        const int k = EditLineIndex();
        CaretPos = LengthBefore(OnMemoRow ? MemoLines : JssLines, k) + JssEdt.caret;
    }
    const bool expressionRow = !OnMemoRow;
    auto back = [this](int n) {
        JssEdt.caret = JssEdt.caret >= n ? JssEdt.caret - n : 0;
        CaretPos -= n;
    };
    switch (key) {
    case vk::Return:
        JssEdt.visible = false;
        view_.focusGrid();
        PosNextGG();
        return;
    case vk::Escape:
    case vk::Prior:
    case vk::Next:
        JssEdt.visible = false;
        DoWithoutEvent([this] { grid_.setCurrentCell(5, JssEdt.tag); });
        view_.focusGrid();
        return;
    case vk::End: AtLineStart = false; return;
    case vk::Home: AtLineStart = true; return;
    case vk::Left:
        if (IsBlank(JssEdt.text))
            AtLineStart = true;
        if (JssEdt.caret == 0 && EditRow != 1) {
            if (AtLineStart) {
                MoveEditLine(false);
                JssEdt.caret = static_cast<int>(JssEdt.text.size());
            }
            AtLineStart = !AtLineStart;
        }
        return;
    case vk::Up:
        AtLineStart = false;
        MoveEditLine(false);
        return;
    case vk::Right:
        AtLineStart = false;
        if (JssEdt.caret >= static_cast<int>(JssEdt.text.size())) {
            AtLineStart = true;
            MoveEditLine(true);
        }
        return;
    case vk::Down:
        AtLineStart = true;
        MoveEditLine(true);
        return;
    default: break;
    }
    if (key == key::Digit9 && withShift) {
        AddChar(")");
        back(1);
    } else if (key == key::OemComma && withShift) {
        AddChar(">");
        back(1);
    } else if (key == key::OemBracketOpen && withShift) {
        AddChar("}");
        back(1);
    } else if (key == key::OemBracketOpen) {
        if (expressionRow) {
            AddChar(gbk("］"));
            back(2);
        } else {
            AddChar("]");
            back(1);
        }
    } else if (key == key::OemQuote) {
        AddChar("\"");
        back(1);
    } else if ((key == key::Digit8 && withShift) || (key == key::OemPlus && withShift) || key == vk::Multiply ||
               key == vk::Add || key == vk::Subtract || key == vk::Divide || (key == key::OemSlash && !withShift)) {
        if (expressionRow) {
            const std::string all = JoinLines(JssLines);
            if (CaretPos >= 2 && CaretPos <= static_cast<int>(all.size()) && all[CaretPos - 1] == '.')
                AddChar("0");
        }
    } else if ((key == key::OemPeriod || key == vk::Decimal) && !withShift) {
        if (expressionRow) {
            const std::string all = JoinLines(JssLines);
            if (all.empty() || CaretPos == 0 ||
                (CaretPos >= 2 && CaretPos <= static_cast<int>(all.size()) &&
                 IsArithOp(std::string_view(all).substr(CaretPos - 2, 2))))
                AddChar("0");
        }
    }
}

// ---------------------------------------------------------------- inserting a text

void TSheetController::AddChar(const std::string& text)
{
    CellEditor& e = Editor(ActiveEditor);
    if (!e.visible)
        return;
    const int size = static_cast<int>(e.text.size());
    const int at = Clamp(e.caret, 0, size);
    const int sel = Clamp(e.selLength, 0, size - at);
    InChange = true;
    e.text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(sel), text);
    const bool pair = text.find("()") != std::string::npos;
    e.caret = at + static_cast<int>(text.size()) - (pair ? 1 : 0);
    e.selLength = 0;
    e.modified = true;
    InChange = false;
    if (ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

// ---------------------------------------------------------------- change

void TSheetController::JssEdtChange()
{
    if (InChange)
        return;
    InChange = true;
    int p = JssEdt.caret;
    std::string t;
    bool changed = false;
    if (!CurItem) {
        prompts_.messageBox(gbk("您还没有输入规格名称"), gbk("禾岚提示"), ports::MsgIcon::Error,
                            ports::MsgButtons::OK);
        p = 0;
    } else {
        changed = true;
        OnMemoRow = JssEdt.tag % 2 == 1;
        LinesStored = false;
        t = JssEdt.text;
        if (!OnMemoRow)
            FoldExpressionLine(t, p);
        else if (MemoOnly)
            KeepNoteLength(t, p, KeyDownLength);
        const int beRow = CurItem->BeRow;
        if (!OnMemoRow) {
            const int k = Clamp((EditRow - beRow) / 2, 0, kLineBufferSize - 1);
            JssLines[k] = t;
            CaretPos = LengthBefore(JssLines, k) + p;
            StoreAndEvaluate(CurItem, JoinLines(JssLines), JoinLines(MemoLines));
            const int d = RewrapAndShow(JssLines, beRow, false);
            if (d < 0) {
                const int m = LengthBefore(JssLines, k + 1);
                if (m < CaretPos)
                    CaretPos = m;
            }
            p = PlaceEditorAtOffset(CurItem->BeRow, CaretPos, JssLines);
            t = JssLines[Clamp((EditRow - CurItem->BeRow) / 2, 0, kLineBufferSize - 1)];
            DoWithoutEvent([this] {
                const std::vector<std::string> notes = WrapTextList(JoinLines(MemoLines), CharsPerLine, true);
                for (std::size_t j = 0; j < notes.size(); ++j) {
                    const int row = CurItem->BeRow - 1 + 2 * static_cast<int>(j);
                    if (row < grid_.rowCount())
                        grid_.setCell(5, row, notes[j]);
                }
            });
        } else {
            const int k = Clamp((EditRow - beRow + 1) / 2, 0, kLineBufferSize - 1);
            MemoLines[k] = t;
            CaretPos = LengthBefore(MemoLines, k) + p;
            StoreAndEvaluate(CurItem, JoinLines(JssLines), JoinLines(MemoLines));
            RewrapAndShow(MemoLines, beRow - 1, true);
            p = PlaceEditorAtOffset(CurItem->BeRow - 1, CaretPos, MemoLines);
            t = MemoLines[Clamp((EditRow - CurItem->BeRow + 1) / 2, 0, kLineBufferSize - 1)];
        }
    }
    AtLineStart = true;
    JssEdt.text = t;
    JssEdt.caret = Clamp(p, 0, static_cast<int>(t.size()));
    JssEdt.selLength = 0;
    // The item holds the user's edit now; leaving the editor redisplays what it changed.
    JssEdt.modified = changed;
    LinesStored = false;
    InChange = false;
}

} // namespace sheet
