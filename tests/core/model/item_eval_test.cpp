// Evaluating an item as every part of the program does: typed operators folded, a trailing operator left
// out while typing, the result and state from the evaluator, and the state's colour.
#include "model_support.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/item_eval.h"

#include <string>

using namespace modeltest;

namespace {

TEST(FoldExpressionLine, AsciiOperatorsTurnFullWidthEqualsGoAndTheCaretFollows)
{
    struct Case {
        const char* typed;
        int caret;
        const char* stored;
        int caretAfter;
    } cases[] = {
        {"2*3", 2, "2×3", 3},           // the caret after "*" moves past its second byte
        {"=2+3", 4, "2＋3", 4},         // "=" before the caret goes, "+" adds a byte
        {"2＝3", 1, "23", 1},           // a full-width "=" after the caret goes too
        {"(a-b)/[c]", 0, "(a－b)÷［c］", 0},
        {"长2", 3, "长2", 3},           // double-byte characters stay as they are
    };
    for (const Case& k : cases) {
        std::string text = gbk(k.typed);
        int caret = k.caret;
        FoldExpressionLine(text, caret);
        EXPECT_EQ(text, gbk(k.stored)) << k.typed;
        EXPECT_EQ(caret, k.caretAfter) << k.typed;
    }
}

TEST(ExpressionToEvaluate, OneTrailingFullWidthOperatorAndTrailingBlanksAreLeftOut)
{
    struct Case {
        std::string jss, evaluated;
    } cases[] = {
        {gbk("2×3＋  "), gbk("2×3")},
        {gbk("2×3－－"), gbk("2×3－")}, // only one
        {gbk("2÷"), "2"},
        {gbk("＋"), ""},
        {gbk("2×3"), gbk("2×3")},
        {"2+", "2+"}, // ASCII operators are never stored, so never left out
        // The last two bytes read "＋" only as a trail byte and a single byte: no operator there.
        {std::string("\xB0\xA3\xAB"), std::string("\xB0\xA3\xAB")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ExpressionToEvaluate(k.jss), k.evaluated) << k.jss;
}

class ItemEvaluation : public ModelTest {
protected:
    TZqParser parser;
    TGGOb item;
};

TEST_F(ItemEvaluation, AnItemTakesItsResultAndStateAndAFailureLeavesZero)
{
    item.Jss = gbk("2×3＋");
    EvaluateItem(parser, item);
    EXPECT_DOUBLE_EQ(item.JG, 6.0) << "the trailing operator is the user still typing";
    EXPECT_EQ(item.State, gsEvaluated);

    EvaluateInto(parser, item, gbk("2×（3"));
    EXPECT_EQ(item.JG, 0.0);
    EXPECT_EQ(item.State, gsFailed);

    const TEvaluation live = EvaluateTyped(parser, gbk("1.5×2－"));
    EXPECT_FALSE(live.failed);
    EXPECT_DOUBLE_EQ(static_cast<double>(live.value), 3.0);
    EXPECT_EQ(live.State(), gsEvaluated);
    EXPECT_EQ(Evaluate(parser, gbk("2×（3")).State(), gsFailed);
}

TEST_F(ItemEvaluation, TheColourFollowsTheState)
{
    EXPECT_EQ(ItemTextColor(gsNotEvaluated), DefClr);
    EXPECT_EQ(ItemTextColor(gsEvaluated), RightClr);
    EXPECT_EQ(ItemTextColor(gsFailed), ErrorClr);
    EXPECT_EQ(ItemTextColor(7), DefClr) << "a state no evaluation gives shows as not evaluated";
}

} // namespace

namespace {

TPartOb* AddPart(TAppList& project, std::initializer_list<ItemSpec> items)
{
    auto* part = new TPartOb;
    part->GGList = std::make_unique<TGGList>();
    Fill(*part->GGList, items);
    project.AddOb(part);
    return part;
}

TEST_F(ItemEvaluation, EvaluatingAProjectLeavesEverySummaryHeadWithItsDetailsTotal)
{
    // Results as stale as a change of delimiters leaves them; the head's own blank expression gives 0.
    TAppList project;
    TPartOb* first = AddPart(project, {{"独立基础", "A轴", "", 99},
                                       {"x", "", "2×3", 1},
                                       {"y", "", "<w>＋1", 1},
                                       {"1-1|z", "", "", 7}});
    TPartOb* refs = AddPart(project, {{"w", "", "4", 0}});
    parser.OnGetVar = [&](TZqParser&, std::string_view name, long double& value, bool& found) {
        double v = 0;
        if (refs->GGList->FindBl(name, v)) {
            value = v;
            found = true;
        }
    };
    EvaluateProject(parser, &project, refs);

    const TGGList& items = *first->GGList;
    EXPECT_DOUBLE_EQ(items.GetObject(1)->JG, 6.0);
    EXPECT_DOUBLE_EQ(items.GetObject(2)->JG, 5.0) << "the reference part is evaluated first";
    EXPECT_DOUBLE_EQ(items.GetObject(0)->JG, 11.0) << "the head totals its details";
    EXPECT_EQ(items.GetObject(0)->GGType, ggHead);
    EXPECT_EQ(items.GetObject(0)->HzJss, gbk("6.00＋5.00"));
    EXPECT_DOUBLE_EQ(items.GetObject(3)->JG, 0.0);
    EXPECT_EQ(items.GetObject(3)->GGType, ggOrdinary);
    EvaluateProject(parser, nullptr, nullptr);
}

TEST_F(ItemEvaluation, AnExpressionBeyondTheEvaluatorsLengthFailsAndTellsWhy)
{
    // The variable exists, but its name alone is longer than the evaluator reads.
    const std::string name(64 * 1024, 'a');
    TGGList refs;
    Fill(refs, {{"", "", "1", 1}});
    refs.GetObject(0)->Mc = name;
    parser.OnGetVar = [&](TZqParser&, std::string_view variable, long double& value, bool& found) {
        double v = 0;
        if (refs.FindBl(variable, v)) {
            value = v;
            found = true;
        }
    };
    struct Case {
        std::string jss;
        const char* why;
    };
    for (const Case& c : {Case{"<" + name + ">", "变量名超过65534字节，无法计算！"},
                          Case{gbk("＜") + name + gbk("＞×２"), "变量名超过65534字节，无法计算！"},
                          Case{std::string(65535, '1'), "计算式超过65534字节，无法计算！"},
                          Case{"<" + std::string(100, 'a') + ">" + std::string(65534, ' '), ""},
                          Case{std::string(65534, '1'), ""}}) {
        TGGOb item;
        item.Jss = c.jss;
        EXPECT_EQ(LengthFailureText(item.Jss), gbk(c.why)) << c.jss.size();
        if (*c.why) {
            EvaluateItem(parser, item);
            EXPECT_EQ(item.State, gsFailed) << c.jss.size();
        }
    }
}

} // namespace
