// The commands written back as the code that makes them, for the kept cases.
#include "recalculation_model_support.h"

namespace sheet_test::recalc {

namespace {

// Escapes only '"' and '\' with a backslash, as in a C++ string literal. For example, a"b becomes
// "a\"b". Every other byte, including GBK, passes through unchanged.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

// Gives each Op its enumerator's name. A value outside the listed cases falls through to "?".
const char* NameOf(Op op)
{
    switch (op) {
    case Op::Show: return "Show";
    case Op::ItemsPage: return "ItemsPage";
    case Op::TotalsPage: return "TotalsPage";
    case Op::Click: return "Click";
    case Op::End: return "End";
    case Op::Type: return "Type";
    case Op::Back: return "Back";
    case Op::Rename: return "Rename";
    case Op::Locate: return "Locate";
    case Op::Unit: return "Unit";
    case Op::Insert: return "Insert";
    case Op::Append: return "Append";
    case Op::Delete: return "Delete";
    case Op::Cut: return "Cut";
    case Op::Copy: return "Copy";
    case Op::Paste: return "Paste";
    case Op::BlockPaste: return "BlockPaste";
    case Op::ReplaceJss: return "ReplaceJss";
    case Op::AppendJss: return "AppendJss";
    case Op::Split: return "Split";
    case Op::CopyPart: return "CopyPart";
    case Op::DeletePart: return "DeletePart";
    case Op::PastePart: return "PastePart";
    case Op::AddPart: return "AddPart";
    case Op::MoveUp: return "MoveUp";
    case Op::MoveDown: return "MoveDown";
    case Op::SetReference: return "SetReference";
    case Op::Merge: return "Merge";
    case Op::Wizard: return "Wizard";
    case Op::TotalsPart: return "TotalsPart";
    case Op::Import: return "Import";
    case Op::CopyImport: return "CopyImport";
    case Op::Recalculate: return "Recalculate";
    case Op::Save: return "Save";
    case Op::Reopen: return "Reopen";
    case Op::Export: return "Export";
    case Op::Dynamic: return "Dynamic";
    case Op::Undo: return "Undo";
    case Op::Leave: return "Leave";
    case Op::Sort: return "Sort";
    case Op::MainSave: return "MainSave";
    case Op::MainClose: return "MainClose";
    case Op::CalcMethod: return "CalcMethod";
    case Op::PageSet: return "PageSet";
    case Op::Print: return "Print";
    }
    return "?";
}

} // namespace

// Writes a command as the call that makes it, printing only the fields its op uses. That is a
// alone, text alone, a and text, or a and n. For example, Copy with a = 2 and n = 3 gives "Copy(2,
// 3)", and ops not listed give "Name()".
std::string Describe(const Command& c)
{
    const std::string name = NameOf(c.op);
    switch (c.op) {
    case Op::Show:
    case Op::Click:
    case Op::Back:
    case Op::Delete:
    case Op::Cut:
    case Op::TotalsPart:
    case Op::Import:
    case Op::CopyImport:
    case Op::Dynamic:
    case Op::Sort:
    case Op::CalcMethod:
    case Op::PageSet: return name + "(" + std::to_string(c.a) + ")";
    case Op::Type:
    case Op::Insert:
    case Op::Append:
    case Op::PastePart:
    case Op::AddPart: return name + "(" + Quoted(c.text) + ")";
    case Op::Rename:
    case Op::Locate:
    case Op::Unit:
    case Op::Split:
    case Op::Wizard: return name + "(" + std::to_string(c.a) + ", " + Quoted(c.text) + ")";
    case Op::Copy: return name + "(" + std::to_string(c.a) + ", " + std::to_string(c.n) + ")";
    default: return name + "()";
    }
}

// Writes a start as a nested brace initializer. An item's location is written whenever it or the
// unit is non-empty, so the unit keeps its fourth position. For example, an item v = 7 with unit m
// and no location gives {"v", "7", "", "m"}.
std::string Describe(const Start& start)
{
    std::string out = "{";
    for (std::size_t p = 0; p < start.size(); ++p) {
        const StartPart& part = start[p];
        out += (p ? ", " : "") + std::string("{") + Quoted(part.name) + ", " + (part.reference ? "true" : "false") + ", {";
        for (std::size_t i = 0; i < part.items.size(); ++i) {
            const StartItem& item = part.items[i];
            out += (i ? ", {" : "{") + Quoted(item.name) + ", " + Quoted(item.jss);
            if (!item.location.empty() || !item.unit.empty())
                out += ", " + Quoted(item.location);
            if (!item.unit.empty())
                out += ", " + Quoted(item.unit);
            out += "}";
        }
        out += "}}";
    }
    return out + "}";
}

// Joins the commands' descriptions with ", " inside braces. An empty list gives "{}".
std::string Describe(const Commands& commands)
{
    std::string out = "{";
    for (std::size_t i = 0; i < commands.size(); ++i)
        out += (i ? ", " : "") + Describe(commands[i]);
    return out + "}";
}

} // namespace sheet_test::recalc
