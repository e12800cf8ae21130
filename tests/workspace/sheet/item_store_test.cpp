// The current item stored and evaluated when the user leaves it, references to the reference part, and
// every item evaluated again.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "workspace/sheet/variable_settling.h"

using cp936::gbk;

namespace sheet_test {
namespace {

// Typing "<" and a name and then End closes the reference with ">", and "*" is stored as "×"; the
// result 10 from ×2 means the referenced item gives 5, and 17 − 10 = 7 comes from the name a＋b.
TEST_F(Typing, ReferencesReadTheReferencePart)
{
    TwoItems();
    Type("<墙体");
    End();
    Type("*2");
    EXPECT_EQ(First()->Jss, gbk("<墙体>×2"));
    EXPECT_DOUBLE_EQ(First()->JG, 10);
    Type("+<a+b");
    End();
    EXPECT_EQ(First()->Jss, gbk("<墙体>×2＋<a＋b>"));
    EXPECT_DOUBLE_EQ(First()->JG, 17) << "a name with an operator is still found";

    // With the part at index 1 forgotten there is no reference part, so the next edit's evaluation
    // fails on the unknown variable.
    c->Parts().ForgetFreedPart(project.GetObject(1)); // the reference part deleted
    Type("+1");
    EXPECT_EQ(First()->State, gsFailed) << "without a reference part the variable is unknown";
}

TEST_F(Typing, LeavingTheItemStoresAndEvaluatesIt)
{
    TwoItems();
    Type("2*4");
    // Moving to row 4, the second item's expression row, stores the first item as 2×4 and
    // evaluates it to 8.
    grid.setCurrentCell(calccol::Expression, 4);
    EXPECT_EQ(First()->Jss, gbk("2×4"));
    EXPECT_DOUBLE_EQ(First()->JG, 8);
    EXPECT_EQ(c->Edited().Item(), Second());
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Expression, 0), "4");
}

TEST_F(Typing, EvaluatingEverythingReadsTheReferencePartFirst)
{
    // The reference part is added after the part that reads it, yet 墙体 is evaluated first, so 甲
    // gets 5×2 = 10.
    TPartOb* part = AddPart("土方");
    AddItem(part, "甲", gbk("<墙体>×2"));
    TPartOb* refs = AddPart("引用");
    refs->IsRefer = true;
    TGGOb* wall = AddItem(refs, "墙体", gbk("2＋3"));
    ShowPart(1);
    c->Items().EvaluateAllItems();
    EXPECT_DOUBLE_EQ(wall->JG, 5);
    EXPECT_DOUBLE_EQ(part->GetGgList()->GetObject(0)->JG, 10) << "no stale reference value";
}

TEST_F(Typing, EvaluatingEverythingLeavesSummaryHeadsWithTheirTotalsInPartsNotShown)
{
    TPartOb* shown = AddPart("显示");
    AddItem(shown, "甲", "1");
    TPartOb* other = AddPart("基础");
    TGGOb* head = AddItem(other, "独立基础", "");
    head->Part = gbk("A轴");
    AddItem(other, "x", gbk("2×3"));
    AddItem(other, "y", "7.824");
    ShowPart(0);
    // The head has an empty expression and a location, and its total is the details after it: 2×3
    // + 7.824 = 13.824.
    c->Items().EvaluateAllItems();
    EXPECT_DOUBLE_EQ(head->JG, 13.824) << "the head totals its details without its part being shown";
}

TEST_F(Typing, AChangedVariableReachesAnotherPartWhenItIsShownOrTheProjectIsRead)
{
    TPartOb* refs = AddPart("引用");
    refs->IsRefer = true;
    TGGOb* wall = AddItem(refs, "墙体", "5", 5);
    TPartOb* shown = AddPart("土方");
    TGGOb* reader = AddItem(shown, "甲", gbk("<墙体>×2"), 10);
    TPartOb* other = AddPart("基础");
    TGGOb* waiting = AddItem(other, "乙", gbk("<墙体>＋1"), 6);
    ShowPart(1);
    // Row 2 is the reference item's expression row; typing 0 at its end turns 5 into 50.
    ClickExpression(2);
    End();
    Type("0");
    ASSERT_EQ(wall->Jss, "50");
    EXPECT_DOUBLE_EQ(reader->JG, 10) << "not shown: it waits";
    // Showing the reader's part settles it against the new value: 50×2 = 100.
    ShowPart(2);
    EXPECT_DOUBLE_EQ(reader->JG, 100);
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "100.00") << "shown as it is now";

    // The third part is read by totals and saving: settled first.
    EXPECT_DOUBLE_EQ(waiting->JG, 6);
    // Settling the whole project reaches the part that was never shown: 50 + 1 = 51.
    SettleWholeProject(c->State(), c->Context());
    EXPECT_DOUBLE_EQ(waiting->JG, 51);
}

TEST_F(Typing, AnItemTooLongForTheEvaluatorTellsWhyWhenItIsEntered)
{
    // A name of 64 × 1024 = 65536 bytes is more than the evaluator takes, so showing the part
    // fails the reader and leaves a message.
    const std::string name(64 * 1024, 'a');
    TPartOb* refs = AddPart("引用");
    refs->IsRefer = true;
    AddItem(refs, name.c_str(), "5", 5);
    TPartOb* part = AddPart("土方");
    TGGOb* reader = AddItem(part, "甲", "<" + name + ">", 5);
    ShowPart(2);
    EXPECT_EQ(reader->State, gsFailed);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, gbk("变量名超过65534字节，无法计算！"));
}

} // namespace
} // namespace sheet_test
