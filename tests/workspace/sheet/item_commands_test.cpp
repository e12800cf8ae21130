// Item commands: insert and append, delete and cut, split, sort, refresh and the blank line.
#include "project_sheet.h"

#include "workspace/sheet/item_messages.h"

#include "core/model/calc_columns.h"
#include "core/ports/prompts.h"

namespace sheet_test {
namespace {

using ports::MsgResult;

// With ThreeItems, items A, B and C have their expression rows at 2, 4 and 6, and each note row
// sits just above its item's expression row.
class ItemCommandsTest : public SheetItems {
protected:
    // A part "土方" with the items A, B and C of one line each, shown with A current.
    void ThreeItems()
    {
        TPartOb* part = AddPart("土方");
        AddItem(part, "A", "1", "", 1, gsEvaluated);
        AddItem(part, "B", "2", "", 2, gsEvaluated);
        AddItem(part, "C", "3", "", 3, gsEvaluated);
        ShowPart(1);
    }
    // A new project of three items for the next case of a table.
    void Restart()
    {
        FreeProject();
        prompts.messages.clear();
        c->Window().ActivePage = sheet::SheetPage::Items;
        ThreeItems();
    }
    std::vector<std::string> Names(int part = 0)
    {
        std::vector<std::string> names;
        if (TGGList* list = Items(part))
            for (int i = 0; i < list->Count(); ++i)
                names.push_back(list->GetObject(i)->Mc);
        return names;
    }
    void SelectRows(const std::vector<int>& rows)
    {
        grid.clearRowSelection();
        for (int r : rows)
            grid.setRowSelected(r, true);
    }
    // Makes an item current with EditRow on its BeRow; EditRow is the row that the position rule
    // of insert and paste reads.
    void MakeCurrent(int index)
    {
        c->Edited().Load(Items()->GetObject(index));
        c->Edited().SetRow(c->Edited().Item()->BeRow);
    }
    // Calling back() on an empty vector is undefined, so callers first assert that a message was
    // recorded.
    const std::string& LastMessage() const { return prompts.messages.back().text; }
};

TEST_F(ItemCommandsTest, InsertPlacesTheItemByPositionRuleAndQuestion)
{
    struct Case {
        const char* what;
        bool withCurrent;
        int editRowOffset; // EditRow relative to B's first expression row
        sheet::InsertMode mode;
        MsgResult answer;
        std::vector<std::string> expected;
        bool asked;
    };
    // With a current item, no question is asked. The expression row places the new item after B,
    // the note row above places it before B, and Append puts it last. Without a current item, the
    // question comes first: on OK, NextToCurrent inserts at the front and Append at the end;
    // Cancel adds nothing.
    const std::vector<Case> cases = {
        {"after B on its expression row", true, 0, sheet::InsertMode::NextToCurrent, MsgResult::OK, {"A", "B", "N", "C"}, false},
        {"before B from its first note row", true, -1, sheet::InsertMode::NextToCurrent, MsgResult::OK, {"A", "N", "B", "C"}, false},
        {"append with B current", true, 0, sheet::InsertMode::Append, MsgResult::OK, {"A", "B", "C", "N"}, false},
        {"no current item: asked, first", false, 0, sheet::InsertMode::NextToCurrent, MsgResult::OK, {"N", "A", "B", "C"}, true},
        {"no current item: asked, append last", false, 0, sheet::InsertMode::Append, MsgResult::OK, {"A", "B", "C", "N"}, true},
        {"no current item: cancelled", false, 0, sheet::InsertMode::NextToCurrent, MsgResult::Cancel, {"A", "B", "C"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        if (k.withCurrent) {
            MakeCurrent(1);
            c->Edited().SetRow(c->Edited().Row() + k.editRowOffset);
        } else {
            c->Edited().Load(nullptr);
        }
        // Only the cases that ask use this queued answer.
        prompts.messageAnswers = {k.answer};
        c->ItemCmds().InsertGG(k.mode, "N");
        EXPECT_EQ(Names(), k.expected);
        ASSERT_EQ(prompts.messages.size(), k.asked ? 1u : 0u);
        if (k.asked) {
            EXPECT_EQ(LastMessage(), gbk("您没有选择插入位置，将在插入在第一个之前，是否插入?"));
        }
    }
}

TEST_F(ItemCommandsTest, InsertInAnEmptyPartAsksNothingAndOpensTheExpressionEditorOnTheNewItem)
{
    AddPart("空");
    ShowPart(1);
    prompts.inputAnswers = {gbk("新项目")};
    // An empty name makes InsertGG ask for one through the input box. In an empty part no position
    // question is asked.
    c->ItemCmds().InsertGG(sheet::InsertMode::NextToCurrent, std::string());
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, gbk("插入子目"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("输入定额编号/项目名称："));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("未命名项目"));
    ASSERT_EQ(Names(), std::vector<std::string>{gbk("新项目")});
    TGGOb* item = Items()->GetObject(0);
    // The new item becomes current and marked as edited, with the expression editor and the grid's
    // current row both on its BeRow.
    EXPECT_EQ(c->Edited().Item(), item);
    EXPECT_TRUE(sheet::EditedItem::IsEdited(item));
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Cells().Editors().JssEdt.tag, item->BeRow);
    EXPECT_EQ(grid.row(), item->BeRow);
}

TEST_F(ItemCommandsTest, InsertWithoutPartRefusesAndCancelledNameAddsNothing)
{
    c->ItemCmds().InsertGG(sheet::InsertMode::Append, std::string());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(LastMessage(), gbk("您还没有选择分部"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
    ThreeItems();
    // No input answer is queued here, so the input box is cancelled and nothing is added.
    c->ItemCmds().InsertGG(sheet::InsertMode::Append, std::string()); // the input box is cancelled
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(ItemCommandsTest, DeleteAsksAboutWhatItDeletes)
{
    struct Case {
        const char* what;
        int current;
        std::vector<int> rows;
        std::string question; // empty: the refusal
        std::vector<std::string> left;
    };
    // The question describes what will actually go. Current B with its own row selected names B
    // alone, with sequence number 2. Selecting A and B gives a count of 2 and lists both names.
    // Selecting only C deletes C and not the current A.
    const std::vector<Case> cases = {
        {"the current item alone", 1, {4}, gbk("您确定要删除：\r\n    序号:2\r\n    名称:B\r\n的子目吗？"), {"A", "C"}},
        {"two selected items", 0, {2, 4},
         gbk("您确定要删除选中的2个子目：\r\n    名称:A、B\r\n吗？"), {"C"}},
        {"a selection without the current item", 0, {6},
         gbk("您确定要删除选中的1个子目：\r\n    名称:C\r\n吗？"), {"A", "B"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        MakeCurrent(k.current);
        SelectRows(k.rows);
        c->ItemCmds().DDeletespdClick(true);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(LastMessage(), k.question);
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Question);
        EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::OKCancel);
        // The queued answers are empty here, so the question is taken as confirmed and the named
        // items are removed.
        EXPECT_EQ(Names(), k.left);
    }
}

TEST_F(ItemCommandsTest, DeleteKeepsTheCurrentItemOutsideTheSelectionAndTheGridWithoutFreedItems)
{
    ThreeItems();
    // The current item is A and only C's row 6 is selected. The delete keeps A as the same object
    // and leaves no grid row pointing to a freed item.
    MakeCurrent(0);
    TGGOb* a = Items()->GetObject(0);
    SelectRows({6});
    c->ItemCmds().DDeletespdClick(true);
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Items()->GetObject(0), a);
    // The scan starts at row 1, skipping the header, and every row object still in the grid must
    // be found in the item list.
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (TZqOb* ob = grid.rowObject(r)) {
            EXPECT_GE(Items()->IndexOf(ob), 0) << r;
        }
    }
    EXPECT_TRUE(c->Cells().Editors().GgEdt.visible);
}

TEST_F(ItemCommandsTest, DeleteRefusalsAndCancelChangeNothing)
{
    struct Case {
        const char* what;
        bool part;
        bool current;
        std::vector<int> rows;
        MsgResult answer;
        const char* text;
    };
    // A row selected with no current item is refused just like having no row selected. On Cancel
    // the question appears, but all three items stay.
    const std::vector<Case> cases = {
        {"no part", false, false, {}, MsgResult::OK, "您还没有选择分部"},
        {"no current item", true, false, {2}, MsgResult::OK, "您还没有选择项目或没有项目可删除"},
        {"no row selected", true, true, {}, MsgResult::OK, "您还没有选择项目或没有项目可删除"},
        {"cancelled", true, true, {2}, MsgResult::Cancel, "您确定要删除：\r\n    序号:1\r\n    名称:A\r\n的子目吗？"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        if (!k.part)
            SelectNode(0);
        if (k.part && !k.current)
            c->Edited().Load(nullptr);
        SelectRows(k.rows);
        prompts.messageAnswers = {k.answer};
        c->ItemCmds().DDeletespdClick(true);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(LastMessage(), gbk(k.text));
        EXPECT_EQ(Names().size(), 3u);
    }
}

TEST_F(ItemCommandsTest, SplitMakesANewItemFromTheLinesBelowTheNameEditor)
{
    TPartOb* part = AddPart("土方");
    // The 50-character expression takes two grid lines, so RowCout is 2. The second expression
    // line is at BeRow + 2, one note row below the first.
    AddItem(part, "A", std::string(48, '1') + "+2", "", 0, gsEvaluated);
    ShowPart(1);
    TGGOb* a = Items()->GetObject(0);
    ASSERT_EQ(a->RowCout, 2);
    // The name editor is retagged to that second line. The split takes the lines from there down,
    // so the new item gets "+2", and the input suggests "1-1" as its name.
    c->Cells().RetagName(a->BeRow + 2);
    grid.setCurrentCell(calccol::Name, a->BeRow + 2);
    prompts.inputAnswers = {gbk("乙")};
    c->ItemCmds().pmDevideggClick();
    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, gbk("拆分子目"));
    EXPECT_EQ(prompts.inputs[0].proposal, "1-1");
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", gbk("乙")}));
    EXPECT_EQ(Items()->GetObject(1)->Jss, "+2");
    // On the item's first line nothing is split.
    c->Edited().Load(Items()->GetObject(1));
    c->Cells().RetagName(Items()->GetObject(1)->BeRow);
    c->ItemCmds().pmDevideggClick();
    EXPECT_EQ(prompts.inputs.size(), 1u);
}

TEST_F(ItemCommandsTest, SortOrdersByCodeAfterTheQuestionAndKeepsItemsWithEqualKeys)
{
    TPartOb* part = AddPart("土方");
    for (const char* name : {"2-1|甲", "10-1", "1-23|乙", "1-100", "1-23|丙"})
        AddItem(part, name, "1", "", 1, gsEvaluated);
    ShowPart(1);
    // No, which is also the question's default button, leaves the order as it was.
    prompts.messageAnswers = {MsgResult::No};
    c->ItemCmds().btnSortClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, gbk("提示"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Question);
    EXPECT_EQ(prompts.messages[0].defaultButton, MsgResult::No);
    EXPECT_EQ(Names()[0], gbk("2-1|甲"));
    prompts.messageAnswers = {MsgResult::Yes};
    // After Yes, the order matches plain character order of the codes: "1-100" comes before "1-23"
    // because '1' < '2', and "1-23" before "10-1" because '-' < '0'.
    c->ItemCmds().btnSortClick();
    std::vector<std::string> sorted = Names();
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], "1-100");
    // The two "1-23" items share a key. Because the test sorts the pair itself, either order
    // passes; it only checks that both remain.
    std::vector<std::string> equal = {sorted[1], sorted[2]};
    std::sort(equal.begin(), equal.end());
    EXPECT_EQ(equal, (std::vector<std::string>{gbk("1-23|丙"), gbk("1-23|乙")}));
    EXPECT_EQ(sorted[3], "10-1");
    EXPECT_EQ(sorted[4], gbk("2-1|甲"));
    EXPECT_EQ(grid.cell(calccol::Name, Items()->GetObject(0)->BeRow), "1-100");
    // SortItems(false) reverses the order, bringing the "2-1" item that was last back to the
    // front.
    c->ItemCmds().SortItems(false);
    EXPECT_EQ(Names()[0], gbk("2-1|甲"));
}

// For a part without an item list, sort and refresh ask nothing and do not create a list; GGList
// stays null.
TEST_F(ItemCommandsTest, SortAndRefreshDoNothingForAPartWithoutItemList)
{
    AddPart("空");
    ShowPart(1);
    c->ItemCmds().btnSortClick();
    c->ItemCmds().SortItems(true);
    c->ItemCmds().RefreshItems(true);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(project.GetObject(0)->GGList, nullptr);
}

TEST_F(ItemCommandsTest, BlankLineMovesTheTextAfterTheCaretToTheNextGridLine)
{
    TPartOb* part = AddPart("土方");
    AddItem(part, "A", "1234", "", 1234, gsEvaluated);
    ShowPart(1);
    ClickExpression(2);
    // With the caret after "12", the blank line pads the text with spaces up to CharsPerLine. "34"
    // therefore begins the next grid line; at 40 characters a line, that is 38 spaces.
    c->Cells().MoveCaret(sheet::EditorId::Jss, 2); // after "12"
    c->ItemCmds().pmInsEmptRowClick();
    TGGOb* a = Items()->GetObject(0);
    EXPECT_EQ(a->Jss, "12" + std::string(CharsPerLine - 2, ' ') + "34");
    ASSERT_EQ(a->RowCout, 2);
    // The second line is shown on BeRow + 2, and the editor's caret stays at 2.
    EXPECT_EQ(grid.cell(calccol::Expression, a->BeRow + 2), "34");
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 2);
}

TEST_F(ItemCommandsTest, CutRemovesWithoutQuestionAndPasteBackGivesNewObjectsWithTheSameTexts)
{
    ThreeItems();
    MakeCurrent(0);
    SelectRows({4, 6});
    // A cut removes the selected B and C without asking and keeps them as the copied items.
    c->ItemCmds().pmCutGGClick();
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(Names(), std::vector<std::string>{"A"});
    MakeCurrent(0);
    c->Paste().btnBlockPasteClick();
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(c->State().CopiedItems->Count(), 2);
    // Pasting them back inserts new objects, each different from the one held in CopiedItems, but
    // with the same expression and result. The last pasted item becomes current.
    EXPECT_NE(Items()->GetObject(1), c->State().CopiedItems->GetObject(0));
    EXPECT_NE(Items()->GetObject(2), c->State().CopiedItems->GetObject(1));
    EXPECT_EQ(Items()->GetObject(1)->Jss, "2");
    EXPECT_DOUBLE_EQ(Items()->GetObject(2)->JG, 3);
    EXPECT_EQ(c->Edited().Item(), Items()->GetObject(2));
}

TEST_F(ItemCommandsTest, TheNumberColumnSelectionBelongsToThePartShownAndIsAllTheRowCommandsSee)
{
    ThreeItems();
    TPartOb* other = AddPart("砌筑");
    AddItem(other, "D", "4");
    AddItem(other, "E", "5");
    c->Parts().DispTv();
    ShowPart(1);
    // A click in the number column replaces the selection, so after clicking rows 2 and 4 only row
    // 4 remains selected.
    grid.events().OnClickCell(calccol::Number, 2);
    grid.events().OnClickCell(calccol::Number, 4);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{4}) << "a click selects its row alone";

    // Another part shows none of it, and cutting there takes only what was selected there.
    ShowPart(2);
    EXPECT_TRUE(grid.selectedRows().empty());
    grid.events().OnClickCell(calccol::Number, 4);
    // In part 2, only row 4 (E) is selected, so the cut takes E and leaves part 1 untouched.
    c->ItemCmds().pmCutGGClick();
    ASSERT_EQ(Names(1), std::vector<std::string>{"D"});
    EXPECT_EQ(Names(0), (std::vector<std::string>{"A", "B", "C"}));
    ShowPart(1);

    // A refresh clears it: a delete then has nothing to act on but what is selected afterwards.
    grid.events().OnClickCell(calccol::Number, 2);
    // A refresh clears the row selection, so only the row 6 click made afterwards is selected when
    // the delete runs.
    c->ItemCmds().RefreshItems(true);
    EXPECT_TRUE(grid.selectedRows().empty());
    grid.events().OnClickCell(calccol::Number, 6);
    MakeCurrent(0);
    prompts.messageAnswers.push_back(MsgResult::OK);
    // With A current and only C's row selected, the delete removes C. Afterwards row 6, the first
    // row it collected, is selected again.
    c->ItemCmds().DDeletespdClick(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{6}) << "the first collected row is selected again";
}

} // namespace
} // namespace sheet_test
