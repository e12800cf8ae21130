// The item grid's own events: clicks, Enter, the arrow keys over hidden rows, row changes, scrolling and
// block selection.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/text/cp936.h"
#include "core/view/tree_node.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

TEST_F(SheetGrid, UpAndDownStepOverHiddenNoteRows)
{
    // SetGrid(false) followed by DisMemcbClick(false) hides the note rows, giving every odd row a
    // height of 0, so only the expression rows 2, 4, 6 and so on can be reached by the arrow keys.
    c->Layout().SetGrid(false);
    c->Layout().DisMemcbClick(false);
    // From row 2, Down skips hidden row 3 to reach 4 and then 6, and Up walks back the same way.
    // At row 2 a further Up stays put, because row 1 is hidden and row 0 is the header.
    grid.setCurrentCell(calccol::Expression, 2);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 4);
    GridKey(vk::Down);
    EXPECT_EQ(grid.row(), 6);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 4);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 2);
    GridKey(vk::Up);
    EXPECT_EQ(grid.row(), 2);
}

// Moving the current cell from row 4 to row 6 hides the name editor but keeps its text, so the
// pending name is not lost. A top-left change from the grid hides the expression editor and also
// empties it.
TEST_F(SheetGrid, RowChangeKeepsAPendingNameAndTheUsersScrollHidesEditors)
{
    c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, 4);
    c->Cells().ShowText(sheet::EditorId::Gg, gbk("挖土方"));
    grid.setCurrentCell(calccol::Name, 6);
    // The editor was placed on row 4; leaving that row is enough to hide it.
    EXPECT_FALSE(c->Cells().Editors().GgEdt.visible);
    EXPECT_EQ(c->Cells().Editors().GgEdt.text(), gbk("挖土方"));

    // The sheet's own scrolling to the cell it places an editor on keeps the editor.
    fakeView.scrollEvents = &grid.events();
    // Because scrollEvents is hooked to the grid, placing the editor can scroll the view, and the
    // editor is still visible afterwards.
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 6);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    c->Cells().ShowText(sheet::EditorId::Jss, "1+2");
    // Calling OnTopLeftChanged directly stands for a scroll by the user. Unlike the placement
    // above, it hides the editor and discards the "1+2" it was showing.
    grid.events().OnTopLeftChanged();
    EXPECT_FALSE(c->Cells().Editors().JssEdt.visible);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.text().empty());
}

// Pressing Ctrl turns on both BlockMode and rangeSelect. Releasing Ctrl ends BlockMode only, and
// rangeSelect stays until some other key is released.
TEST_F(SheetGrid, CtrlStartsBlockModeUnlessTheExpressionEditorIsOpen)
{
    int key = vk::Control;
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_TRUE(c->State().BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect);
    grid.events().OnKeyUp(key, 0);
    EXPECT_FALSE(c->State().BlockMode);
    EXPECT_TRUE(grid.options().rangeSelect); // Ctrl's own release keeps the range
    int other = 'A';
    grid.events().OnKeyUp(other, 0);
    EXPECT_FALSE(grid.options().rangeSelect);
    // With the expression editor open on row 2, the same Ctrl press leaves BlockMode off.
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 2);
    grid.events().OnKeyDown(key, view::ssCtrl);
    EXPECT_FALSE(c->State().BlockMode);
}

TEST_F(SheetItems, ClickingCellsPlacesEditorsWithTheCaretUnderTheMouse)
{
    TwoParts();
    SelectNode(1);
    // The press is at x = 517. Taking off the column's start at 500 and a 3-pixel margin leaves 14
    // pixels, which at 7 pixels per character is the caret of 2 checked below.
    c->Input().MousePressedAt(500 + 3 + 7 * 2); // two characters into column 5
    grid.setCurrentCell(calccol::Expression, 4);
    // Row 4 is the second item's expression row. The click opens the expression editor there and
    // marks that item, index 1 of part 0, as edited.
    grid.events().OnClickCell(calccol::Expression, 4);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 2);
    EXPECT_FALSE(c->Edited().OnNoteRow());
    EXPECT_TRUE(sheet::EditedItem::IsEdited(project.GetObject(0)->GetGgList()->GetObject(1)));
    // Clicking the name cell on the same row swaps editors: the expression editor closes and the
    // name editor opens with that item's name.
    grid.events().OnClickCell(calccol::Name, 4);
    EXPECT_FALSE(c->Cells().Editors().JssEdt.visible);
    EXPECT_TRUE(c->Cells().Editors().GgEdt.visible);
    EXPECT_EQ(c->Cells().Editors().GgEdt.text(), gbk("回填土"));
    // A click in the number column selects the whole row and switches the grid to disjunct row
    // selection.
    grid.events().OnClickCell(calccol::Number, 8);
    EXPECT_TRUE(grid.rowSelected(8));
    EXPECT_TRUE(grid.options().disjunctRowSelect);
}

TEST_F(SheetItems, ClickWithoutPartsAsksToCreateOne)
{
    // Sends every change of tree node to the sheet's MyTvChange, so that selecting a node reaches
    // the sheet while this test runs.
    tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
    c->Parts().DispTv();
    SelectNode(0);
    // The answers are used in order. The first click gets No and creates nothing; the second gets
    // Yes, which leads to the name input.
    prompts.messageAnswers = {ports::MsgResult::No, ports::MsgResult::Yes};
    prompts.inputAnswers = {gbk("基础")};
    grid.events().OnClickCell(calccol::Expression, 2);
    grid.events().OnClickCell(calccol::Expression, 2);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, gbk("没有建立分部不能进行任何操作，是否建立？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNo);
    ASSERT_EQ(prompts.inputs.size(), 1u) << "only the yes asks for the new part's name";
    EXPECT_EQ(prompts.inputs[0].caption, gbk("新建分部"));
    // The name typed into the input becomes the Mc of the only part in CurAppList.
    EXPECT_EQ(CurAppList->Count(), 1);
    EXPECT_EQ(CurAppList->GetObject(0)->Mc, gbk("基础"));
    // With the new part current the click goes on: the expression editor opens on the clicked cell.
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    // The editor's tag is the clicked row, 2.
    EXPECT_EQ(c->Cells().Editors().JssEdt.tag, 2);
}

} // namespace
} // namespace sheet_test
