#pragma once
// The expression wizard without its window: one text operation (add, delete, replace) on one field of
// every item in a scope, each item perhaps asked about first, and a changed item's expression perhaps
// wrapped for a unit conversion. Texts are code page 936 and are walked by character: a search matches only
// at character starts and ASCII letters fold their case, never a byte of a double-byte character.

#include "core/model/gg_cmd.h"
#include "core/ports/prompts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TAppList;
class TGGOb;
class TMyCustomTreeView;
class TPartOb;

namespace jssxd {

// The fields an operation works on (TGGCMD::FieldIndex), in the order of the wizard's list.
enum GGField : int { FieldPart = 0, FieldName = 1, FieldJss = 2, FieldUnit = 3 };
enum CmdKind : int { CmdAdd = 0, CmdDelete = 1, CmdReplace = 2 };
enum Scope : int { ScopeProject = 0, ScopePart = 1, ScopeItem = 2, ScopeSelected = 3 };

// What the wizard's caller does afterwards.
enum Result : int { ResultNothing = 0, ResultTextField = 1, ResultExpressions = 2 };

// Reads the field into text, or with write stores text into it; false for a field outside 0 to 3.
bool GGFieldAccess(TGGOb& item, std::string& text, int field, bool write);

// text holds sub exactly, starting at a character start of text; an empty sub is never held.
bool ContainsText(std::string_view text, std::string_view sub);
// Every occurrence of sub (ASCII letters without case, at character starts, left to right without
// overlap) replaced by with.
std::string ReplaceTextNoCase(std::string_view text, std::string_view sub, std::string_view with);

// The Yes/No/Cancel question about an item (code page 936 text); the wizard asks the user.
using AskItem = std::function<ports::MsgResult(const std::string& question)>;

void GGCmdAdd(TGGOb& item, TGGCMD& cmd, const AskItem& ask);
void GGCmdDelete(TGGOb& item, TGGCMD& cmd, const AskItem& ask);
void GGCmdReplace(TGGOb& item, TGGCMD& cmd, const AskItem& ask);

// Runs the operation over the items in order until one sets Stop.
void RunGGCmd(const std::vector<TGGOb*>& items, const TGGOprProc& operation, TGGCMD& cmd);

// The selection tree: root "当前工程", a node per part, under it a node per item (data: the item), none
// ticked; empty for a project without parts.
void FillGcTree(TMyCustomTreeView& tree, const TAppList& project);
// The items of the ticked level-2 nodes, in tree order (a grayed node is not ticked).
std::vector<TGGOb*> CollectCheckedGG(TMyCustomTreeView& tree);

// What the wizard's controls say when "完成" is pressed.
struct WizardChoice {
    int Field = -1; // -1: no field chosen
    CmdKind Command = CmdAdd;
    std::string Text;     // "+/-：", or for a replace the text looked for
    std::string NewText;  // the replacement
    Scope Where = ScopeProject;
    bool Ask = false;
    bool Correct = false;   // "单位换算时修正计算式"
    std::string Operator;   // one of "＋", "－", "×", "÷"
    std::string Operand;    // the number after it
};

// The items of the scope in order; a missing part or item gives none.
std::vector<TGGOb*> ItemsOfScope(Scope where, const TAppList& project, const TPartOb* part, TGGOb* item,
                                 const std::vector<TGGOb*>& selected);

// Runs the choice over the items; the wizard's result code (ResultNothing without a field).
int Execute(const WizardChoice& choice, const std::vector<TGGOb*>& items, const AskItem& ask);

// The question through the prompts: caption "禾岚提示", question icon, Yes/No/Cancel.
AskItem AskThrough(ports::Prompts& prompts);

} // namespace jssxd
