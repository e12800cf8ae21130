// The sheet over a project: the parts tree, a part's rows, the editors on items, results and the saves.
#include "sheet_support.h"

#include "core/model/calc_columns.h"
#include "core/globals/global_var.h"
#include "core/globals/screen_units.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/tree_node.h"

#include <fstream>
#include <sstream>

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

// Builds a project in memory for each test. It registers the model classes, names the TGcOb, and
// points the CurGcOb and CurAppList globals at the fixture's members. It then gives the project an
// attribute object and runs FormShow, so the grid is laid out before any part is added.
class SheetItems : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        RegisterModelClasses();
        gc.Mc = gbk("测试工程");
        CurGcOb = &gc;
        CurAppList = &project;
        project.AttOb = std::make_unique<TAppAttob>();
        c->FormShow(); // CharsPerLine 350 / 7 - 2 = 48
    }
    void TearDown() override
    {
        // The controller is destroyed first, while the grid and tree passed to its constructor and
        // the project still exist, and before the base fixture tears down.
        c.reset();
        SheetFixture::TearDown();
    }

    // Parts are appended to the project, so the first part added is GetObject(0) and node 1 under
    // the project root.
    TPartOb* AddPart(const char* name)
    {
        auto* part = new TPartOb;
        part->Mc = gbk(name);
        project.AddOb(part);
        return part;
    }
    // The item list is created on a part's first item. The name and note go through gbk, but the
    // expression is stored as given, so callers pass already-encoded text or plain ASCII. JG is
    // the value printed in the quantity column, and state picks the expression editor's font
    // colour.
    static TGGOb* AddItem(TPartOb* part, const char* name, const std::string& jss, const char* memo = "",
                          double jg = 0, int state = 0)
    {
        if (!part->GGList)
            part->GGList = std::make_unique<TGGList>();
        auto* item = new TGGOb;
        item->Mc = gbk(name);
        item->Jss = jss;
        item->Memo = gbk(memo);
        item->JG = jg;
        item->State = state;
        part->GGList->AddOb(item);
        return item;
    }
    // Changing the selection fires tree.OnChange, so this reaches MyTvChange only once a handler
    // has been attached.
    void SelectNode(int index) { tree.SetSelected(tree.GetNodeFromIndex(index)); }

    // The project file is named after the project, inside the 工程文件 folder.
    std::string ProjectFile() const { return (folder / "工程文件" / "测试工程.qx").string(); }
    // Read as binary so a file can be compared byte for byte.
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts every entry in the backup folder, giving 0 when the folder has never been made.
    int BackupCount() const
    {
        const auto dir = folder / "工程文件" / "备份";
        if (!std::filesystem::exists(dir))
            return 0;
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
            ++n;
        return n;
    }
    // A part "土方" with a one-line item, an item of two expression lines with a note, and a third item.
    void TwoParts()
    {
        TPartOb* earth = AddPart("土方");
        AddItem(earth, "挖土方", gbk("２×３"), "", 6, 1);
        // 60 characters at 48 a line split into 48 + 12, so this item gets two expression lines.
        AddItem(earth, "回填土", std::string(60, '1'), "基础回填", 0, 2);
        AddItem(earth, "运土", "4", "", 4, 1);
        AddPart("砌筑")->IsRefer = true;
        // Without this handler, selecting a node would change the tree without laying out the
        // part's rows.
        tree.OnChange = [this](TMyTreeNode* n) { c->MyTvChange(n); };
        c->DispTv();
    }

    TGcOb gc;
    TAppList project;
};

// The tree holds the project root and the two parts in order. A plain part shows images 1/0 and
// the reference part 3/2, and the reference part is also kept as RefPart.
TEST_F(SheetItems, TreeHoldsTheProjectAndItsPartsWithTheReferencePartMarked)
{
    TwoParts();
    ASSERT_EQ(tree.GetCount(), 3);
    TMyTreeNode* root = tree.GetNodeFromIndex(0);
    EXPECT_EQ(tree.NodeText(root), gbk("测试工程"));
    EXPECT_EQ(c->State().Caption, gbk("测试工程"));
    EXPECT_EQ(tree.GetNodeFromIndex(1)->ImageIndex(), 1);
    EXPECT_EQ(tree.GetNodeFromIndex(1)->SelectedIndex(), 0);
    EXPECT_EQ(tree.GetNodeFromIndex(2)->ImageIndex(), 3);
    EXPECT_EQ(tree.GetNodeFromIndex(2)->SelectedIndex(), 2);
    EXPECT_EQ(c->State().RefPart, project.GetObject(1));
    EXPECT_TRUE(tree.OnChange); // attached again after the fill
}

// Each item takes a note row and then an expression row for each line, starting at row 1, so BeRow
// is 2 + 2 × the lines before it. That gives 2 for the first item, 4 for the second with lines on
// rows 4 and 6, and 2 + 2 × 3 = 8 for the third. The number column shows the item's position, and
// quantities print with two decimals.
TEST_F(SheetItems, SelectingAPartLaysOutNoteAndExpressionRowsAndMakesTheFirstItemCurrent)
{
    TwoParts();
    SelectNode(1);
    TPartOb* part = project.GetObject(0);
    TGGList* items = part->GetGgList();
    EXPECT_EQ(c->State().CurPart, part);
    EXPECT_EQ(TreeSelOb, part);
    EXPECT_EQ(items->GetObject(0)->BeRow, 2);
    EXPECT_EQ(items->GetObject(1)->BeRow, 4);
    EXPECT_EQ(items->GetObject(1)->RowCout, 2);
    EXPECT_EQ(items->GetObject(2)->BeRow, 8);
    EXPECT_EQ(grid.rowCount(), 27);
    EXPECT_EQ(grid.cell(calccol::Number, 4), "2");
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("回填土"));
    EXPECT_EQ(grid.cell(calccol::Expression, 3).substr(0, 8), gbk("基础回填"));
    EXPECT_EQ(grid.cell(calccol::Expression, 4), std::string(48, '1'));
    EXPECT_EQ(grid.cell(calccol::Expression, 6), std::string(12, '1'));
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "6.00");
    // Rows 1 to 9 alternate: odd rows take the note height and even rows the expression height.
    for (int row = 1; row < 10; ++row)
        EXPECT_EQ(grid.rowHeight(row), row % 2 ? MemoRowHeight : JssRowHeight) << row;
    EXPECT_EQ(c->State().CurItem, items->GetObject(0));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(c->State().JssLines[0], gbk("２×３"));
    EXPECT_EQ(c->State().ActivePage, sheet::SheetPage::Items);

    grid.setCurrentCell(calccol::Expression, 6); // a later line of the second item
    // Any line of an item makes that item current, and its lines and note are reloaded into
    // JssLines and MemoLines.
    EXPECT_EQ(c->State().CurItem, items->GetObject(1));
    EXPECT_EQ(c->State().JssLines[1], std::string(12, '1'));
    EXPECT_EQ(c->State().MemoLines[0].substr(0, 8), gbk("基础回填"));
}

// Selecting the project node clears the current part and item, hides the item tab and switches to
// the totals page. The project object becomes TreeSelOb, and delete-part is off. Selecting a part
// brings the tab back without leaving the totals page.
TEST_F(SheetItems, ProjectNodeHidesTheItemTabAndAPartShowsItAgainKeepingThePage)
{
    TwoParts();
    SelectNode(1);
    SelectNode(0);
    EXPECT_EQ(c->State().CurPart, nullptr);
    EXPECT_EQ(c->State().CurItem, nullptr);
    EXPECT_FALSE(c->State().ItemTabVisible);
    EXPECT_EQ(c->State().ActivePage, sheet::SheetPage::Totals);
    EXPECT_EQ(TreeSelOb, &gc);
    EXPECT_FALSE(c->State().TreeMenu.deletePart);
    SelectNode(2);
    EXPECT_TRUE(c->State().ItemTabVisible);
    EXPECT_EQ(c->State().ActivePage, sheet::SheetPage::Totals);
    EXPECT_EQ(c->State().CurPart, project.GetObject(1));
}

// With IsExpand set and notes shown, the second item (BeRow 4, two lines) hides rows 5 and 6 and
// keeps its note row 3 and first line on row 4. With notes hidden the flag leaves row 6 at
// JssRowHeight.
TEST_F(SheetItems, HiddenNotesAndCollapsedItemsKeepOnlyTheirFirstRows)
{
    TwoParts();
    SelectNode(1);
    TGGOb* second = project.GetObject(0)->GetGgList()->GetObject(1);
    second->IsExpand = true;
    c->DisMemcbClick(false);
    EXPECT_EQ(grid.rowHeight(3), 0);
    EXPECT_EQ(grid.rowHeight(6), JssRowHeight);
    c->DisMemcbClick(true);
    EXPECT_EQ(grid.rowHeight(3), MemoRowHeight);
    EXPECT_EQ(grid.rowHeight(4), JssRowHeight);
    EXPECT_EQ(grid.rowHeight(5), 0); // rows BeRow + 1 .. BeRow + 2 x RowCout - 2
    EXPECT_EQ(grid.rowHeight(6), 0);
    EXPECT_EQ(grid.rowHeight(7), MemoRowHeight);

    second->IsExpand = false;
    c->DisMemcbClick(true); // shows the collapsed rows again
    c->DisMemcbClick(false);
    // With IsExpand cleared and notes hidden, Down steps 2 → 4 → 6 → 8, and reaching row 8 makes
    // the third item current.
    grid.setCurrentCell(calccol::Expression, 2);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(c->State().CurItem, second);
    GridKey(vk::Down);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 8);
    EXPECT_EQ(c->State().CurItem, project.GetObject(0)->GetGgList()->GetObject(2));
}

// Section [9] of 调整.ini matches the default font size 9. The expression editor uses JTop and JLeft
// on an expression row, and MTop and MLeft on note row 3. Its font colour follows the item: state
// 2 gives ErrorClr, state 1 gives RightClr, and a note row gives DefClr.
TEST_F(SheetItems, ExpressionEditorTakesOffsetsAndTheItemsStateColour)
{
    std::ofstream(folder / "调整.ini") << "[9]\nJTop=5\nJLeft=6\nMTop=7\nMLeft=8\n";
    TwoParts();
    SelectNode(1);
    grid.setCurrentCell(calccol::Expression, 4); // the item that failed to evaluate
    c->PlaceEditor(EditorId::Jss, calccol::Expression, 4);
    EXPECT_EQ(c->State().JssEdt.adjustTop, 5);
    EXPECT_EQ(c->State().JssEdt.adjustLeft, 6);
    EXPECT_EQ(c->State().JssEdt.fontColor, ErrorClr);
    c->PlaceEditor(EditorId::Jss, calccol::Expression, 3);
    EXPECT_EQ(c->State().JssEdt.adjustTop, 7);
    EXPECT_EQ(c->State().JssEdt.adjustLeft, 8);
    EXPECT_EQ(c->State().JssEdt.fontColor, DefClr);
    grid.setCurrentCell(calccol::Expression, 2);
    c->PlaceEditor(EditorId::Jss, calccol::Expression, 2);
    EXPECT_EQ(c->State().JssEdt.fontColor, RightClr);
}

// The caret is the mouse offset into the cell in 7 px characters: (517 − 500 − 3) / 7 = 2.
// Clicking an expression cell opens the editor on that line rather than a note and marks the item
// isEdit. A click on the name column swaps to the Gg editor showing the item's name. A click on
// the number column selects the whole row with disjunct selection on.
TEST_F(SheetItems, ClickingCellsPlacesEditorsWithTheCaretUnderTheMouse)
{
    TwoParts();
    SelectNode(1);
    c->State().MouseX = 500 + 3 + 7 * 2; // two characters into column 5
    grid.setCurrentCell(calccol::Expression, 4);
    grid.events().OnClickCell(calccol::Expression, 4);
    EXPECT_TRUE(c->State().JssEdt.visible);
    EXPECT_EQ(c->State().JssEdt.caret, 2);
    EXPECT_FALSE(c->State().OnMemoRow);
    EXPECT_TRUE(project.GetObject(0)->GetGgList()->GetObject(1)->isEdit);
    grid.events().OnClickCell(calccol::Name, 4);
    EXPECT_FALSE(c->State().JssEdt.visible);
    EXPECT_TRUE(c->State().GgEdt.visible);
    EXPECT_EQ(c->State().GgEdt.text, gbk("回填土"));
    grid.events().OnClickCell(calccol::Number, 8);
    EXPECT_TRUE(grid.rowSelected(8));
    EXPECT_TRUE(grid.options().disjunctRowSelect);
}

// With only the project in the tree, each click asks whether to create a part. The first answer,
// No, does nothing; the second, Yes, runs AddPartCommand once. Neither click opens the expression
// editor, and the prompt uses the YesNo buttons and the error icon.
TEST_F(SheetItems, ClickWithoutPartsAsksToCreateOne)
{
    tree.OnChange = [this](TMyTreeNode* n) { c->MyTvChange(n); };
    c->DispTv();
    SelectNode(0);
    int added = 0;
    c->Context().AddPartCommand = [&] { ++added; };
    prompts.messageAnswers = {ports::MsgResult::No, ports::MsgResult::Yes};
    grid.events().OnClickCell(calccol::Expression, 2);
    grid.events().OnClickCell(calccol::Expression, 2);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, gbk("没有建立分部不能进行任何操作，是否建立？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNo);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(c->State().JssEdt.visible);
}

// Scrolling refreshes shown results. With top 7 and 5 rows, row 8 is in view and its quantity
// becomes "12.50". ShowItemResult leaves an item marked isEdit alone, so the cell still shows
// 12.50 after JG is set to 1.
TEST_F(SheetItems, ResultsComeBackAsRowsScrollIntoView)
{
    TwoParts();
    SelectNode(1);
    TGGOb* third = project.GetObject(0)->GetGgList()->GetObject(2);
    third->JG = 12.5;
    fakeView.top = 7;
    fakeView.rows = 5;
    grid.events().OnTopLeftChanged();
    EXPECT_EQ(grid.cell(calccol::Quantity, 8), "12.50");
    third->JG = 1;
    third->isEdit = true; // the item being edited keeps what it shows
    c->ShowItemResult(third);
    EXPECT_EQ(grid.cell(calccol::Quantity, 8), "12.50");
}

// Widths reach the project attribute as centimetres at 96 px an inch. The expression column's 378
// px becomes 378 × 2.54 / 96 ≈ 10.0 cm, and the other columns are converted from their current
// pixel widths: 38, 63, 284, 40 and 81.
TEST_F(SheetItems, ColumnWidthsReachTheProjectInCentimetres)
{
    TwoParts();
    grid.setColWidth(calccol::Expression, 378);
    grid.events().OnEndColumnSize(5);
    const TAppAttob* att = project.GetAttOb();
    EXPECT_DOUBLE_EQ(att->JSK, 378 * 2.54 / 96);
    EXPECT_DOUBLE_EQ(att->XHK, PixelsToCm(38, 96));
    EXPECT_DOUBLE_EQ(att->BWK, PixelsToCm(63, 96));
    EXPECT_DOUBLE_EQ(att->GGK, PixelsToCm(284, 96));
    EXPECT_DOUBLE_EQ(att->DWK, PixelsToCm(40, 96));
    EXPECT_DOUBLE_EQ(att->SLK, PixelsToCm(81, 96));
}

// While busy, a tick writes nothing. The first real save creates the project file with no backup.
// Once the file exists, the next save, here after a rename, keeps the old file as 测试工程.~qx.
// Afterwards busy is cleared, the window is enabled and the timer is still running, with no
// message shown.
TEST_F(SheetItems, AutoSaveSavesWithBackupUnlessBusyAndAlwaysRunsOn)
{
    TwoParts();
    AutoSaveTime = 1;
    c->SetAutoSaveTime();
    c->State().BeginBusy();
    c->timerAutoSaveTimer();
    EXPECT_FALSE(std::filesystem::exists(ProjectFile()));
    c->State().EndBusy();
    c->timerAutoSaveTimer();
    EXPECT_TRUE(std::filesystem::exists(ProjectFile()));
    EXPECT_EQ(BackupCount(), 0);
    project.GetObject(0)->Mc = gbk("土方二");
    c->timerAutoSaveTimer();
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "工程文件" / "备份" / "测试工程.~qx"));
    EXPECT_FALSE(c->State().IsBusy());
    EXPECT_TRUE(c->State().WindowEnabled);
    EXPECT_TRUE(c->State().AutoSaveTimer.enabled);
    EXPECT_TRUE(prompts.messages.empty());
}

// Removing the project folder makes the save fail. The failure comes back as one prompt rather
// than an exception, and the busy state, the window and the timer are restored.
TEST_F(SheetItems, AutoSaveFailureIsReportedAndTheTimerRunsOn)
{
    TwoParts();
    std::filesystem::remove_all(folder / "工程文件"); // nowhere to write
    AutoSaveTime = 5;
    c->SetAutoSaveTime();
    EXPECT_NO_THROW(c->timerAutoSaveTimer());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].text.rfind(gbk("工程文件保存失败！"), 0), 0u);
    EXPECT_TRUE(c->State().AutoSaveTimer.enabled);
    EXPECT_TRUE(c->State().WindowEnabled);
    EXPECT_FALSE(c->State().IsBusy());
}

// With SaveOnExit off, closing after an edit leaves the saved file's bytes and the backup folder
// untouched. It also nulls CurGcOb, TreeSelOb and the part, item, reference, last-node and
// copied-items pointers.
TEST_F(SheetItems, CloseWithoutSavingLeavesTheFileAndClearsEveryPointer)
{
    TwoParts();
    ASSERT_TRUE(project.SaveToFile(ProjectFile(), 0, false));
    const std::string before = ReadAll(ProjectFile());
    SelectNode(1);
    project.GetObject(0)->Mc = gbk("改过");
    SaveOnExit = false;
    EXPECT_TRUE(c->FormClose());
    EXPECT_EQ(ReadAll(ProjectFile()), before);
    EXPECT_EQ(BackupCount(), 0);
    EXPECT_EQ(CurGcOb, nullptr);
    EXPECT_EQ(TreeSelOb, nullptr);
    EXPECT_EQ(c->State().CurPart, nullptr);
    EXPECT_EQ(c->State().CurItem, nullptr);
    EXPECT_EQ(c->State().RefPart, nullptr);
    EXPECT_EQ(c->State().LastNode, nullptr);
    EXPECT_EQ(c->State().CopiedItems, nullptr);
}

// With SaveOnExit on, closing keeps one 测试工程.bak. CurGcOb is set again because the close cleared
// it. A second controller then closes the unchanged project without raising the backup count or
// showing a prompt.
TEST_F(SheetItems, ClosingTwiceWithoutEditsKeepsOneBackup)
{
    TwoParts();
    ASSERT_TRUE(project.SaveToFile(ProjectFile(), 0, false));
    SaveOnExit = true;
    EXPECT_TRUE(c->FormClose());
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "工程文件" / "备份" / "测试工程.bak"));

    CurGcOb = &gc;
    c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, fakeView);
    EXPECT_TRUE(c->FormClose());
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
} // namespace sheet_test
