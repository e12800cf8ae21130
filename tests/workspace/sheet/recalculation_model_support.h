#pragma once
// The sheet driven by user-level commands over a small project, and after each command the numbers it claims
// current held against the same project recalculated from nothing. The commands form a small vocabulary
// (Op, each with a maker below) that prints back as the code that makes it, so a failing sequence can be
// pasted into a table of kept cases. Texts in starts and commands are UTF-8; operators typed as ASCII.

#include "sheet_support.h"

#include "core/calc/zq_parser.h"
#include "core/model/model.h"
#include "printing/reports/print_row.h"
#include "printing/reports/report_fields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sheet_test::recalc {

// ---- the project a sequence starts from, as opened from a file whose numbers were all recalculated

struct StartItem {
    std::string name;
    std::string jss;            // as typed: "+" "*" "-" stored as the sheet folds them
    std::string location = {};  // a location over a blank expression makes a summary head
    std::string unit = {};
};

struct StartPart {
    std::string name;
    bool reference = false;
    std::vector<StartItem> items;
};

using Start = std::vector<StartPart>;

// ---- the commands

enum class Op {
    Show,          // a: the tree node selected (0 the project, 1.. the parts)
    ItemsPage,     // the page of the items
    TotalsPage,    // the totals page of the node selected
    Click,         // a: the item whose first expression row is clicked
    End,           // End in the expression editor
    Type,          // text: typed into the expression editor, key by key
    Back,          // a: Backspace pressed that often in the expression editor
    Rename,        // a: the item, text: the name typed into its name cell, then Enter
    Locate,        // a: the item, text: its location typed into the location cell, then Enter
    Unit,          // a: the item, text: the unit chosen in its unit cell
    Insert,        // text: "插入子目" next to the current item, with that name
    Append,        // text: "追加子目" at the end, with that name
    Delete,        // a: the item whose number cell is clicked, then "删除子目" answered OK
    Cut,           // a: as Delete, "剪切子目"
    Copy,          // a: the first item, n: how many items selected from it, then "复制子目"
    Paste,         // "粘贴定额及计算式": one copied item
    BlockPaste,    // "块粘贴"
    ReplaceJss,    // "替换计算式" answered OK
    AppendJss,     // "追加计算式" answered OK
    Split,         // a: the item whose second line's name cell is clicked, then "拆分子目" with text as the name
    CopyPart,      // "复制分部" on the node selected
    DeletePart,    // "删除分部" on the node selected, answered OK
    PastePart,     // text: "粘贴分部" with that name
    AddPart,       // text: "增加分部" with that name
    MoveUp,        // "上移"
    MoveDown,      // "下移"
    SetReference,  // "设为引用分部" on the node selected
    Merge,         // "合并相同项" on the totals page of a part
    Wizard,        // a: which change (WizardKind), text: its text; the expression wizard over the project
    TotalsPart,    // "生成汇总分部"; a: 1 merges rows of the same name
    Import,        // a: what is ticked; "导入" of parts of another project
    CopyImport,    // a: the part ticked; "复制(导入)" of items of the project's own file
    Recalculate,   // "所有计算项目重新计算"
    Save,          // the project saved with a backup
    Reopen,        // saved, closed and opened again
    Export,        // the totals page exported as a workbook
    Dynamic,       // a: "动态更新" ticked (1) or not (0); the window opens with it ticked
    Undo,          // the edit control's undo: the line goes back to its text before the last run of typing
    Leave,         // the focus leaves the editor open by a click elsewhere
    Sort,          // a: which sort of the part shown (SortKind)
    MainSave,      // the main window's "保存工程" (the tool button and Ctrl+S)
    MainClose,     // the main window closed (the project saved), then the project opened again
    CalcMethod,    // a: the delimiters chosen (Delimiters) in the main window's calculation-method dialog
    PageSet,       // a: the decimals of the result format chosen in the main window's layout dialog
    Print,         // the main window's print of the calculation sheets and the totals of every part
};

// The sorts of the items of the part shown.
enum SortKind : int {
    SortAsked = 0,      // "排序", answered Yes
    SortAscending = 1,  // "升序排序"
    SortDescending = 2, // "降序排序"
};

// The calculation-method dialog's three lists, one choice each: the comment pair (a % 4 of "{}" "[]" "\"\"" "**"),
// the first extra bracket pair (a / 4 % 3 of "{}" "[]" "**") and the second (a / 12 % 3, the same); "**" is none.
// 0 + 1 * 4 + 2 * 12 would be comments in braces, brackets in square brackets and no second pair.
inline constexpr int kDelimiterChoices = 36;
inline constexpr int kDefaultDelimiters = 1 + 0 * 4 + 2 * 12; // "[]", "{}", none

// What the expression wizard changes over every item of the project.
enum WizardKind : int {
    AppendToNames = 0,        // text appended to every name
    AppendToExpressions = 1,  // text appended to every expression
    ReplaceInNames = 2,       // text "old/new": replaced in every name
    ReplaceInExpressions = 3, // text "old/new": replaced in every expression
};

struct Command {
    Op op;
    int a = 0;
    int n = 0;
    std::string text = {};
};

inline Command Show(int node) { return {Op::Show, node}; }
inline Command ItemsPage() { return {Op::ItemsPage}; }
inline Command TotalsPage() { return {Op::TotalsPage}; }
inline Command Click(int item) { return {Op::Click, item}; }
inline Command End() { return {Op::End}; }
inline Command Type(std::string text) { return {Op::Type, 0, 0, std::move(text)}; }
inline Command Back(int times = 1) { return {Op::Back, times}; }
inline Command Rename(int item, std::string name) { return {Op::Rename, item, 0, std::move(name)}; }
inline Command Locate(int item, std::string location) { return {Op::Locate, item, 0, std::move(location)}; }
inline Command Unit(int item, std::string unit) { return {Op::Unit, item, 0, std::move(unit)}; }
inline Command Insert(std::string name) { return {Op::Insert, 0, 0, std::move(name)}; }
inline Command Append(std::string name) { return {Op::Append, 0, 0, std::move(name)}; }
inline Command Delete(int item) { return {Op::Delete, item}; }
inline Command Cut(int item) { return {Op::Cut, item}; }
inline Command Copy(int item, int count = 1) { return {Op::Copy, item, count}; }
inline Command Paste() { return {Op::Paste}; }
inline Command BlockPaste() { return {Op::BlockPaste}; }
inline Command ReplaceJss() { return {Op::ReplaceJss}; }
inline Command AppendJss() { return {Op::AppendJss}; }
inline Command Split(int item, std::string name) { return {Op::Split, item, 0, std::move(name)}; }
inline Command CopyPart() { return {Op::CopyPart}; }
inline Command DeletePart() { return {Op::DeletePart}; }
inline Command PastePart(std::string name) { return {Op::PastePart, 0, 0, std::move(name)}; }
inline Command AddPart(std::string name) { return {Op::AddPart, 0, 0, std::move(name)}; }
inline Command MoveUp() { return {Op::MoveUp}; }
inline Command MoveDown() { return {Op::MoveDown}; }
inline Command SetReference() { return {Op::SetReference}; }
inline Command Merge() { return {Op::Merge}; }
inline Command Wizard(int kind, std::string text) { return {Op::Wizard, kind, 0, std::move(text)}; }
inline Command TotalsPart(int merge = 1) { return {Op::TotalsPart, merge}; }
inline Command Import(int what = 0) { return {Op::Import, what}; }
inline Command CopyImport(int part = 0) { return {Op::CopyImport, part}; }
inline Command Recalculate() { return {Op::Recalculate}; }
inline Command Save() { return {Op::Save}; }
inline Command Reopen() { return {Op::Reopen}; }
inline Command Export() { return {Op::Export}; }
inline Command Dynamic(int on) { return {Op::Dynamic, on}; }
inline Command Undo() { return {Op::Undo}; }
inline Command Leave() { return {Op::Leave}; }
inline Command Sort(int kind) { return {Op::Sort, kind}; }
inline Command MainSave() { return {Op::MainSave}; }
inline Command MainClose() { return {Op::MainClose}; }
inline Command CalcMethod(int delimiters) { return {Op::CalcMethod, delimiters}; }
inline Command PageSet(int decimals) { return {Op::PageSet, decimals}; }
inline Command Print() { return {Op::Print}; }

using Commands = std::vector<Command>;

// A command, a start and a sequence written as the code that makes them.
std::string Describe(const Command& command);
std::string Describe(const Start& start);
std::string Describe(const Commands& commands);

// A number shown or stored that a recalculation does not give. `check` names what was compared (the faults
// of one kind share it); `detail` says which number, what it is and what it should be.
struct Mismatch {
    std::string check;
    std::string detail;
};

// What a sequence ended in: the first mismatch, and how many commands had been applied when it was found
// (0: the start as opened; -1: no mismatch).
struct Outcome {
    std::optional<Mismatch> mismatch;
    int at = -1;
    bool Failed() const { return mismatch.has_value(); }
};

// Opens the start in a new sheet, applies the commands one by one, each followed by the end of the user's
// command and the comparison, and stops at the first mismatch. Runs inside a test.
Outcome RunSequence(const Start& start, const Commands& commands);

// What the next command can see of the sheet, for choosing a sensible one.
struct Glance {
    int nodes = 0;           // the tree's nodes, the project's included
    bool part = false;       // a part is shown
    bool itemsPage = true;   // the page of the items is the active one
    bool editorOpen = false; // the expression editor is open
    bool copiedPart = false;
    int copiedItems = 0;
    std::vector<int> lines;  // of each item of the part shown (its rows in the grid): its expression lines
};

// A sheet kept open over many commands: the random sequences choose each command from what it sees. Runs
// inside a test.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Opens the start in a new sheet and compares it as it is shown.
    std::optional<Mismatch> Open(const Start& start);
    // The command, the end of the user's command, and the comparison.
    std::optional<Mismatch> Apply(const Command& command);
    Glance See() const;
    void Close();

private:
    class Session;
    std::unique_ptr<Session> session_;
};

// ---- the comparison (recalculation_check_support.cpp)

// A deep copy of the project with every number recalculated from nothing, as "所有计算项目重新计算" does: every
// list evaluated (the reference part's first), then every item naming a variable settled with a fresh index.
// The evaluator takes the project's delimiters.
struct Recalculated {
    std::unique_ptr<TAppList> project;
    TPartOb* reference = nullptr;
};
Recalculated RecalculateFromNothing(const TAppList& project, const TPartOb* reference);

// The results and states of a part's items against the same part recalculated; `what` names the part in the
// detail.
std::optional<Mismatch> CompareItems(const std::string& check, const std::string& what, const TPartOb& shown,
                                     const TPartOb& fresh);
// Every part of a project against the recalculated one, part by part in order.
std::optional<Mismatch> CompareAllItems(const std::string& check, const TAppList& project, const Recalculated& fresh);
// The rows the totals grid shows (name, unit, quantity text; rows of nothing left out) against the rows
// expected.
std::optional<Mismatch> CompareTotalsGrid(const std::string& check, const view::GridModel& grid,
                                          const std::vector<const THZList*>& expected);
// Every totals list the project stores totals its part's recalculated items.
std::optional<Mismatch> CompareStoredTotals(const std::string& check, const TAppList& project,
                                            const Recalculated& fresh);
// The totals page as entering it again would show it from the recalculated items: the rows of the part shown
// (merged when the user merged the list it shows), or with no part the rows of every part, as for the project.
std::optional<Mismatch> CompareTotalsPage(const view::GridModel& grid, const TAppList& project, const TPartOb* part,
                                          bool merged, const Recalculated& fresh);
// The project file just saved: every item's number and every stored totals list as the recalculation gives them.
std::optional<Mismatch> CompareSavedFile(const std::string& file, const Recalculated& fresh);
// The totals part just built (merging items of one name when asked): its items are those the wizard builds from
// the project recalculated as the command found it.
std::optional<Mismatch> CompareTotalsPart(const TPartOb& built, const Recalculated& before, bool merge);
// What the print of one part gave: the rows of its calculation sheet and of its totals, and how their fields
// read.
struct PrintedPart {
    int part = 0;
    printrows::PrintRows sheet;
    printrows::PrintRows totals;
    printrows::FieldContext fields;
};
// The printed numbers against the recalculation: each item's quantity on its calculation sheet (a detail's at
// the end of its expression), and the totals rows: those of the part's totals list, which gives the totals of
// the recalculated items for every name and unit.
std::optional<Mismatch> ComparePrinted(const std::vector<PrintedPart>& printed, const TAppList& project,
                                       const Recalculated& fresh);
// The project, each item with its result and state, and what the recalculation gives where that differs.
std::string Traced(const TAppList& project, const TPartOb* reference, const TPartOb* shown, const Recalculated& fresh);

} // namespace sheet_test::recalc
