// The item clipboard and the system clipboard: copy by selected rows, the pastes, copy result and the
// block rows.
#include "project_sheet.h"

#include "core/globals/platform_hooks.h"
#include "core/model/calc_columns.h"
#include "core/ports/prompts.h"

#include <functional>

namespace sheet_test {
namespace {

using ports::MsgResult;

// Adds a clipboard hook to the item fixture that writes the copied text into clipboard, so each
// test can read what reached the system clipboard.
class ItemClipboardTest : public SheetItems {
protected:
    void SetUp() override
    {
        SheetItems::SetUp();
        TPlatformHooks hooks;
        hooks.CopyTextToClipboard = [this](const std::string& text) { clipboard = text; };
        InstallPlatformHooks(std::move(hooks));
    }
    void TearDown() override
    {
        // Installing an empty hook set removes the capture before the base teardown, so the next
        // test does not write into this fixture.
        InstallPlatformHooks({});
        SheetItems::TearDown();
    }
    // A part with the items A = 2*3 and B = 4, shown with A current, and an empty second part.
    void TwoItems()
    {
        TPartOb* part = AddPart("土方");
        AddItem(part, "A", "2*3", "", 6, gsEvaluated);
        AddItem(part, "B", "4", "", 4, gsEvaluated);
        AddPart("砌筑");
        ShowPart(1);
    }
    // Selects exactly the given grid rows and runs the copy command, which copies by row
    // selection. For TwoItems, row 2 is A's expression row and row 4 is B's.
    void CopyRows(const std::vector<int>& rows)
    {
        grid.clearRowSelection();
        for (int r : rows)
            grid.setRowSelected(r, true);
        c->Clipboard().copyspdClick();
    }
    // Gives the names of the items in the given part, in list order, or an empty vector when the
    // part has no item list.
    std::vector<std::string> Names(int part = 0)
    {
        std::vector<std::string> names;
        if (TGGList* list = Items(part))
            for (int i = 0; i < list->Count(); ++i)
                names.push_back(list->GetObject(i)->Mc);
        return names;
    }
    // The value "unset" shows whether a copy command wrote to the clipboard at all.
    std::string clipboard = "unset";
};

TEST_F(ItemClipboardTest, CopyWithNothingSelectedEmptiesTheClipboardAndPasteThenRefuses)
{
    TwoItems();
    CopyRows({2});
    ASSERT_EQ(c->State().CopiedItems->Count(), 1);
    // Copying with no rows selected does not keep the earlier copy: it empties CopiedItems.
    CopyRows({});
    EXPECT_EQ(c->State().CopiedItems->Count(), 0);
    // Both pastes then refuse with the same error, and the part keeps its 2 items.
    c->Paste().PmiDejssClick();
    c->Paste().btnBlockPasteClick();
    ASSERT_EQ(prompts.messages.size(), 2u);
    for (const auto& m : prompts.messages) {
        EXPECT_EQ(m.text, gbk("您还没有复制子目或复制的子目已被清空"));
        EXPECT_EQ(m.icon, ports::MsgIcon::Error);
    }
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(ItemClipboardTest, ThreeCopiedItemsRefuseThePasteOfOneAndBlockPasteThemInOrderIntoAnotherPart)
{
    TPartOb* part = AddPart("土方");
    for (const char* n : {"A", "B", "C"})
        AddItem(part, n, "1", "", 1, gsEvaluated);
    AddPart("砌筑");
    ShowPart(1);
    CopyRows({6, 2, 3, 4}); // rows of A twice, B and C
    // Four selected rows give three copied items, because two of the rows belong to the same item.
    ASSERT_EQ(c->State().CopiedItems->Count(), 3);
    SelectNode(2); // the clipboard lives with the sheet, not with the part
    // The single-item paste refuses whenever more than one item is copied, using the same text as
    // for an empty clipboard.
    c->Paste().PmiDejssClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("您还没有复制子目或复制的子目已被清空"));
    c->Paste().btnBlockPasteClick();
    // The block paste puts the items into the empty part in row order A, B, C, not in the order
    // the rows were selected (6, 2, 3, 4). The last pasted item becomes current, with the
    // expression editor open on its BeRow.
    EXPECT_EQ(Names(1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c->Edited().Item(), Items(1)->GetObject(2));
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Edited().Row(), Items(1)->GetObject(2)->BeRow);
}

TEST_F(ItemClipboardTest, PasteItemGoesNextToTheCurrentItemByThePositionRule)
{
    TwoItems();
    CopyRows({4}); // B
    struct Case {
        int editRowOffset;
        std::vector<std::string> expected;
    };
    for (const Case& k : {Case{0, {"A", "B", "B"}}, Case{-1, {"B", "A", "B"}}}) {
        SCOPED_TRACE(k.editRowOffset);
        // Deleting from index 1 until two items are left removes the previous round's paste.
        // RowsChanged(false) then lays the rows out again before the next case.
        while (Items()->Count() > 2)
            Items()->DeleteAt(1);
        c->Document().RowsChanged(false);
        c->Edited().Load(Items()->GetObject(0));
        // The edit row decides the side: an offset of 0, on A's expression row, pastes after A,
        // while -1, the row above it, pastes before A.
        c->Edited().SetRow(Items()->GetObject(0)->BeRow + k.editRowOffset);
        c->Paste().PmiDejssClick();
        EXPECT_EQ(Names(), k.expected);
    }
}

TEST_F(ItemClipboardTest, AppendExpressionJoinsWithoutOperatorAndEvaluates)
{
    TwoItems();
    CopyRows({4}); // B: 4
    c->Edited().Load(Items()->GetObject(0));
    c->Paste().pmMergeJssClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("此操作将用复制的子目的计算式加到当前\n\r\n\r选择的子目的计算式后面，请确认是追加？"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Warning);
    TGGOb* a = Items()->GetObject(0);
    // The copied "4" is added straight after A's "2*3" with no operator between them, giving
    // "2*34". Evaluating that gives 68, and the same text is shown in the edited item's first
    // line.
    EXPECT_EQ(a->Jss, "2*34");
    EXPECT_DOUBLE_EQ(a->JG, 68);
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Expression, 0), "2*34");
}

TEST_F(ItemClipboardTest, ReplaceExpressionTakesTextsStateAndResultWithoutEvaluating)
{
    TwoItems();
    TGGOb* b = Items()->GetObject(1);
    // B's result is set to 99 on purpose. Seeing 99 on A afterwards shows that the result was
    // copied and not computed again from "4".
    b->JG = 99; // not what "4" gives: no new evaluation
    CopyRows({4});
    c->Edited().Load(Items()->GetObject(0));
    c->Paste().pastejssspdClick();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("此操作将用复制的项目的计算式替换当前\n\r\n\r选择的项目的计算式，请确认是否替换？"));
    TGGOb* a = Items()->GetObject(0);
    EXPECT_EQ(a->Jss, "4");
    EXPECT_DOUBLE_EQ(a->JG, 99);
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Expression, 0), "4") << "the item being edited holds the new text";
    // After the replace, the expression editor is open.
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
}

TEST_F(ItemClipboardTest, EveryRefusalOfThePastesNamesItsCondition)
{
    struct Case {
        const char* what;
        // Each count maps to a row selection in CopiedRows: 0 selects nothing, 1 selects row 4
        // (B), and 2 selects rows 2 and 4 (A and B).
        int copiedRows; // 0 nothing, 1 one item, 2 two items
        bool part;
        bool current;
        std::function<void(sheet::TSheetController&)> command;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"replace without part", 1, false, true, [](sheet::TSheetController& s) { s.Paste().pastejssspdClick(); }, "您还没有选择分部"},
        {"replace with two copied", 2, true, true, [](sheet::TSheetController& s) { s.Paste().pastejssspdClick(); }, "您还没有复制项目或复制的项目已被清空"},
        {"replace without current item", 1, true, false, [](sheet::TSheetController& s) { s.Paste().pastejssspdClick(); }, "您还没有选择项目或没有项目可加计算式"},
        {"append without part", 1, false, true, [](sheet::TSheetController& s) { s.Paste().pmMergeJssClick(); }, "您还没有选择分部"},
        {"append with nothing copied", 0, true, true, [](sheet::TSheetController& s) { s.Paste().pmMergeJssClick(); }, "您还没有复制子目或复制的子目已被清空"},
        {"append without current item", 1, true, false, [](sheet::TSheetController& s) { s.Paste().pmMergeJssClick(); }, "您还没有选择子目或没有子目可加计算式"},
        {"paste item without part", 1, false, true, [](sheet::TSheetController& s) { s.Paste().PmiDejssClick(); }, "您还没有选择分部"},
        {"block paste without part", 1, false, true, [](sheet::TSheetController& s) { s.Paste().btnBlockPasteClick(); }, "您还没有选择分部"},
        {"copy without part", 1, false, true, [](sheet::TSheetController& s) { s.Clipboard().copyspdClick(); }, "您还没有选择分部"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from a new project, with the items page active and two items, so that
        // earlier cases leave nothing behind.
        FreeProject();
        c->Window().ActivePage = sheet::SheetPage::Items;
        TwoItems();
        CopyRows(k.copiedRows == 0 ? std::vector<int>{} : k.copiedRows == 1 ? std::vector<int>{4} : std::vector<int>{2, 4});
        // Selecting node 0 leaves no part selected, which the "without part" cases need. The "no
        // current item" cases instead clear the edited item.
        if (!k.part)
            SelectNode(0);
        else if (!k.current)
            c->Edited().Load(nullptr);
        prompts.messages.clear();
        k.command(*c);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, gbk(k.text));
        EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
        // In every case the refusal leaves A's expression and the number of items unchanged.
        EXPECT_EQ(Items()->GetObject(0)->Jss, "2*3");
        EXPECT_EQ(Names().size(), 2u);
    }
}

TEST_F(ItemClipboardTest, CopyResultGivesFifteenSignificantDigitsWhateverTheDisplayFormat)
{
    TwoItems();
    // Setting 1/3 checks that the copy writes 15 significant digits ("0.333333333333333") whatever
    // the grid displays.
    Items()->GetObject(0)->JG = 1.0 / 3.0;
    c->Edited().Load(Items()->GetObject(0));
    c->Clipboard().pmJgCopyClick();
    EXPECT_EQ(clipboard, "0.333333333333333");
    // With no current item, the copy writes nothing and the clipboard keeps "unset".
    c->Edited().Load(nullptr);
    clipboard = "unset";
    c->Clipboard().pmJgCopyClick();
    EXPECT_EQ(clipboard, "unset");
}

TEST_F(ItemClipboardTest, BlockRowsCopyColumnByColumnAndEndBlockModeUnlessCtrlIsHeld)
{
    TwoItems();
    c->Input().StartBlockMode();
    // The block covers the quantity to expression columns of rows 1 to 4. Rows 1 and 3 get the
    // note texts n1 and n3 so they can be told apart.
    grid.setSelection({calccol::Quantity, 1, calccol::Expression, 4});
    grid.setCell(calccol::Expression, 1, "n1");
    grid.setCell(calccol::Expression, 3, "n3");
    // The text is built column by column with no separators: the quantity cells of rows 2 and 4,
    // then the expressions "2*3" and "4", run together as "2*34". Block mode stays on.
    c->Clipboard().CopyBlockRows(true, true);
    EXPECT_EQ(clipboard, grid.cell(calccol::Quantity, 2) + grid.cell(calccol::Quantity, 4) + "2*34");
    EXPECT_TRUE(c->State().BlockMode);
    // This call takes only the expression cells of rows 1 and 3 ("n1n3"), and it ends both block
    // mode and range selection.
    c->Clipboard().CopyBlockRows(false, false);
    EXPECT_EQ(clipboard, "n1n3");
    EXPECT_FALSE(c->State().BlockMode);
    EXPECT_FALSE(grid.options().rangeSelect);
}

} // namespace
} // namespace sheet_test
