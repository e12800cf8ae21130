/*
 * Carries out the expression wizard's text edits on items. Execute turns a WizardChoice into one
 * TGGCMD, picks GGCmdAdd, GGCmdDelete or GGCmdReplace, and RunGGCmd feeds it the items in order.
 * Each command checks its own preconditions. ChangeItem then asks about the item if asked to,
 * round-trips the field through GGFieldAccess and may wrap the expression. The TGGCMD is shared by
 * every item, so a Cancel sets its Stop and ends the run. FillGcTree and CollectCheckedGG build
 * and read the check tree that supplies the selected items.
 */
#include "tools/logic/gg_jss_xd.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "core/view/check_tree.h"
#include "core/view/tree_view.h"

using cp936::gbk;

namespace jssxd {

namespace {

constexpr int kFirstField = FieldPart;
constexpr int kLastField = FieldUnit;
constexpr int kItemLevel = 2;

bool FieldInRange(int field) { return field >= kFirstField && field <= kLastField; }

// Frames the item's name between the opening text and the operation's question, with CR LF breaks,
// for the ask callback.
std::string Question(const TGGOb& item, const char* what)
{
    return gbk("你要在项目: \r\n    ") + item.Mc + "\r\n" + gbk(what);
}

// The common walk of the three operations: the new value when the item is to change, after the question.
template <class NewValue>
void ChangeItem(TGGOb& item, TGGCMD& cmd, const AskItem& ask, const char* question, NewValue newValue)
{
    if (cmd.Ask && ask) {
        const ports::MsgResult answer = ask(Question(item, question));
        // Cancel ends the whole run and leaves this item unchanged, because RunGGCmd reads Stop
        // right after this item.
        if (answer == ports::MsgResult::Cancel) {
            cmd.Stop = true;
            return;
        }
        // No, or any other answer, skips only this item, and the run goes on with the next one.
        if (answer != ports::MsgResult::Yes)
            return;
    }
    std::string value;
    GGFieldAccess(item, value, cmd.FieldIndex, false);
    value = newValue(value);
    GGFieldAccess(item, value, cmd.FieldIndex, true);
    // A summary head keeps its blank expression: wrapped, it would evaluate to 0 and stop totalling its details.
    if (!cmd.Correction.empty() && item.GetGgType(0) != ggHead)
        item.Jss = "(" + item.Jss + ")" + cmd.Correction;
}

std::string FieldValue(TGGOb& item, int field)
{
    std::string value;
    GGFieldAccess(item, value, field, false);
    return value;
}

} // namespace

bool GGFieldAccess(TGGOb& item, std::string& text, int field, bool write)
{
    std::string* target = nullptr;
    switch (field) {
    case FieldPart: target = &item.Part; break;
    // Unlike the other three fields, the name is stored through SetMc rather than assigned, so it
    // returns here before the shared assignment below.
    case FieldName:
        if (write)
            item.SetMc(text);
        else
            text = item.Mc;
        return true;
    case FieldJss: target = &item.Jss; break;
    case FieldUnit: target = &item.DW; break;
    default: return false;
    }
    if (write)
        *target = text;
    else
        text = *target;
    return true;
}

bool ContainsText(std::string_view text, std::string_view sub) { return FindSubText(text, sub) != std::string_view::npos; }

// The search runs in ASCII-uppercased copies, but the pieces are taken from the original text, so
// untouched parts keep their case. Example: text "aXbx", sub "x" and an empty with: matches are
// found at 1 and 3, the pieces "a" and "b" are kept, and the result is "ab".
std::string ReplaceTextNoCase(std::string_view text, std::string_view sub, std::string_view with)
{
    if (sub.empty())
        return std::string(text);
    // Folding keeps every character's length, so positions found in the folded copies hold in the text.
    const std::string folded = cp936::toUpperAscii(text);
    const std::string foldedSub = cp936::toUpperAscii(sub);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at; (at = FindSubText(folded, foldedSub, pos)) != std::string::npos; pos = at + sub.size())
        out.append(text.substr(pos, at - pos)).append(with);
    out.append(text.substr(pos));
    return out;
}

void GGCmdAdd(TGGOb& item, TGGCMD& cmd, const AskItem& ask)
{
    if (cmd.Text.empty() || !FieldInRange(cmd.FieldIndex))
        return;
    // Appends the text at the end of the field: a part "A" with Text "-1" becomes "A-1".
    ChangeItem(item, cmd, ask, "中进行添加操作吗？", [&](const std::string& old) { return old + cmd.Text; });
}

void GGCmdDelete(TGGOb& item, TGGCMD& cmd, const AskItem& ask)
{
    // The gate needs Text exactly as typed. Once it is passed, ReplaceTextNoCase also removes
    // occurrences that differ only in ASCII case.
    if (cmd.Text.empty() || !FieldInRange(cmd.FieldIndex) || !ContainsText(FieldValue(item, cmd.FieldIndex), cmd.Text))
        return;
    ChangeItem(item, cmd, ask, "中进行删除操作吗？",
               [&](const std::string& old) { return ReplaceTextNoCase(old, cmd.Text, {}); });
}

void GGCmdReplace(TGGOb& item, TGGCMD& cmd, const AskItem& ask)
{
    // There is no separate empty check: ContainsText never holds an empty sub, so an empty Text
    // leaves the item alone.
    if (!FieldInRange(cmd.FieldIndex) || !ContainsText(FieldValue(item, cmd.FieldIndex), cmd.Text))
        return;
    ChangeItem(item, cmd, ask, "中进行替换操作吗？",
               [&](const std::string& old) { return ReplaceTextNoCase(old, cmd.Text, cmd.NewText); });
}

// Null entries are skipped. Stop is checked after each operation, so items before a cancelled one
// keep their changes.
void RunGGCmd(const std::vector<TGGOb*>& items, const TGGOprProc& operation, TGGCMD& cmd)
{
    for (TGGOb* item : items) {
        if (!item)
            continue;
        operation(*item, cmd);
        if (cmd.Stop)
            break;
    }
}

void FillGcTree(TMyCustomTreeView& tree, const TAppList& project)
{
    tree.Clear();
    if (project.Count() == 0)
        return;
    tree.BeginUpdate();
    TMyTreeNode* root = tree.AddChildObject(nullptr, gbk("当前工程"), nullptr);
    for (int p = 0; p < project.Count(); ++p) {
        TPartOb* part = project.GetObject(p);
        if (!part)
            continue;
        TMyTreeNode* partNode = tree.AddChildObject(root, part->Mc, part);
        if (const TGGList* items = part->GetGgList())
            for (int i = 0; i < items->Count(); ++i)
                if (TGGOb* item = items->GetObject(i))
                    tree.AddChildObject(partNode, item->Mc, item);
    }
    tree.EndUpdate();
    root->Expand(false);
}

// Walks every node from the root in tree order and keeps the fully checked level-2 nodes whose
// data is an item. The root and part nodes never pass the level test.
std::vector<TGGOb*> CollectCheckedGG(TMyCustomTreeView& tree)
{
    std::vector<TGGOb*> items;
    if (tree.GetCount() == 0)
        return items;
    const TMyTreeNode* root = tree.GetNodeFromIndex(0);
    for (const TMyTreeNode* node = root; node; node = node->GetNext())
        if (node->GetLevel() == kItemLevel && TCheckTree::StateOfIndex(node->StateIndex()) == csChecked)
            if (auto* item = dynamic_cast<TGGOb*>(node->Data))
                items.push_back(item);
    return items;
}

std::vector<TGGOb*> ItemsOfScope(Scope where, const TAppList& project, const TPartOb* part, TGGOb* item,
                                 const std::vector<TGGOb*>& selected)
{
    std::vector<TGGOb*> items;
    switch (where) {
    case ScopeProject: project.PutToList(items); break;
    case ScopePart:
        if (part)
            part->PutToList(items);
        break;
    case ScopeItem:
        if (item)
            items.push_back(item);
        break;
    case ScopeSelected: items = selected; break;
    }
    return items;
}

int Execute(const WizardChoice& choice, const std::vector<TGGOb*>& items, const AskItem& ask)
{
    if (!FieldInRange(choice.Field))
        return ResultNothing;
    TGGCMD cmd;
    cmd.CmdKind = choice.Command;
    cmd.FieldIndex = choice.Field;
    cmd.Text = choice.Text;
    if (choice.Command == CmdReplace)
        cmd.NewText = choice.NewText;
    cmd.Ask = choice.Ask;
    // The correction is the operator followed by the operand. For example "×" and "0.001" give
    // "×0.001", and ChangeItem turns an expression "2*3" into "(2*3)×0.001".
    if (choice.Correct)
        cmd.Correction = choice.Operator + choice.Operand;
    TGGOprProc operation;
    switch (choice.Command) {
    case CmdAdd: operation = [&ask](TGGOb& i, TGGCMD& c) { GGCmdAdd(i, c, ask); }; break;
    case CmdDelete: operation = [&ask](TGGOb& i, TGGCMD& c) { GGCmdDelete(i, c, ask); }; break;
    case CmdReplace: operation = [&ask](TGGOb& i, TGGCMD& c) { GGCmdReplace(i, c, ask); }; break;
    }
    RunGGCmd(items, operation, cmd);
    // The code reports which kind of data may have changed, not whether anything did. A correction
    // or an edit of the expression field touches expressions; any other field touches only text.
    if (choice.Correct || choice.Field == FieldJss)
        return ResultExpressions;
    return ResultTextField;
}

// The callback holds prompts by reference, so prompts must outlive every use of it.
AskItem AskThrough(ports::Prompts& prompts)
{
    return [&prompts](const std::string& question) { return prompts.question(question, gbk("禾岚提示"), true); };
}

} // namespace jssxd
