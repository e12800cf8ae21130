// What the keys of the expression and note editor leave behind, as one table: from an item's stored text and
// a click on one of its rows, a sequence of typed characters, editing and moving keys, pastes and input-method
// texts; then the item's expression, note and quantity, the editor's line, caret and row, and the item's rows
// as the sheet shows them.
//
// The session below is the only code that knows how keys reach the sheet: the key goes down to the sheet with the
// character it types; a key the sheet does not take, the edit control handles as a line edit does (moves the
// caret; pastes), and a change of its text that way runs the sheet's change handling.
#include "typing_support.h"

#include "workspace/sheet/line_text.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/grid.h"
#include "core/view/virtual_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using cp936::gbk;

namespace sheet_test::expression_keys {
namespace {

// Where a case starts: the first item of a part holds `jss` and `memo` (UTF-8, the note padded as stored), the
// item below it holds "4". Rows count from the first item's first expression row: 0 that row, -1 the note row
// above it, 2 its second expression line (or the next item's first line when it has one line).
struct Start {
    std::string jss = {};
    std::string memo = {};
    int row = 0;                // the row clicked in the expression column
    int at = 0;                 // the caret after the click, in bytes; -1 the end of the line
    bool memoOnly = false;      // "说明分行处理"
    bool dynamic = false;       // "动态更新"
    bool notesHidden = false;   // "显示说明行" unchecked
};

// What a case leaves. Texts are UTF-8, written short: a run of three or more blanks as ~N, a run of eight or more
// of another character c as c{N}, a text longer than 120 bytes as its first and last bytes around "…N…" (N its
// length in bytes).
struct Outcome {
    std::string jss;  // the first item's expression
    std::string memo; // its note
    double jg = 0;    // its quantity
    std::string line; // the editor's text with "|" at the caret; "(hidden)" when it is closed
    int row = 0;      // the editor's row, counted as in Start
    std::string rows; // the first item's rows in the expression column from its first note row, joined by " / "
    std::string qty;  // the quantity cell of the first item
    std::string said; // the messages shown, joined by " / "

    friend bool operator==(const Outcome& a, const Outcome& b)
    {
        return a.jss == b.jss && a.memo == b.memo && std::fabs(a.jg - b.jg) <= 1e-9 * std::max(1.0, std::fabs(b.jg)) &&
               a.line == b.line && a.row == b.row && a.rows == b.rows && a.qty == b.qty && a.said == b.said;
    }
};

std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

// Printed as a table row, so that a changed outcome reads as the row it should be.
void PrintTo(const Outcome& o, std::ostream* os)
{
    char jg[32];
    std::snprintf(jg, sizeof jg, "%.10g", o.jg);
    *os << "{" << Quoted(o.jss) << ", " << Quoted(o.memo) << ", " << jg << ", " << Quoted(o.line) << ", " << o.row
        << ", " << Quoted(o.rows) << ", " << Quoted(o.qty) << ", " << Quoted(o.said) << "}";
}

struct Case {
    const char* name;
    Start start;
    // Typed characters; between « and » a step: Home End Left Right Up Down Back Del Enter, "Paste:text" (Ctrl+V
    // with that text on the clipboard), "Ime:text" (an input method commits the text). A typed character that is
    // not ASCII comes from the input method.
    std::string keys;
    Outcome expect;
};

std::string Squeezed(const std::string& utf8)
{
    constexpr std::size_t kBlankRun = 3;
    constexpr std::size_t kCharRun = 8;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = cp936::utf8LengthAt(utf8, i);
        const std::string ch = utf8.substr(i, len);
        std::size_t n = 1;
        while (utf8.compare(i + n * len, len, ch) == 0)
            ++n;
        if (ch == " " && n >= kBlankRun) {
            out += '~';
            out += std::to_string(n);
        } else if (n >= kCharRun) {
            out += ch;
            out += '{';
            out += std::to_string(n);
            out += '}';
        } else {
            for (std::size_t k = 0; k < n; ++k)
                out += ch;
        }
        i += n * len;
    }
    return out;
}

// A code page 936 text as the table writes it.
std::string Shown(const std::string& text)
{
    constexpr std::size_t kLong = 120;
    constexpr std::size_t kEnds = 12;
    if (text.size() <= kLong)
        return Squeezed(cp936::toUtf8Lossy(text));
    const std::size_t head = sheet::BoundaryAtOrBefore(text, kEnds);
    const std::size_t tail = sheet::BoundaryAtOrBefore(text, text.size() - kEnds);
    return Squeezed(cp936::toUtf8Lossy(text.substr(0, head))) + "…" + std::to_string(text.size()) + "…" +
           Squeezed(cp936::toUtf8Lossy(text.substr(tail)));
}

// --- The session: today's sheet controller driven as the window drives it. --------------------------------------

class Session : public TypingFixture {
public:
    void TestBody() override {}
    void Open() { SetUp(); }
    void Close() { TearDown(); }

    void Begin(const Start& s)
    {
        TPartOb* part = AddPart("土方");
        TGGOb* item = AddItem(part, "甲", gbk(s.jss));
        item->Memo = sheet::PaddedMemo(gbk(s.memo), item->Jss, CharsPerLine);
        TGGOb* next = AddItem(part, "乙", "4", 4);
        next->Memo = sheet::PaddedMemo("", next->Jss, CharsPerLine);
        TPartOb* refs = AddPart("引用");
        refs->IsRefer = true;
        AddItem(refs, "墙体", "5", 5);
        c->Items().EvaluateAllItems();
        ShowPart(1);
        if (s.notesHidden)
            c->Layout().DisMemcbClick(false);
        c->Expression().memoOnlycbClick(s.memoOnly);
        if (s.dynamic)
            c->Expression().DynaColcbClick(true);
        ClickExpression(Item()->BeRow + s.row);
        const sheet::CellEditor& e = Editor();
        c->Cells().MoveCaret(sheet::EditorId::Jss, s.at < 0 ? static_cast<int>(e.text().size()) : s.at);
        prompts.messages.clear();
    }

    void Run(const std::string& keys)
    {
        const std::string open = "«";
        const std::string close = "»";
        for (std::size_t pos = 0; pos < keys.size();) {
            if (keys.compare(pos, open.size(), open) == 0) {
                const std::size_t end = keys.find(close, pos);
                ASSERT_NE(end, std::string::npos) << keys;
                Step(keys.substr(pos + open.size(), end - pos - open.size()));
                pos = end + close.size();
            } else {
                const std::size_t len = cp936::utf8LengthAt(keys, pos);
                Type(keys.substr(pos, len));
                pos += len;
            }
        }
    }

    Outcome Seen()
    {
        const TGGOb* item = Item();
        Outcome o;
        o.jss = Shown(item->Jss);
        o.memo = Shown(item->Memo);
        o.jg = item->JG;
        const sheet::CellEditor& e = Editor();
        const std::string text = e.text();
        const std::size_t caret = static_cast<std::size_t>(std::clamp(e.caret(), 0, static_cast<int>(text.size())));
        o.line = e.visible ? Shown(text.substr(0, caret)) + "|" + Shown(text.substr(caret)) : "(hidden)";
        o.row = e.tag - item->BeRow;
        std::vector<std::string> rows;
        for (int r = item->BeRow - 1; r < item->BeRow + 2 * item->RowCout - 1 && r < grid.rowCount(); ++r)
            rows.push_back(Shown(grid.cell(calccol::Expression, r)));
        constexpr std::size_t kRowsShown = 8;
        constexpr std::ptrdiff_t kLastRowsKept = 4;
        if (rows.size() > kRowsShown) {
            const std::size_t n = rows.size();
            rows.erase(rows.begin(), rows.end() - kLastRowsKept);
            rows.insert(rows.begin(), "…" + std::to_string(n) + " rows…");
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            o.rows += (i ? " / " : "") + rows[i];
        o.qty = grid.cell(calccol::Quantity, item->BeRow);
        for (std::size_t i = 0; i < prompts.messages.size(); ++i)
            o.said += (i ? " / " : "") + cp936::toUtf8Lossy(prompts.messages[i].text);
        return o;
    }

private:
    TGGOb* Item() { return Items()->GetObject(0); }
    const sheet::CellEditor& Editor() { return c->Cells().Editors().JssEdt; }
    // The expression editor's edit control, which the user types into.
    sheet::EditorPort& Edit() { return Control(sheet::EditorId::Jss); }

    void Step(const std::string& step)
    {
        const std::size_t colon = step.find(':');
        const std::string word = step.substr(0, colon);
        const std::string arg = colon == std::string::npos ? std::string() : step.substr(colon + 1);
        if (word == "Paste") {
            if (KeyDown('V', view::ssCtrl))
                Insert(gbk(arg));
        } else if (word == "Ime") {
            Insert(gbk(arg));
        } else if (word == "Back" || word == "Del") {
            if (KeyDown(word == "Back" ? vk::Back : vk::Delete, 0))
                Erase(word == "Del");
        } else if (word == "Enter") {
            KeyDown(vk::Return, 0);
        } else {
            Move(word);
        }
    }

    // The key goes to the sheet; true when the edit is to handle it (the sheet did not take it).
    bool KeyDown(int key, unsigned shift)
    {
        c->Cells().Activate(sheet::EditorId::Jss);
        return !c->Expression().JssKey(key, shift, "") && Editor().visible;
    }

    // The edit control's change by the user: its text changed, the sheet's change handling follows.
    void Changed()
    {
        c->Cells().MarkModified(sheet::EditorId::Jss);
        c->Expression().JssEdtChange();
    }

    void Insert(const std::string& text)
    {
        Edit().replaceSelection(text);
        Changed();
    }

    void Erase(bool forward)
    {
        const sheet::CellEditor& e = Editor();
        std::string text = e.text();
        int from = e.caret();
        int to = from + e.selLength();
        if (to == from) {
            if (forward && to < static_cast<int>(text.size()))
                to += static_cast<int>(cp936::charLengthAt(text, static_cast<std::size_t>(to)));
            else if (!forward && from > 0)
                from = static_cast<int>(cp936::charStartOf(text, static_cast<std::size_t>(from - 1)));
        }
        if (to == from)
            return; // nothing to delete: the text is unchanged and no change follows
        text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        Edit().setText(text, from);
        Changed();
    }

    // A caret key: the sheet first, then the edit control's own move on the line the editor holds then.
    void Move(const std::string& word)
    {
        static const std::vector<std::pair<std::string, int>> keys = {{"Home", vk::Home}, {"End", vk::End},
                {"Left", vk::Left}, {"Right", vk::Right}, {"Up", vk::Up}, {"Down", vk::Down}};
        int key = 0;
        for (const auto& [name, k] : keys)
            if (name == word)
                key = k;
        ASSERT_NE(key, 0) << "no step " << word;
        if (!KeyDown(key, 0))
            return;
        const sheet::CellEditor& e = Editor();
        const std::string text = e.text();
        const std::size_t at = static_cast<std::size_t>(e.caret());
        switch (key) {
        case vk::Home: Edit().select(0, 0); break;
        case vk::End: Edit().select(static_cast<int>(text.size()), 0); break;
        case vk::Left:
            if (at > 0)
                Edit().select(static_cast<int>(cp936::charStartOf(text, at - 1)), 0);
            break;
        case vk::Right:
            if (at < text.size())
                Edit().select(static_cast<int>(at + cp936::charLengthAt(text, at)), 0);
            break;
        default: break; // a one-line edit leaves Up and Down alone
        }
    }
};

std::string Times(int n, const std::string& s)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::vector<Case> Cases()
{
    const std::string d47(47, '1');
    const std::string d48(48, '1');
    return {
        // Typing.
        {"operators fold to full width and = goes", {}, "3+4=",
         {"3＋4", "~46", 7, "3＋4|", 0, "~46 / 3＋4", "7.00", ""}},
        {"a point gets a 0 at the start and after an operator", {}, ".5*.5",
         {"0.5×0.5", "~46", 0.25, "0.5×0.5|", 0, "~46 / 0.5×0.5", "0.25", ""}},
        {"an operator after a point gets a 0", {}, "3.+1",
         {"3.0＋1", "~46", 4, "3.0＋1|", 0, "~46 / 3.0＋1", "4.00", ""}},
        {"typing in the middle of a line", {.jss = "12＋34", .at = 2}, "5",
         {"125＋34", "~46", 159, "125|＋34", 0, "~46 / 125＋34", "159.00", ""}},
        {"a variable typed between angle brackets", {}, "2*<墙体",
         {"2×<墙体>", "~46", 10, "2×<墙体|>", 0, "~46 / 2×<墙体>", "10.00", ""}},
        // Pairs.
        {"( closes itself with the caret inside", {}, "(2+3",
         {"(2＋3)", "~46", 5, "(2＋3|)", 0, "~46 / (2＋3)", "5.00", ""}},
        {"[ gives a full-width pair on an expression line", {}, "[",
         {"［］", "~46", 0, "［|］", 0, "~46 / ［］", "0.00", ""}},
        {"{ < and a quote pair up inside one another", {}, "{<\"",
         {"{<\"\">}", "~46", 0, "{<\"|\">}", 0, "~46 / {<\"\">}", "0.00", ""}},
        // As the pair rules have it: no key steps over a closing character.
        {"a typed closing bracket is added, not stepped over", {}, "(2)",
         {"(2))", "~46", 0, "(2)|)", 0, "~46 / (2))", "0.00", ""}},
        {"[ gives an ASCII pair on a note line", {.row = -1}, "[a",
         {"", "[a]~43", 0, "[a|]~45", -1, "[a]~45 / ", "0.00", ""}},
        // Backspace and Delete.
        {"Backspace deletes the characters before the caret", {.jss = "12＋3", .at = -1}, "«Back»«Back»",
         {"12", "~46", 12, "12|", 0, "~46 / 12", "12.00", ""}},
        // The lines are one text: the last character of the line above goes, and the rest wraps up to it.
        {"Backspace at the start of a wrapped line", {.jss = d48 + "23", .row = 2, .at = 0}, "«Back»",
         {"1{47}23", "~94", 1.111111111e+48, "1{47}|2", 0, "~48 / 1{47}2 / ~46 / 3", "1.11111111111111E48", ""}},
        {"Backspace emptying the last line removes its rows", {.jss = d48 + "2", .row = 2, .at = -1}, "«Back»",
         {"1{48}", "~46", 1.111111111e+47, "1{48}|", 0, "~48 / 1{48}", "1.11111111111111E47", ""}},
        {"Delete at the end of a full line takes the first character of the line below", {.jss = d48 + "23", .at = -1},
         "«Del»", {"1{48}3", "~94", 1.111111111e+48, "1{48}|", 0, "~48 / 1{48} / ~46 / 3", "1.11111111111111E48", ""}},
        {"Delete removes a double-byte character whole", {.jss = "1＋2", .at = 1}, "«Del»",
         {"12", "~46", 12, "1|2", 0, "~46 / 12", "12.00", ""}},
        {"Delete on the first line pulls the next line's start up", {.jss = d48 + "23", .at = 0}, "«Del»",
         {"1{47}23", "~94", 1.111111111e+48, "|1{47}2", 0, "~48 / 1{47}2 / ~46 / 3", "1.11111111111111E48", ""}},
        // The 48-byte line.
        {"a 48th byte fills the line", {.jss = d47, .at = -1}, "1",
         {"1{48}", "~46", 1.111111111e+47, "1{48}|", 0, "~46 / 1{48}", "1.11111111111111E47", ""}},
        {"a double-byte operator across the 48th byte wraps whole", {.jss = d47, .at = -1}, "+2",
         {"1{47}＋2", "~94", 1.111111111e+46, "＋2|", 2, "~48 / 1{47} / ~46 / ＋2", "1.11111111111111E46", ""}},
        {"a variable across the end of a line", {.jss = std::string(44, '1') + "＋", .at = -1}, "<墙体",
         {"1{44}＋<墙体>", "~94", 1.111111111e+43, "墙体|>", 2, "~48 / 1{44}＋< / ~46 / 墙体>", "1.11111111111111E43", ""}},
        {"typing at the start of a full line pushes its last byte down", {.jss = d48, .at = 0}, "2",
         {"21{48}", "~94", 2.111111111e+48, "2|1{47}", 0, "~48 / 21{47} / ~46 / 1", "2.11111111111111E48", ""}},
        {"a byte typed into a line of double-byte characters", {.jss = Times(24, "墙"), .at = 2}, "1",
         {"墙1墙{23}", "~94", 0, "墙1|墙{22}", 0, "~48 / 墙1墙{22} / ~46 / 墙", "0.00", ""}},
        {"End on a full line and typing go on to the next line", {.jss = d48 + "2"}, "«End»x",
         {"1{48}x2", "~94", 0, "x|2", 2, "~48 / 1{48} / ~46 / x2", "0.00", ""}},
        // Notes.
        {"a note line takes what is typed and keeps its pad", {.jss = "1＋2", .row = -1}, "注a",
         {"1＋2", "注a~43", 3, "注a|~45", -1, "注a~45 / 1＋2", "3.00", ""}},
        // The item holds what the row shows.
        {"a note typed past its line is cut where the expression's lines end",
         {.jss = "1＋2", .memo = std::string(46, 'n'), .row = -1, .at = -1}, "abc",
         {"1＋2", "n{46}ab", 3, "n{46}ab|", -1, "n{46}ab / 1＋2", "3.00", ""}},
        {"the note line of an expression's second line", {.jss = d48 + "2", .row = 1}, "注",
         {"1{48}2", "~48注~44", 1.111111111e+48, "注|~46", 1, "~48 / 1{48} / 注~46 / 2", "1.11111111111111E48", ""}},
        {"memo only: typing keeps the line's length", {.jss = "1＋2", .row = -1, .memoOnly = true}, "ab",
         {"1＋2", "ab~44", 3, "ab|~44", -1, "ab~44 / 1＋2", "3.00", ""}},
        {"memo only: a double-byte character pushed off the end becomes a blank",
         {.jss = "1＋2", .memo = Times(23, "汉"), .row = -1, .memoOnly = true}, "a",
         {"1＋2", "a汉{22} ", 3, "a|汉{22} ", -1, "a汉{22}  / 1＋2", "3.00", ""}},
        {"memo only: Backspace keeps the line's length",
         {.jss = "1＋2", .memo = "注释", .row = -1, .at = 4, .memoOnly = true}, "«Back»",
         {"1＋2", "注~44", 3, "注|~44", -1, "注~44 / 1＋2", "3.00", ""}},
        // An input method's text comes without a key of its own: the line keeps the length it had before it.
        {"memo only: input-method text with no key of its own",
         {.jss = "1＋2", .memo = "注释", .row = -1, .at = 4, .memoOnly = true}, "«Ime:说明»",
         {"1＋2", "注释说明~38", 3, "注释说明|~38", -1, "注释说明~38 / 1＋2", "3.00", ""}},
        {"memo only leaves expression lines alone", {.jss = "1＋2", .at = -1, .memoOnly = true}, "+3",
         {"1＋2＋3", "~46", 6, "1＋2＋3|", 0, "~46 / 1＋2＋3", "6.00", ""}},
        // The length limit: a key that would take the caret past the 501st line is refused with the message, each
        // time; the editor stays on its line and the item as it was.
        {"keys past the 501st line are refused", {.jss = Times(8016, "1＋"), .row = 1000, .at = -1}, "12",
         {"1＋1＋1＋1＋…24048…1＋1＋1＋1＋", "~12…24046…~12", 8016, "1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋|", 1000,
          "…1002 rows… / ~48 / 1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋ / ~46 / 1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋1＋",
          "8016.00", "计算式太长或数值太大！2 / 计算式太长或数值太大！2"}},
        // Moving across lines.
        {"Down goes to the note row below and stores the item", {}, "12«Down»",
         {"12", "~46", 12, "  |~44", 1, "~46 / 12", "12.00", ""}},
        {"Up and Down walk every row, the caret keeping its place", {.jss = d48 + "2345", .at = 3},
         "«Down»«Down»x", {"1{48}234x5", "~94", 0, "234x|5", 2, "~48 / 1{48} / ~46 / 234x5", "0.00", ""}},
        {"Up walks back through the note row, the caret keeping its place",
         {.jss = d48 + "2345", .row = 2, .at = 3}, "«Up»«Up»x",
         {"111x1{45}2345", "~94", 0, "111x|1{44}", 0, "~48 / 111x1{44} / ~46 / 12345", "0.00", ""}},
        // The line move stops at the first expression row: the first note row is reached by a click only.
        {"Up on the first expression line stays there", {.jss = "12", .at = 1}, "«Up»3",
         {"132", "~46", 132, "13|2", 0, "~46 / 132", "132.00", ""}},
        {"with the notes hidden Down skips the note rows", {.jss = d48 + "2", .notesHidden = true}, "«Down»x",
         {"1{48}x2", "~94", 0, "x|2", 2, "~48 / 1{48} / ~46 / x2", "0.00", ""}},
        // The first press only marks the line start; the second moves up with the caret at the end of the row
        // above, where the edit's own Left does not take it one further.
        {"Left at the start of a line moves up on its second press", {.jss = d48 + "2", .row = 2, .at = 0},
         "«Left»«Left»x",
         {"1{48}2", "~94x", 1.111111111e+48, "~46x|", 1, "~48 / 1{48} / ~46x / 2", "1.11111111111111E48", ""}},
        // The caret stays at the end where the line move puts it, here the same line as no row above is reached.
        {"Home then Left on the first line", {.jss = "12", .at = -1}, "«Home»«Left»+3",
         {"12＋3", "~46", 15, "12＋3|", 0, "~46 / 12＋3", "15.00", ""}},
        // To the start of the row below (the next item's note row), as Left from a start goes to an end above.
        {"Right at the end of a line goes to the start of the row below", {.jss = "12", .at = -1}, "«Right»x",
         {"12", "~46", 12, "x|~46", 1, "~46 / 12", "12.00", ""}},
        {"Left and Right within a line step over double-byte characters", {.jss = "1＋2", .at = -1},
         "«Left»«Left»«Right»x", {"1＋x2", "~46", 0, "1＋x|2", 0, "~46 / 1＋x2", "0.00", ""}},
        // Home and End.
        {"Home and End within a line", {.jss = "12", .at = 1}, "«Home»3«End»4",
         {"3124", "~46", 3124, "3124|", 0, "~46 / 3124", "3124.00", ""}},
        // Paste.
        {"a paste is folded like typing but adds no pair", {}, "«Paste:2*(3+4)=»",
         {"2×(3＋4)", "~46", 14, "2×(3＋4)|", 0, "~46 / 2×(3＋4)", "14.00", ""}},
        {"a long paste wraps and the editor follows its end", {}, "«Paste:" + std::string(60, '2') + "»",
         {"2{60}", "~94", 2.222222222e+59, "2{12}|", 2, "~48 / 2{48} / ~46 / 2{12}", "2.22222222222222E59", ""}},
        {"memo only: a paste keeps the note line's length", {.jss = "1＋2", .row = -1, .memoOnly = true},
         "«Paste:说明»", {"1＋2", "说明~42", 3, "说明|~42", -1, "说明~42 / 1＋2", "3.00", ""}},
        // Input-method text.
        {"input-method text goes in as committed", {}, "2«Ime:×（３）»",
         {"2×（３）", "~46", 6, "2×（３）|", 0, "~46 / 2×（３）", "6.00", ""}},
        // Pairs and the leading 0 come with keys: an input method's text only folds.
        {"ASCII from an input method is folded, with no pair and no 0", {}, "«Ime:(.5+1»",
         {"(.5＋1", "~46", 0, "(.5＋1|", 0, "~46 / (.5＋1", "0.00", ""}},
        // "动态更新": on and off alike, as every key stores and evaluates the item anyway.
        {"dynamic update on: a trailing operator", {.dynamic = true}, "3+",
         {"3＋", "~46", 3, "3＋|", 0, "~46 / 3＋", "3.00", ""}},
        {"dynamic update off: a trailing operator", {}, "3+", {"3＋", "~46", 3, "3＋|", 0, "~46 / 3＋", "3.00", ""}},
        // Leaving.
        {"Enter stores the item and opens the next item's expression", {}, "12«Enter»",
         {"12", "~46", 12, "|4", 2, "~46 / 12", "12.00", ""}},
    };
}

TEST(ExpressionKeys, EachSequenceLeavesTheItemTheEditorAndTheRowsAsRecorded)
{
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.name);
        Session s;
        s.Open();
        s.Begin(k.start);
        s.Run(k.keys);
        EXPECT_EQ(s.Seen(), k.expect);
        s.Close();
    }
}

} // namespace
} // namespace sheet_test::expression_keys
