// The current item as a whole: stored when the user leaves it, split in two, evaluated again with every
// other item, and the commands of the expression editor's menu that work on it.
#include "workspace/sheet/sheet_controller.h"

#include "workspace/sheet/line_buffers.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"

#include <algorithm>

using cp936::gbk;

namespace sheet {

void TSheetController::SwitchItem(int row)
{
    TGGList* list = CurList();
    TGGOb* next = list ? list->GetObByRow(row) : nullptr;
    if (TGGOb* item = CurItem) {
        if (!LinesStored) {
            LinesStored = true;
            item->Jss = JoinLines(JssLines);
            item->Memo = PaddedMemo(JoinLines(MemoLines), item->Jss, CharsPerLine);
        }
        if (IsBlank(item->Jss)) {
            if (item->GetGgType(0) == ggHead && list)
                list->DoRefGG(item);
            else
                item->JG = 0;
            item->State = 0;
            DoWithoutEvent([&] { grid_.setCell(4, item->BeRow, numtext::FormatResValue(ResFormat, item->JG)); });
        } else if (JssEdt.visible) {
            EvaluateInto(*item, ExpressionToEvaluate(item->Jss));
            ColourItemRows(item);
        }
        if (item->GetGgType(0) == ggHead && list) {
            list->DoRefGG(item);
            item->State = 0;
        }
    }
    if (next) {
        LoadItemLines(next);
    } else {
        FillEmptyStrList(JssLines);
        FillEmptyStrList(MemoLines);
    }
    CurItem = next;
    LinesStored = true;
}

TGGOb* TSheetController::SplitItem(const std::string& name)
{
    const std::string e = JoinLines(JssLines);
    const std::string m = JoinLines(MemoLines);
    std::size_t b = 0;
    std::size_t a = 0;
    if (CurItem) {
        const int c = (GgEdt.tag - CurItem->BeRow + 1) / 2;
        b = std::min<std::size_t>(static_cast<std::size_t>(LengthBefore(JssLines, c < 0 ? 0 : c)), e.size());
        a = std::min<std::size_t>(static_cast<std::size_t>(LengthBefore(MemoLines, c < 0 ? 0 : c)), m.size());
        LinesStored = false;
        StoreAndEvaluate(CurItem, e.substr(0, b), m.substr(0, a));
    }
    auto* item = new TGGOb;
    SetItemName(item, name);
    if (CurItem) {
        LinesStored = false;
        StoreAndEvaluate(item, e.substr(b), m.substr(a));
    }
    if (CurPart && !CurPart->GGList)
        CurPart->GGList = std::make_unique<TGGList>();
    TGGList* list = CurList();
    if (!list) {
        delete item;
        return nullptr;
    }
    const int at = CurItem ? list->IndexOf(CurItem) + 1 : 0;
    list->InsertOb(at < 0 ? list->Count() : at, item);
    LoadItemLines(CurItem);
    LinesStored = true;
    RedisplayPart(true);
    return item;
}

void TSheetController::JssEdtExit()
{
    if (!CurItem)
        return;
    const bool modified = JssEdt.modified;
    InChange = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{InChange};
    if (TGGList* list = CurList())
        list->LeaveEdit();
    const int t0 = CurItem->GetGgType(0);
    const double j0 = CurItem->JG;
    if (modified)
        StoreAndEvaluate(CurItem, JoinLines(JssLines), JoinLines(MemoLines));
    ShowItemResult(CurItem);
    const int t1 = CurItem->GetGgType(0);
    const double j1 = CurItem->JG;
    if (modified && (t1 != t0 || (t0 != ggOrdinary && t1 != ggOrdinary && j1 != j0)))
        RedisplayPart(false);
    JssEdt.text.clear();
    JssEdt.caret = 0;
    JssEdt.selLength = 0;
    JssEdt.modified = false;
    if (modified)
        RefreshItems(true);
}

void TSheetController::RefreshItems(bool showProgress)
{
    HideCellEditors();
    if (CurPart)
        RedisplayPart(showProgress);
    view_.focusGrid();
    BlockMode = false;
}

// ---------------------------------------------------------------- evaluating everything

void TSheetController::EvaluateItem(TGGOb& item, TGGCMD&)
{
    EvaluateInto(item, ExpressionToEvaluate(item.Jss));
}

void TSheetController::EvaluateAllItems()
{
    TGGCMD cmd;
    cmd.Stop = false;
    if (!CurAppList)
        return;
    const TGGOprProc proc = [this](TGGOb& item, TGGCMD& c) { EvaluateItem(item, c); };
    // The reference part first: every other item reads its values.
    TPartOb* refs = nullptr;
    for (int i = 0; i < CurAppList->Count(); ++i)
        if (TPartOb* part = CurAppList->GetObject(i); part && part == RefPart)
            refs = part;
    if (refs)
        refs->DoOPrGGOB(proc, cmd);
    for (int i = 0; i < CurAppList->Count() && !cmd.Stop; ++i)
        if (TPartOb* part = CurAppList->GetObject(i); part && part != refs)
            part->DoOPrGGOB(proc, cmd);
}

void TSheetController::RecalculateAll()
{
    RefreshItems(true);
    EvaluateAllItems();
    LoadItemLines(CurItem);
    RefreshItems(true);
}

// ---------------------------------------------------------------- the editor's menu

void TSheetController::DynaColcbClick(bool checked)
{
    DynamicUpdate = checked;
    if (checked)
        prompts_.messageBox(gbk("动态更新正在修改的计算试包括颜色更新，如果计算式\n\r\n\r很长，使用此功能将会使编辑速度有所偏慢！"),
                            gbk("禾岚提示"), ports::MsgIcon::Information, ports::MsgButtons::OK);
}

void TSheetController::pmCalcClick()
{
    const int size = static_cast<int>(JssEdt.text.size());
    const int start = std::clamp(JssEdt.caret, 0, size);
    const int length = std::clamp(JssEdt.selLength, 0, size - start);
    const std::string selected = JssEdt.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    if (selected.empty())
        return;
    TZqParser& p = Parser();
    p.Expression = selected;
    p.Parse();
    std::string result = Trim(numtext::FormatResValue(ResFormat, static_cast<double>(p.Value())));
    if (!prompts_.inputQuery(gbk("计算及注释"), gbk("计算结果为："), result))
        return;
    if (EditRow % 2 != 0 || !CurItem)
        return;
    const int k = std::clamp((EditRow - CurItem->BeRow) / 2, 0, kLineBufferSize - 1);
    std::string w = MemoLines[static_cast<std::size_t>(k)];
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
    MemoLines[static_cast<std::size_t>(k)] = head + result + tail;
    OnMemoRow = true;
    RewrapAndShow(MemoLines, CurItem->BeRow - 1, true);
    OnMemoRow = false;
    LinesStored = false;
    StoreAndEvaluate(CurItem, JoinLines(JssLines), JoinLines(MemoLines));
    LinesStored = true;
}

void TSheetController::RefeClick()
{
    const TGGList* refs = RefPart ? RefPart->GetGgList() : nullptr;
    if (!RefPart)
        return;
    std::vector<std::string> names;
    for (int i = 0; refs && i < refs->Count(); ++i)
        if (const TGGOb* item = refs->GetObject(i))
            names.push_back(item->Mc);
    if (!ChooseReference)
        return;
    const std::optional<int> chosen = ChooseReference(names);
    if (!chosen)
        return;
    CellEditor& e = Editor(ActiveEditor);
    const int size = static_cast<int>(e.text.size());
    const int at = std::clamp(e.caret, 0, size);
    const int sel = std::clamp(e.selLength, 0, size - at);
    if (sel > 0) {
        if (CutToClipboard)
            CutToClipboard(e.text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(sel)));
        e.text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(sel));
        e.selLength = 0;
    }
    if (!names.empty() && *chosen >= 0 && *chosen < static_cast<int>(names.size()))
        AddChar("<" + names[static_cast<std::size_t>(*chosen)] + ">");
    else if (sel > 0 && ActiveEditor == EditorId::Jss)
        JssEdtChange();
}

// ---------------------------------------------------------------- moving by item number

int TSheetController::GetCurNo() const
{
    const TGGList* list = CurList();
    return list && CurItem ? list->IndexOf(CurItem) + 1 : 0;
}

bool TSheetController::PosNextGG() { return PosByNo(GetCurNo() + 1); }

bool TSheetController::PosByNo(int no)
{
    grid_.options().disjunctRowSelect = false;
    struct On {
        view::GridModel& g;
        ~On() { g.options().disjunctRowSelect = true; }
    } on{grid_};
    TGGList* list = CurList();
    if (!CurPart || !CurItem || !list || no <= 0)
        return false;
    HideCellEditors();
    if (no > list->Count()) {
        const int row = CurItem->BeRow + 2 * CurItem->RowCout;
        if (row >= grid_.rowCount())
            grid_.setRowCount(row + 1);
        view_.scrollToCell(2, row);
        PlaceEditor(EditorId::Gg, 2, row);
        return false;
    }
    ShowItemResult(CurItem);
    TGGOb* item = list->GetObject(no - 1);
    if (!item)
        return false;
    DoWithoutEvent([this] { grid_.setCol(5); });
    grid_.setRow(item->BeRow);
    if (CurItem != item)
        SwitchItem(item->BeRow);
    list->SetEdit(no - 1);
    ShowItemResult(item);
    view_.scrollToCell(5, item->BeRow);
    PlaceEditor(EditorId::Jss, 5, item->BeRow);
    OnMemoRow = false;
    return true;
}

} // namespace sheet
