// The expression wizard's operations: adding, deleting and replacing a text in one field of many items,
// walking characters (ASCII letters fold, double-byte characters never split), the question per item, the
// unit correction and the result code.
#include "tools/logic/gg_jss_xd.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/check_tree.h"
#include "core/view/tree_view.h"
#include "support/fake_prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cp936::gbk;
using namespace jssxd;

namespace {

// The fixture puts every item made by Item into one part's list, and items keeps the same pointers
// in creation order so Run hands exactly these to the wizard.
class Wizard : public ::testing::Test {
protected:
    testing_support::FakePrompts prompts;
    TAppList project;
    std::vector<TGGOb*> items;

    void SetUp() override { RegisterModelClasses(); }
    TGGOb* Item(const std::string& jss, const std::string& unit = "", const std::string& name = "n")
    {
        // The first call creates part 0 and its item list; later calls reuse them, so all items of
        // a test share one list.
        if (project.Count() == 0)
            project.AddOb(new TPartOb);
        TPartOb* part = project.GetObject(0);
        if (!part->GGList)
            part->GGList = std::make_unique<TGGList>();
        auto* item = new TGGOb;
        item->Mc = name;
        item->Jss = jss;
        item->DW = unit;
        part->GGList->AddOb(item);
        items.push_back(item);
        return item;
    }
    // AskThrough routes the wizard's per-item questions to the fake prompts, which hold the queued
    // answers and record each message for the tests to check.
    int Run(WizardChoice choice) { return Execute(choice, items, AskThrough(prompts)); }
};

} // namespace

// Each case runs on one fresh item whose unit field holds value, then checks the result code and
// the unit afterwards.
TEST_F(Wizard, TextOperationsWalkCharacters)
{
    const std::string shu = gbk("数");
    struct Case {
        const char* what;
        CmdKind command;
        std::string value, text, with, expected;
    } cases[] = {
        {"delete M removes both letters", CmdDelete, "1m+2M", "M", "", "1+2"},
        {"delete m is absent from 1M", CmdDelete, "1M", "m", "", "1M"},
        {"add to an empty field", CmdAdd, "", "abc", "", "abc"},
        {"replace with an empty search changes nothing", CmdReplace, "100m", "", gbk("米"), "100m"},
        {"replace ignores case once present", CmdReplace, "100m 100M", "100m", "x", "x x"},
        // "丮" is 0x81 'M' and "乵" 0x81 'm': a letter never matches a trail byte, in either case.
        {"a trail byte is no letter", CmdDelete, gbk("丮乵") + "M", "M", "", gbk("丮乵")},
        {"a trail byte is not replaced", CmdReplace, gbk("丮") + "m", "m", "x", gbk("丮") + "x"},
        {"a double-byte character is matched whole", CmdReplace, shu + gbk("米") + shu, gbk("米"), "m",
         shu + "m" + shu},
    };
    // Clearing items makes Run see only the new item, although items from earlier rounds stay in
    // the part's list.
    for (const Case& c : cases) {
        items.clear();
        TGGOb* item = Item("", c.value);
        WizardChoice choice;
        // Working on the unit, a text field, makes every run report ResultTextField whether or not
        // the text changed.
        choice.Field = FieldUnit;
        choice.Command = c.command;
        choice.Text = c.text;
        choice.NewText = c.with;
        EXPECT_EQ(Run(choice), ResultTextField) << c.what;
        EXPECT_EQ(item->DW, c.expected) << c.what;
    }
}

TEST_F(Wizard, FieldsAreReadAndWrittenByIndex)
{
    TGGOb* item = Item("2", "m", "1-1|土");
    item->Part = "P";
    const std::string expected[] = {"P", "1-1|土", "2", "m"};
    // Field indexes run from FieldPart to FieldUnit in the order of expected; each field is read,
    // then written back with "+" appended, and the name is read and written whole.
    for (int field = FieldPart; field <= FieldUnit; ++field) {
        std::string text;
        ASSERT_TRUE(GGFieldAccess(*item, text, field, false));
        EXPECT_EQ(text, expected[field]);
        text += "+";
        ASSERT_TRUE(GGFieldAccess(*item, text, field, true));
    }
    EXPECT_EQ(item->Mc, "1-1|土+") << "a quota row's whole name";
    std::string text;
    // An index above or below the field range makes GGFieldAccess return false for both reading
    // and writing.
    EXPECT_FALSE(GGFieldAccess(*item, text, 4, false));
    EXPECT_FALSE(GGFieldAccess(*item, text, -1, true));
}

TEST_F(Wizard, UnitReplacedWithTheExpressionCorrected)
{
    // With correction on, an item whose unit is replaced has its expression wrapped in parentheses
    // and followed by operator and operand, so "2×3" becomes "(2×3)÷100" and an empty expression
    // becomes "()÷100".
    TGGOb* changed = Item(gbk("2×3"), "100m");
    TGGOb* empty = Item("", "100m");
    // Its unit holds no "100m", so nothing is replaced and its expression keeps "7".
    TGGOb* skipped = Item("7", gbk("米"));
    // A summary head (a location, no expression) stays one: its blank expression is not wrapped.
    TGGOb* head = Item("", "100m", gbk("砖墙"));
    head->Part = gbk("一层");
    WizardChoice choice;
    choice.Field = FieldUnit;
    choice.Command = CmdReplace;
    choice.Text = "100m";
    choice.NewText = gbk("米");
    choice.Correct = true;
    choice.Operator = gbk("÷");
    choice.Operand = "100";
    // Correction turns what would be a text-field result into ResultExpressions.
    EXPECT_EQ(Run(choice), ResultExpressions);
    EXPECT_EQ(changed->DW, gbk("米"));
    EXPECT_EQ(changed->Jss, gbk("(2×3)÷100"));
    EXPECT_EQ(empty->Jss, gbk("()÷100"));
    EXPECT_EQ(skipped->Jss, "7") << "an item left alone is not wrapped";
    EXPECT_EQ(head->DW, gbk("米"));
    EXPECT_EQ(head->Jss, "");
}

TEST_F(Wizard, QuestionPerItemAndCancelEndsTheWalk)
{
    for (const char* name : {"a", "b", "c", "d"})
        Item("1", "", name);
    // The answers are Yes for a, No for b and Cancel for c; the cancel stops the walk, so d is
    // never asked and only a gets "+1".
    prompts.messageAnswers = {ports::MsgResult::Yes, ports::MsgResult::No, ports::MsgResult::Cancel};
    WizardChoice choice;
    choice.Field = FieldJss;
    choice.Command = CmdAdd;
    choice.Text = "+1";
    choice.Ask = true;
    EXPECT_EQ(Run(choice), ResultExpressions);
    // Three messages and not four prove the walk ended at the cancel.
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].text, gbk("你要在项目: \r\n    a\r\n中进行添加操作吗？"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].buttons, ports::MsgButtons::YesNoCancel);
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Question);
    std::vector<std::string> jss;
    for (const TGGOb* item : items)
        jss.push_back(item->Jss);
    EXPECT_EQ(jss, (std::vector<std::string>{"1+1", "1", "1", "1"}));
}

TEST_F(Wizard, ResultCodes)
{
    // Every case deletes "absent", which no field holds, so nothing changes and only the result
    // code differs between cases.
    Item("1", "m");
    struct Case {
        const char* what;
        int field;
        bool correct;
        int result;
    } cases[] = {
        {"no field chosen", -1, false, ResultNothing},
        {"a text field", FieldName, false, ResultTextField},
        {"expressions, even unchanged", FieldJss, false, ResultExpressions},
        {"a corrected text field", FieldUnit, true, ResultExpressions},
    };
    for (const Case& c : cases) {
        WizardChoice choice;
        choice.Field = c.field;
        choice.Command = CmdDelete;
        choice.Text = "absent";
        choice.Correct = c.correct;
        EXPECT_EQ(Run(choice), c.result) << c.what;
    }
    // The expression is unchanged after all cases, even though two runs reported
    // ResultExpressions.
    EXPECT_EQ(items[0]->Jss, "1");
}

// Two items in part 0 and one in a second part give three scopes, with b as the current item: the
// whole project, the first part, and b alone; without a current item the item scope is empty.
TEST_F(Wizard, ScopesAndTheSelectionTree)
{
    TGGOb* a = Item("1", "", "a");
    TGGOb* b = Item("1", "", "b");
    auto* second = new TPartOb;
    second->GGList = std::make_unique<TGGList>();
    auto* c = new TGGOb;
    second->GGList->AddOb(c);
    project.AddOb(second);
    const TPartOb* first = project.GetObject(0);

    EXPECT_EQ(ItemsOfScope(ScopeProject, project, first, b, {}), (std::vector<TGGOb*>{a, b, c}));
    EXPECT_EQ(ItemsOfScope(ScopePart, project, first, b, {}), (std::vector<TGGOb*>{a, b}));
    EXPECT_EQ(ItemsOfScope(ScopeItem, project, first, b, {}), (std::vector<TGGOb*>{b}));
    EXPECT_TRUE(ItemsOfScope(ScopeItem, project, first, nullptr, {}).empty());

    TMyCustomTreeView tree;
    TCheckTree check{tree};
    FillGcTree(tree, project);
    // The tree has one root, one node per part and one per item, giving 1 + 2 + 3 = 6 nodes.
    ASSERT_EQ(tree.GetCount(), 1 + 2 + 3);
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Text(), gbk("当前工程"));
    EXPECT_TRUE(CollectCheckedGG(tree).empty()) << "nothing ticked";
    // Ticking c first and then the first part, which ticks a and b, still collects the items in
    // tree order.
    check.SetChecked(tree.GetNodeFromIndex(5), true); // c
    check.SetChecked(tree.GetNodeFromIndex(1), true); // the first part: a and b
    EXPECT_EQ(CollectCheckedGG(tree), (std::vector<TGGOb*>{a, b, c}));

    TAppList none;
    // Refilling from an empty project removes the previous nodes and adds none, not even a root.
    FillGcTree(tree, none);
    EXPECT_EQ(tree.GetCount(), 0);
}
