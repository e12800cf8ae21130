// The session behind the model-based test: a sheet over a project built from a start, opened as the program
// opens a project, the commands applied as the window applies them, and after each one the comparison with the
// project recalculated from nothing.
#include "recalculation_model_support.h"

#include "recalculation_aside_support.h"
#include "recalculation_main_support.h"
#include "typing_support.h"

#include "workspace/mainwin/main_controller.h"

#include "workspace/sheet/export_tables.h"
#include "workspace/sheet/project_tools.h"
#include "workspace/sheet/sheet_keys.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/project_delimiters.h"
#include "core/model/register_model_classes.h"
#include "core/model/variable_settle.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"
#include "core/view/virtual_keys.h"
#include "ground/session.h"
#include "printing/reports/print_run.h"
#include "printing/settings/calc_method.h"
#include "tools/logic/gg_jss_xd.h"
#include "tools/logic/inport_other.h"
#include "tools/logic/total_part.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

using cp936::gbk;

namespace sheet_test::recalc {
namespace {

// The key that types "]" (and with Shift "}") on a US keyboard.
constexpr int kOemBracketClose = 0xDD;
// The pixels of "a" in the fake view's font, which printing by the grid's width reads.
constexpr int kWidthOfA = 7;

// The main window's commands: they run outside the sheet's transactions, each of the sheet's steps they take
// in one of its own, as the window's sheet port runs them.
bool FromMainWindow(Op op)
{
    switch (op) {
    case Op::MainSave:
    case Op::MainClose:
    case Op::CalcMethod:
    case Op::PageSet:
    case Op::Print: return true;
    default: return false;
    }
}

// The reports a print hands on, kept: the rows of each, with how their fields read.
class KeptReports final : public printrows::ReportRunner {
public:
    void runReport(const printrows::ReportJob& job) override
    {
        if (job.rows)
            jobs.push_back({job.data, *job.rows, job.fields});
    }
    struct Job {
        printrows::DatasetKind data;
        printrows::PrintRows rows;
        printrows::FieldContext fields;
    };
    std::vector<Job> jobs;
};

// An expression as the sheet stores what was typed: "+-*/" in full width, "=" dropped.
std::string Stored(const std::string& typed)
{
    std::string text = gbk(typed);
    int caret = 0;
    FoldExpressionLine(text, caret);
    return text;
}

TPartOb* BuildPart(const StartPart& shape)
{
    auto* part = new TPartOb;
    part->Mc = gbk(shape.name);
    part->IsRefer = shape.reference;
    part->GGList = std::make_unique<TGGList>();
    for (const StartItem& s : shape.items) {
        auto* item = new TGGOb;
        item->Mc = gbk(s.name);
        item->Jss = Stored(s.jss);
        item->Part = gbk(s.location);
        item->DW = gbk(s.unit);
        part->GGList->AddOb(item);
    }
    return part;
}

// The numbers of a project as a recalculation leaves them, written into it: what a file saved after
// "所有计算项目重新计算" holds.
void RecalculateInPlace(TAppList& project)
{
    TPartOb* reference = nullptr;
    for (int i = 0; i < project.Count(); ++i)
        if (project.GetObject(i)->IsRefer)
            reference = project.GetObject(i);
    TZqParser parser;
    CopyDelimiters(*project.GetAttOb(), parser);
    EvaluateProject(parser, &project, reference);
    SettleVariables(parser, &project, reference);
}

std::unique_ptr<TAppList> NewProject(const Start& start)
{
    auto project = std::make_unique<TAppList>();
    project->AttOb = std::make_unique<TAppAttob>();
    FillDefaultDelimiters(*project->GetAttOb());
    for (const StartPart& part : start)
        project->AddOb(BuildPart(part));
    RecalculateInPlace(*project);
    return project;
}

// The other project that "导入" reads: a reference part naming the same variables as the starts do, and a
// part naming them.
const Start& OtherProject()
{
    static const Start other = {
        {"外部", true, {{"d", "3"}, {"x", "<d>*2"}, {"h", "", "L"}, {"y", "<e>+4"}}},
        {"外部二", false, {{"u", "<d>+1"}, {"v", "7", "", "m"}}},
    };
    return other;
}

} // namespace

class Driver::Session : public SheetFixture, public sheet::ProjectTools {
public:
    void TestBody() override {}

    std::optional<Mismatch> Open(const Start& start)
    {
        SetUp();
        RegisterModelClasses();
        c.reset(); // the sheet is made as opening makes it, below
        gc.Mc = gbk("测试工程");
        CurGcOb = &gc;
        const std::unique_ptr<TAppList> other = NewProject(OtherProject());
        otherFile = (folder / "工程文件" / "其它工程.qx").string();
        other->SaveToFile(otherFile, 0, false);
        project = NewProject(start);
        CurAppList = project.get();
        ShowProject();
        c->CommandEnded();
        std::optional<Mismatch> m;
        auto check = [&] { m = Check(nullptr); };
        aside.Do(check);
        return m;
    }

    void Close()
    {
        c.reset();
        tree.OnChange = nullptr;
        tree.Clear();
        CurAppList = nullptr;
        project.reset();
        parser.reset();
        TearDown();
    }

    std::optional<Mismatch> Apply(const Command& command)
    {
        // The recalculated project as the command finds it, for what the command builds from its numbers.
        std::optional<Recalculated> before;
        auto recalculate = [&] { before = RecalculateFromNothing(*project, c->State().RefPart); };
        if (command.op == Op::TotalsPart)
            aside.Do(recalculate);
        const int partsBefore = project->Count();
        exportedBefore = exported;
        printed.clear();
        if (command.op == Op::Reopen || command.op == Op::MainClose) {
            // The sheet goes with the project closed; the one made for the project opened ends the command.
            Do(command);
            c->CommandEnded();
        } else if (FromMainWindow(command.op)) {
            Do(command);
        } else {
            // As the window runs it: one transaction, whose end brings up to date what derives from the items
            // and shows what the command changed.
            const sheet::SheetDocument::Transaction transaction(c->Document());
            Do(command);
        }
        prompts.messageAnswers.clear();
        prompts.inputAnswers.clear();
        prompts.fileAnswers.clear();
        std::optional<Mismatch> m;
        auto check = [&] {
            if (before && project->Count() > partsBefore)
                m = CompareTotalsPart(*project->GetObject(project->Count() - 1), *before, toolChoice != 0);
            before.reset();
            if (!m)
                m = Check(&command);
        };
        aside.Do(check);
        return m;
    }

    Glance See() const
    {
        Glance g;
        g.nodes = tree.GetCount();
        g.part = c->State().CurPart != nullptr;
        g.itemsPage = c->Window().ActivePage == sheet::SheetPage::Items;
        g.editorOpen = c->Cells().Editors().JssEdt.visible && !focusAway;
        g.copiedPart = c->State().CopiedPart != nullptr;
        g.copiedItems = c->Clipboard().CopiedCount();
        if (g.part && g.itemsPage)
            for (int row : ItemRows())
                g.lines.push_back(LinesAt(row));
        return g;
    }

    // ---- the project tools' dialogs, answered as the command says

    bool MultiCopyGG(const std::string& projectFile, TPartOb* part, TGGOb* item) override
    {
        TMyCustomTreeView ticks;
        inport::TInportOther dialog(ticks, prompts);
        dialog.InportToAPart = true;
        dialog.TargetPart = part;
        dialog.CurrentItem = item;
        if (dialog.LoadProjectFile(projectFile) != inport::LoadOutcome::Loaded)
            return false;
        TickFirstItem(ticks, toolChoice);
        return dialog.DoInport();
    }

    bool InportFromOther(TAppList& target, TPartOb* part) override
    {
        TMyCustomTreeView ticks;
        inport::TInportOther dialog(ticks, prompts);
        dialog.Target = &target;
        dialog.TargetPart = part;
        if (dialog.LoadProjectFile(otherFile) != inport::LoadOutcome::Loaded)
            return false;
        switch (toolChoice % 3) {
        case 0: // the first part whole
            ticks.GetNodeFromIndex(0)->GetFirstChild()->SetStateIndex(inport::kCheckedIndex);
            break;
        case 1: // an item of the second part, into a part of its own
            TickFirstItem(ticks, 1);
            break;
        default: // an item of the first part, into the part shown
            dialog.InportToAPart = true;
            TickFirstItem(ticks, 0);
            break;
        }
        return dialog.DoInport();
    }

    int GGJssXD(TAppList& target, TPartOb* part, TGGOb* item) override
    {
        jssxd::WizardChoice choice;
        const std::string text = gbk(toolText);
        const std::size_t slash = text.find('/');
        switch (toolChoice) {
        case AppendToNames: choice.Field = jssxd::FieldName; break;
        case AppendToExpressions: choice.Field = jssxd::FieldJss; break;
        case ReplaceInNames: choice.Field = jssxd::FieldName; choice.Command = jssxd::CmdReplace; break;
        case ReplaceInExpressions: choice.Field = jssxd::FieldJss; choice.Command = jssxd::CmdReplace; break;
        default: return jssxd::ResultNothing;
        }
        choice.Text = choice.Command == jssxd::CmdReplace ? text.substr(0, slash) : text;
        if (choice.Command == jssxd::CmdReplace)
            choice.NewText = slash == std::string::npos ? std::string() : text.substr(slash + 1);
        choice.Where = jssxd::ScopeProject;
        return jssxd::Execute(choice, jssxd::ItemsOfScope(choice.Where, target, part, item, {}), nullptr);
    }

private:
    // ---- opening

    // The sheet window made for the open project, as the program makes it.
    void MakeSheet()
    {
        parser = std::make_unique<TZqParser>();
        c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, fakeView);
        for (sheet::EditorId id : {sheet::EditorId::Gg, sheet::EditorId::Jss, sheet::EditorId::BuWei})
            c->Cells().AttachControl(id, &Control(id));
        c->SetTotalsGrid(&totals);
        c->SetProjectTools(this);
        c->Totals().GetTotalPart = [this] {
            TMyCustomTreeView ticks;
            totalpart::FillTree(ticks, *CurAppList);
            return totalpart::btnGetClick(*CurAppList, ticks, prompts, {toolChoice != 0, false}, nullptr);
        };
        c->Exports().WriteWorkbook = [this](const sheet::Workbook&, const std::string&) { ++exported; };
        // The window's check boxes as it opens: "动态更新" ticked, "说明分行处理" not.
        c->Expression().StartWithSwitches(true, false);
        mainSheet.create();
        c->Lifecycle().FormShow();
        // The project's delimiters go to the evaluator before anything is evaluated.
        CopyDelimiters(*project->GetAttOb(), *parser);
        c->SetParser(parser.get());
    }

    // The project opened: the sheet made, the tree filled, the first part selected.
    void ShowProject()
    {
        MakeSheet();
        tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
        c->Parts().DispTv();
        grid.clearRows(1, grid.rowCount() - 1);
        if (project->Count() > 0 && tree.GetCount() > 1)
            tree.SetSelected(tree.GetNodeFromIndex(1));
        merged = {};
    }

    // Saved, closed and opened again from the file.
    void Reopen()
    {
        if (!c->Lifecycle().SaveProject("bak"))
            return;
        const std::string file = c->Lifecycle().ProjectFilePath();
        SaveOnExit = false;
        c->Lifecycle().FormClose();
        OpenAgain(file);
    }

    // The main window closed with the project open: it saves the project and closes the sheet; the project is
    // then opened again from its file.
    void CloseThroughMainWindow()
    {
        const std::string file = c->Lifecycle().ProjectFilePath();
        SaveOnExit = true;
        const bool closed = main.Close();
        SaveOnExit = false;
        if (closed)
            OpenAgain(file);
    }

    // The sheet closed already: the project opened again from the file.
    void OpenAgain(const std::string& file)
    {
        tree.OnChange = nullptr;
        tree.Clear();
        c.reset();
        CurGcOb = &gc;
        project = std::make_unique<TAppList>();
        CurAppList = project.get();
        if (!project->LoadFromFile(file, false).Loaded)
            return;
        if (!project->GetAttOb())
            project->AttOb = std::make_unique<TAppAttob>();
        FillDefaultDelimiters(*project->GetAttOb());
        ShowProject();
    }

    // ---- the rows of the item grid as the user sees them

    // The first expression row of each item shown, in order (the rows whose number cell is filled).
    std::vector<int> ItemRows() const
    {
        std::vector<int> rows;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (!grid.cell(calccol::Number, r).empty())
                rows.push_back(r);
        return rows;
    }

    // The expression lines the item whose first expression row this is shows.
    int LinesAt(int row) const
    {
        int lines = 1;
        for (int r = row + 2; r < grid.rowCount() && grid.cell(calccol::Number, r).empty() &&
                              !grid.cell(calccol::Expression, r).empty();
             r += 2)
            ++lines;
        return lines;
    }

    bool OnItemsPage() const
    {
        return c->State().CurPart && c->Window().ActivePage == sheet::SheetPage::Items;
    }

    // The first expression row of the item at the index among those shown; none without one.
    std::optional<int> RowOfItem(int index) const
    {
        const std::vector<int> rows = ItemRows();
        if (!OnItemsPage() || rows.empty())
            return std::nullopt;
        return rows[static_cast<std::size_t>(index) % rows.size()];
    }

    // A click on a cell: the grid moves its cursor there (its selection event first), then the click.
    void ClickCell(int col, int row)
    {
        grid.setCurrentCell(col, row);
        c->Input().MousePressedAt(fakeView.cellRect(col, row).left);
        grid.events().OnClickCell(col, row);
    }

    void TypeText(const std::string& typed)
    {
        for (char ch : typed) {
            if (!c->Cells().Editors().JssEdt.visible)
                return;
            c->Cells().Activate(sheet::EditorId::Jss);
            const KeyStroke k = ch == ']' ? KeyStroke{kOemBracketClose, 0}
                                : ch == '}' ? KeyStroke{kOemBracketClose, view::ssShift}
                                            : KeyOf(ch);
            const std::string text(1, ch);
            if (!c->Expression().JssKey(k.key, k.shift, text)) {
                // Not the sheet's: the edit control types it and the sheet reads its line.
                Control(sheet::EditorId::Jss).replaceSelection(text);
                c->Cells().MarkModified(sheet::EditorId::Jss);
                c->Expression().JssEdtChange();
            }
        }
    }

    // Types into the editor of a cell of an item's first row and presses Enter there.
    template <typename KeyDown>
    void EnterInCell(int col, sheet::EditorId id, int row, const std::string& text, KeyDown keyDown)
    {
        ClickCell(col, row);
        if (!c->Cells().Editors().Editor(id).visible)
            return;
        const std::string typed = gbk(text);
        Control(id).setText(typed, static_cast<int>(typed.size()));
        c->Cells().MarkModified(id);
        keyDown();
    }

    static void TickFirstItem(TMyCustomTreeView& ticks, int part)
    {
        TMyTreeNode* root = ticks.GetNodeFromIndex(0);
        TMyTreeNode* node = root ? root->GetFirstChild() : nullptr;
        for (int k = 0; node && node->GetNextSibling() && k < part % root->GetCount(); ++k)
            node = node->GetNextSibling();
        if (!node || !node->GetFirstChild())
            return;
        node->SetStateIndex(3); // grayed: some of its items
        node->GetFirstChild()->SetStateIndex(inport::kCheckedIndex);
    }

    // ---- the commands

    void Do(const Command& command)
    {
        using ports::MsgResult;
        const std::optional<int> row = RowOfItem(command.a);
        NoteTypingRun(command);
        // Keys go where the focus is: after a click elsewhere not to the editor, until a click brings it back.
        const bool keys = command.op == Op::Type || command.op == Op::Back || command.op == Op::End ||
                          command.op == Op::Undo;
        if (keys && focusAway)
            return;
        switch (command.op) {
        case Op::Click:
        case Op::Insert:
        case Op::Append:
        case Op::Paste:
        case Op::BlockPaste:
        case Op::Reopen:
        case Op::MainClose: focusAway = false; break;
        default: break;
        }
        const bool editorOpen = c->Cells().Editors().JssEdt.visible;
        switch (command.op) {
        case Op::Show:
            if (tree.GetCount() > 0)
                tree.SetSelected(tree.GetNodeFromIndex(command.a % tree.GetCount()));
            break;
        case Op::ItemsPage:
            if (c->State().CurPart && c->Window().ItemTabVisible)
                c->Parts().pgcProjectChange(sheet::SheetPage::Items);
            break;
        case Op::TotalsPage: c->Parts().pgcProjectChange(sheet::SheetPage::Totals); break;
        case Op::Click:
            if (row)
                ClickCell(calccol::Expression, *row);
            break;
        case Op::End:
            if (editorOpen) {
                c->Expression().JssKey(vk::End, 0, "");
                c->Cells().MoveCaret(sheet::EditorId::Jss,
                                     static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
            }
            break;
        case Op::Type: TypeText(command.text); break;
        case Op::Back:
            for (int k = 0; k < command.a && c->Cells().Editors().JssEdt.visible; ++k) {
                c->Cells().Activate(sheet::EditorId::Jss);
                c->Expression().JssKey(vk::Back, 0, "");
            }
            break;
        case Op::Rename:
            if (row)
                EnterInCell(calccol::Name, sheet::EditorId::Gg, *row, command.text,
                            [this] { c->Names().GgEdtKeyDown(vk::Return, 0); });
            break;
        case Op::Locate:
            if (row)
                EnterInCell(calccol::Location, sheet::EditorId::BuWei, *row, command.text,
                            [this] { c->Names().BuWeiEdtKeyDown(vk::Return, 0); });
            break;
        case Op::Unit:
            if (row) {
                // The unit cell is the grid's own editor.
                grid.setCurrentCell(calccol::Unit, *row);
                bool can = false;
                grid.events().OnCanEditCell(calccol::Unit, *row, can);
                if (!can)
                    break;
                std::string value = gbk(command.text);
                bool valid = true;
                grid.setCell(calccol::Unit, *row, value);
                grid.events().OnCellValidate(calccol::Unit, *row, value, valid);
            }
            break;
        case Op::Insert:
        case Op::Append:
            if (OnItemsPage()) {
                prompts.messageAnswers = {MsgResult::OK};
                c->ItemCmds().InsertGG(command.op == Op::Insert ? sheet::InsertMode::NextToCurrent
                                                                : sheet::InsertMode::Append,
                                       gbk(command.text));
            }
            break;
        case Op::Delete:
        case Op::Cut:
            if (row) {
                ClickCell(calccol::Number, *row);
                prompts.messageAnswers = {MsgResult::OK};
                if (command.op == Op::Delete)
                    c->ItemCmds().DDeletespdClick(true);
                else
                    c->ItemCmds().pmCutGGClick();
            }
            break;
        case Op::Copy:
            if (row) {
                ClickCell(calccol::Number, *row);
                // The grid adds the rows clicked with Ctrl held to its selection.
                const std::vector<int> rows = ItemRows();
                const auto first = static_cast<std::size_t>(command.a) % rows.size();
                for (std::size_t k = 1; k < static_cast<std::size_t>(command.n) && first + k < rows.size(); ++k)
                    grid.setRowSelected(rows[first + k], true);
                c->Clipboard().copyspdClick();
            }
            break;
        case Op::Paste:
            if (OnItemsPage())
                c->Paste().PmiDejssClick();
            break;
        case Op::BlockPaste:
            if (OnItemsPage())
                c->Paste().btnBlockPasteClick();
            break;
        case Op::ReplaceJss:
        case Op::AppendJss:
            if (OnItemsPage()) {
                prompts.messageAnswers = {MsgResult::OK};
                if (command.op == Op::ReplaceJss)
                    c->Paste().pastejssspdClick();
                else
                    c->Paste().pmMergeJssClick();
            }
            break;
        case Op::Split:
            if (row && LinesAt(*row) > 1) {
                ClickCell(calccol::Name, *row + 2);
                prompts.inputAnswers = {gbk(command.text)};
                c->ItemCmds().pmDevideggClick();
            }
            break;
        case Op::CopyPart: c->PartCmds().pmiCopyPartClick(); break;
        case Op::DeletePart:
            prompts.messageAnswers = {MsgResult::OK};
            c->PartCmds().pmiDelPartClick();
            break;
        case Op::PastePart:
            prompts.inputAnswers = {gbk(command.text)};
            c->PartCmds().pmiPastePartClick();
            break;
        case Op::AddPart:
            prompts.inputAnswers = {gbk(command.text)};
            c->PartCmds().pmiAddPartClick();
            break;
        case Op::MoveUp: c->PartCmds().pmiMoveUpFBClick(); break;
        case Op::MoveDown: c->PartCmds().pmiMoveDownFbClick(); break;
        case Op::SetReference: c->PartCmds().pmiSetRefClick(); break;
        case Op::Merge:
            if (c->State().CurPart && c->Window().ActivePage == sheet::SheetPage::Totals) {
                c->Totals().btnMargeClick();
                const THZList* list = c->State().CurPart->GetHZList();
                merged = {c->State().CurPart, list ? list->Identity() : 0};
            }
            break;
        case Op::Wizard:
            toolChoice = command.a;
            toolText = command.text;
            c->Tools().RunExpressionWizard();
            break;
        case Op::TotalsPart:
            toolChoice = command.a;
            prompts.inputAnswers = {gbk("汇总")};
            c->Totals().pmiGetTotalClick();
            break;
        case Op::Import:
            toolChoice = command.a;
            c->Tools().pmInportOtherClick();
            break;
        case Op::CopyImport:
            toolChoice = command.a;
            c->Tools().pmMCopyClick();
            break;
        case Op::Recalculate: c->Items().RecalculateAll(); break;
        case Op::Save: c->Lifecycle().SaveProject("bak"); break;
        case Op::Reopen: Reopen(); break;
        case Op::Export:
            if (c->Window().ActivePage == sheet::SheetPage::Totals) {
                prompts.fileAnswers = {(folder / "汇总.xlsx").string()};
                c->Exports().pmiExport05QDClick();
            }
            break;
        case Op::Dynamic: c->Expression().DynaColcbClick(command.a != 0); break;
        case Op::Undo: UndoTypingRun(); break;
        case Op::Leave: LeaveEditor(); break;
        case Op::Sort:
            if (!OnItemsPage())
                break;
            switch (command.a % 3) {
            case SortAsked:
                prompts.messageAnswers = {MsgResult::Yes};
                c->ItemCmds().btnSortClick();
                break;
            case SortAscending: c->ItemCmds().SortItems(true); break;
            default: c->ItemCmds().SortItems(false); break;
            }
            break;
        case Op::MainSave: main.Save(); break;
        case Op::MainClose: CloseThroughMainWindow(); break;
        case Op::CalcMethod:
            main.SetCalcMethodDialog([choice = command.a](TAppAttob* att) { return ChooseDelimiters(att, choice); });
            main.CalcMethod();
            break;
        case Op::PageSet:
            main.PageSet([decimals = command.a] {
                ResFormat = "%0." + std::to_string(decimals) + "f";
                return true;
            });
            break;
        case Op::Print: PrintEveryPart(); break;
        }
    }

    // ---- the edit control's own changes

    // Where the run of typing the control's undo takes back began: a run is the Type (or the Back) commands
    // in a row on one line of the expression editor.
    void NoteTypingRun(const Command& command)
    {
        const sheet::CellEditor& e = c->Cells().Editors().JssEdt;
        if (command.op != Op::Type && command.op != Op::Back) {
            if (command.op != Op::Undo)
                run.open = false;
            return;
        }
        if (run.open && run.op == command.op && e.visible && e.tag == run.row)
            return;
        run = {e.visible, command.op, e.tag, Control(sheet::EditorId::Jss).text(),
               Control(sheet::EditorId::Jss).caret()};
    }

    // Ctrl+Z in the expression editor: the control puts its line back as it was before the run, and hands the
    // change on as one the sheet did not type.
    void UndoTypingRun()
    {
        const sheet::CellEditor& e = c->Cells().Editors().JssEdt;
        const bool take = run.open && e.visible && e.tag == run.row &&
                          Control(sheet::EditorId::Jss).text() != run.text;
        run.open = false;
        if (!take)
            return;
        Control(sheet::EditorId::Jss).setText(run.text, run.caret);
        c->Cells().MarkModified(sheet::EditorId::Jss);
        c->Expression().JssEdtChange();
    }

    // A click elsewhere (the parts tree, another pane): the editor with the focus loses it, as the user leaves
    // it.
    void LeaveEditor()
    {
        const sheet::EditorsState& ed = c->Cells().Editors();
        std::optional<sheet::EditorId> id = fakeView.focused;
        if (!id || !ed.Editor(*id).visible)
            id = ed.JssEdt.visible ? std::optional(sheet::EditorId::Jss) : std::nullopt;
        fakeView.focused.reset();
        focusAway = true;
        if (!id)
            return;
        switch (*id) {
        case sheet::EditorId::Jss: c->Items().JssEdtExit(); break;
        case sheet::EditorId::Gg: c->Names().GgEdtExit(); break;
        case sheet::EditorId::BuWei: c->Names().BuWeiEdtExit(); break;
        }
    }

    // ---- the main window's dialogs, answered as the command says

    // The calculation-method dialog closed with OK: the project's three pairs from the dialog's lists. True when
    // they changed.
    static bool ChooseDelimiters(TAppAttob* att, int choice)
    {
        if (!att)
            return false;
        const auto comments = calcmethod::CommentChoices();
        const auto brackets = calcmethod::BracketChoices();
        const std::size_t k = static_cast<std::size_t>(choice % kDelimiterChoices);
        const std::string comment = comments[k % comments.size()];
        const std::string first = brackets[k / comments.size() % brackets.size()];
        const std::string second = brackets[k / comments.size() / brackets.size() % brackets.size()];
        const std::string before = att->MemB + att->MemE + att->Kua1B + att->Kua1E + att->Kua2B + att->Kua2E;
        att->MemB = comment.substr(0, 1);
        att->MemE = comment.substr(1, 1);
        att->Kua1B = first.substr(0, 1);
        att->Kua1E = first.substr(1, 1);
        att->Kua2B = second.substr(0, 1);
        att->Kua2E = second.substr(1, 1);
        return before != att->MemB + att->MemE + att->Kua1B + att->Kua1E + att->Kua2B + att->Kua2E;
    }

    // The print dialog's preview of every part on its own: its calculation sheet and its totals, after the main
    // window has hidden the editors.
    void PrintEveryPart()
    {
        if (!main.RequireSheet())
            return;
        mainSheet.hideEditors();
        printrows::PrintProject what;
        what.list = project.get();
        what.name = gc.Mc;
        what.quotaDirect = IsZtde;
        what.resFormat = ResFormat;
        what.calcColWidth = CalcColWidth;
        what.widthOfA = kWidthOfA;
        printrows::PrintOptions options;
        options.jss = true;
        options.hzb = true;
        for (int p = 0; p < project->Count(); ++p) {
            printrows::TreeTicks ticks;
            ticks.anyTicked = true;
            ticks.partChecked.assign(static_cast<std::size_t>(project->Count()), false);
            ticks.partChecked[static_cast<std::size_t>(p)] = true;
            KeptReports reports;
            printrows::RunReports(what, options, ticks, prompts, reports);
            PrintedPart part{p, {}, {}, {}};
            for (KeptReports::Job& job : reports.jobs) {
                part.fields = job.fields;
                (job.data == printrows::DatasetKind::Jss ? part.sheet : part.totals) = std::move(job.rows);
            }
            printed.push_back(std::move(part));
        }
    }

    // ---- the comparison after a command

    std::optional<Mismatch> Check(const Command* command)
    {
        const sheet::SheetState& s = c->State();
        const Recalculated fresh = RecalculateFromNothing(*project, s.RefPart);
        if (trace)
            std::cout << "[model] " << (command ? Describe(*command) : std::string("opened")) << "\n"
                      << Traced(*project, s.RefPart, s.CurPart, fresh) << std::flush;
        // The part shown and the reference part, whose numbers are current whatever the command did.
        for (const auto& [part, check] : {std::pair<TPartOb*, const char*>{s.CurPart, "shown part"}, std::pair<TPartOb*, const char*>{s.RefPart, "reference part"}}) {
            if (!part)
                continue;
            const int index = project->IndexOf(part);
            if (index < 0)
                return Mismatch{check, "the sheet holds a part that is not the project's"};
            if (auto m = CompareItems(check, PartName(index), *part, *fresh.project->GetObject(index)))
                return m;
        }
        if (auto m = CheckItemGrid(fresh))
            return m;
        if (auto m = CheckTotalsPage(fresh))
            return m;
        if (!command)
            return std::nullopt;
        switch (command->op) {
        case Op::Save:
        case Op::MainSave: return CompareSavedFile(c->Lifecycle().ProjectFilePath(), fresh);
        case Op::Print: return ComparePrinted(printed, *project, fresh);
        case Op::Export:
            if (exported == exportedBefore)
                return std::nullopt; // nothing was exported
            [[fallthrough]];
        case Op::Reopen:
        case Op::MainClose: {
            const std::string when = command->op == Op::Export ? " after export" : " after reopening";
            if (auto m = CompareAllItems("items" + when, *project, fresh))
                return m;
            return CompareStoredTotals("stored totals" + when, *project, fresh);
        }
        default: return std::nullopt;
        }
    }

    std::string PartName(int index) const
    {
        return "part " + std::to_string(index) + " \"" + cp936::toUtf8Lossy(project->GetObject(index)->Mc) + "\"";
    }

    // The item grid, when the items page shows a part, against the recalculated items: each item on its rows in
    // its order, with its recalculated result in its quantity cell while the row is in view (rows scrolled into
    // view show their items' results then). The item being edited may show the result of what is typed instead.
    std::optional<Mismatch> CheckItemGrid(const Recalculated& fresh) const
    {
        if (!OnItemsPage())
            return std::nullopt;
        const TPartOb* part = c->State().CurPart;
        const int index = project->IndexOf(part);
        const TGGList* list = part->GetGgList();
        const TGGList* again = index >= 0 ? fresh.project->GetObject(index)->GetGgList() : nullptr;
        const std::vector<int> rows = ItemRows();
        const int count = list ? list->Count() : 0;
        if (static_cast<int>(rows.size()) != count)
            return Mismatch{"item grid", "the grid shows " + std::to_string(rows.size()) + " items, the part holds " +
                                             std::to_string(count)};
        for (int i = 0; i < count; ++i) {
            const TGGOb* item = list->GetObject(i);
            const std::string at = "item " + std::to_string(i + 1) + " \"" + cp936::toUtf8Lossy(item->Mc) + "\"";
            if (grid.rowObject(rows[static_cast<std::size_t>(i)]) != item)
                return Mismatch{"item grid", at + " is not on the rows the grid shows it on"};
            const int itemRow = rows[static_cast<std::size_t>(i)];
            if (sheet::EditedItem::IsEdited(item) || itemRow < fakeView.topRow() || itemRow >= fakeView.topRow() + fakeView.visibleRowCount())
                continue;
            const std::string want = numtext::FormatResValue(ResFormat, again->GetObject(i)->JG);
            const std::string shown = grid.cell(calccol::Quantity, rows[static_cast<std::size_t>(i)]);
            if (shown != want)
                return Mismatch{"item grid", at + " shows " + cp936::toUtf8Lossy(shown) + ", recalculated " +
                                                 cp936::toUtf8Lossy(want)};
        }
        return std::nullopt;
    }

    // The totals page, when it is shown, against the recalculated items: the part's rows, merged while the list
    // the user merged is the one shown, or the rows of every part when the project is selected.
    std::optional<Mismatch> CheckTotalsPage(const Recalculated& fresh)
    {
        TPartOb* part = c->State().CurPart;
        const THZList* list = part ? part->GetHZList() : nullptr;
        if (!list || list->Identity() != merged.list || part != merged.part)
            merged = {};
        if (c->Window().ActivePage != sheet::SheetPage::Totals)
            return std::nullopt;
        const TMyTreeNode* selected = tree.GetSelected();
        if (!part && !(selected && tree.NodeLevel(selected) == 0))
            return std::nullopt;
        return CompareTotalsPage(totals, *project, part, merged.part != nullptr, fresh);
    }

    Aside aside; // where the comparison runs
    TGcOb gc;
    std::unique_ptr<TAppList> project;
    std::unique_ptr<TZqParser> parser; // the window's evaluator, one per sheet
    // The main window over the sheet.
    MainWindowSheet mainSheet{c, parser};
    ground::Session opened;
    mainwin::TMainController main{prompts, mainSheet, opened};
    // The run of typing the edit control's undo takes back: whether there is one, its kind, the editor's row
    // and its line and caret before it.
    struct {
        bool open = false;
        Op op = Op::Type;
        int row = 0;
        std::string text;
        int caret = 0;
    } run;
    std::vector<PrintedPart> printed; // what the last print gave
    bool focusAway = false;           // a click elsewhere took the focus from the editors
    view::GridModel totals{7, 2, 1, 1};
    std::string otherFile;
    int toolChoice = 0;
    std::string toolText;
    const bool trace = std::getenv("CALCORA_MODEL_TRACE") != nullptr;
    int exported = 0; // workbooks written
    int exportedBefore = 0;
    // The totals list the user merged on the totals page, while it is the one shown (a list rebuilt since may lie
    // where it lay: lists are told apart by identity).
    struct {
        const TPartOb* part = nullptr;
        std::uint64_t list = 0;
    } merged;
};

Driver::Driver() : session_(std::make_unique<Session>()) {}
Driver::~Driver()
{
    if (session_)
        Close();
}

std::optional<Mismatch> Driver::Open(const Start& start) { return session_->Open(start); }
std::optional<Mismatch> Driver::Apply(const Command& command) { return session_->Apply(command); }
Glance Driver::See() const { return session_->See(); }
void Driver::Close()
{
    if (session_)
        session_->Close();
    session_.reset();
}

Outcome RunSequence(const Start& start, const Commands& commands)
{
    Driver driver;
    Outcome outcome;
    outcome.mismatch = driver.Open(start);
    outcome.at = 0;
    for (std::size_t i = 0; i < commands.size() && !outcome.mismatch; ++i) {
        outcome.mismatch = driver.Apply(commands[i]);
        outcome.at = static_cast<int>(i) + 1;
    }
    if (!outcome.mismatch)
        outcome.at = -1;
    return outcome;
}

} // namespace sheet_test::recalc
