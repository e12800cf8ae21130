// Items naming the reference part's variables kept in step with them: chains settle whatever their order,
// a cycle ends failed instead of running on (also one through a summary head's total), only the items naming
// variables are evaluated, and the table of variables tells when nothing changed.
#include "model_support.h"

#include "core/calc/zq_parser.h"
#include "core/model/item_eval.h"
#include "core/model/variable_index.h"
#include "core/model/variable_settle.h"

#include <functional>
#include <vector>

using namespace modeltest;

namespace {

using VariableSettle = ProjectTest;

TEST_F(VariableSettle, ChainsSettleWhateverTheirOrderAndOnlyItemsNamingVariablesAreEvaluated)
{
    // Every result stale; 墙面 reads 墙高 below it, which reads 墙长 below that.
    TPartOb* refs = AddPart({{"墙面", "", "<墙高>×2", 1}, {"墙高", "", "<墙长>＋1", 1}, {"墙长", "", "24＋12", 36}});
    // Once settled, 外墙砌体 gives 36×3 = 108 and 内墙 copies 墙面's 74. 门窗 would compute to 6, so its
    // stale 99 surviving shows it was not evaluated. 全角 writes its brackets full-width and still
    // gives 36×2 = 72.
    TPartOb* other = AddPart({{"外墙砌体", "", "<墙长>×3", 90}, {"内墙", "", "<墙面>", 0},
                              {"门窗", "", "2×3", 99}, {"全角", "", "＜墙长＞×2", 0}});
    // Settling is given the parser, the whole project and the reference part. It returns the items
    // whose results changed and a count of the items that ended in a cycle.
    const TSettleResult r = SettleVariables(parser, &project, refs);

    // 墙长 already holds 24＋12 = 36, so 墙高 becomes 36＋1 = 37 and 墙面 37×2 = 74, even though each
    // stands above the item it reads.
    EXPECT_DOUBLE_EQ(At(refs, 1).JG, 37);
    EXPECT_DOUBLE_EQ(At(refs, 0).JG, 74) << "read after what it reads";
    EXPECT_DOUBLE_EQ(At(other, 0).JG, 108);
    EXPECT_DOUBLE_EQ(At(other, 1).JG, 74);
    EXPECT_DOUBLE_EQ(At(other, 3).JG, 72) << "a full-width variable is a variable";
    EXPECT_DOUBLE_EQ(At(other, 2).JG, 99) << "an item naming no variable is left alone";
    for (TGGOb* item : {&At(refs, 0), &At(refs, 1), &At(other, 0), &At(other, 1), &At(other, 3)})
        EXPECT_EQ(item->State, gsEvaluated) << item->Mc;
    EXPECT_EQ(r.cyclic, 0);
    // Five results moved: 墙面 1→74, 墙高 1→37, 外墙砌体 90→108, 内墙 0→74 and 全角 0→72. 墙长's stale 36 was
    // already right, so it is not among them.
    EXPECT_EQ(r.changed.size(), 5u);

    // Once settled, a second settling changes nothing.
    EXPECT_TRUE(SettleVariables(parser, &project, refs).changed.empty());
}

TEST_F(VariableSettle, CyclesEndFailedWithWhatNamesThemAndTheRestSettles)
{
    // a and b read each other, 自身 reads itself and 读环 reads into the a–b loop, while 长 and 宽 form
    // a plain chain beside them.
    TPartOb* refs = AddPart({{"a", "", "<b>＋1", 0},
                             {"b", "", "<a>＋1", 0},
                             {"自身", "", "<自身>×2", 1},
                             {"读环", "", "<a>", 0},
                             {"长", "", "5", 5},
                             {"宽", "", "<长>×2", 0}});
    // x reaches the loop through b, so it fails too. y reads only the chain: 宽 = 5×2 = 10, so y =
    // 10＋5 = 15.
    TPartOb* other = AddPart({{"x", "", "<b>×3", 7}, {"y", "", "<宽>＋<长>", 0}});
    const TSettleResult r = SettleVariables(parser, &project, refs);

    for (TGGOb* item : {&At(refs, 0), &At(refs, 1), &At(refs, 2), &At(refs, 3), &At(other, 0)}) {
        EXPECT_EQ(item->State, gsFailed) << item->Mc;
        // A failed item's result is set to 0 whatever it held before: x had a stale 7 and 自身 a
        // stale 1.
        EXPECT_DOUBLE_EQ(item->JG, 0) << item->Mc;
    }
    // The count takes items that read into a cycle as well as its members: a, b, 自身, 读环 and x.
    EXPECT_EQ(r.cyclic, 5);
    EXPECT_DOUBLE_EQ(At(refs, 5).JG, 10);
    EXPECT_DOUBLE_EQ(At(other, 1).JG, 15);
    EXPECT_EQ(At(other, 1).State, gsEvaluated);
}

// Each pass builds its own project: one head H with a part name and no formula, then k details
// each reading <H>, so every detail feeds the head it reads.
TEST_F(VariableSettle, ADetailNamingItsOwnHeadIsACycleForAnyNumberOfDetails)
{
    // Counts run from one detail to a thousand, with 31, 32 and 33 checked side by side.
    for (const int k : {1, 2, 31, 32, 33, 100, 1000}) {
        SCOPED_TRACE(k);
        TAppList project;
        auto* refs = new TPartOb;
        refs->GGList = std::make_unique<TGGList>();
        refs->GGList->AddOb(MakeItem({"H", "A轴", "", 0}));
        for (int i = 0; i < k; ++i)
            refs->GGList->AddOb(MakeItem({"d", "", "<H>＋1", 1}));
        project.AddOb(refs);
        auto* other = new TPartOb;
        other->GGList = std::make_unique<TGGList>();
        other->GGList->AddOb(MakeItem({"读H", "", "<H>×2", 5}));
        project.AddOb(other);
        TGGList& list = *refs->GGList;

        // At open, and again after a command changed the reference part: every detail is a cycle.
        TVariableIndex index;
        // Round 0 settles a fresh index. Before round 1 the last detail's formula becomes <H>＋2,
        // as an edit would, and the same index settles again with the same outcome.
        for (int round = 0; round < 2; ++round) {
            index.SettleAll(parser, &project, refs);
            for (int i = 1; i <= k; ++i) {
                ASSERT_EQ(list.GetObject(i)->State, gsFailed) << "round " << round << ", detail " << i;
                ASSERT_DOUBLE_EQ(list.GetObject(i)->JG, 0);
            }
            // Failed details count as 0, so the head totals 0.
            EXPECT_DOUBLE_EQ(list.GetObject(0)->JG, 0) << "the head totals failed details";
            EXPECT_EQ(other->GGList->GetObject(0)->State, gsFailed) << "naming the head names the cycle";
            EXPECT_DOUBLE_EQ(other->GGList->GetObject(0)->JG, 0);
            list.GetObject(k)->Jss = gbk("<H>＋2");
        }
        // The one-shot settling agrees.
        EXPECT_EQ(SettleVariables(parser, &project, refs).cyclic, k + 1);
        EXPECT_EQ(list.GetObject(1)->State, gsFailed);
    }
}

// 墙 totals 17, so 面积 reads it as 34 even though 面积 stands first. H1 and H2 each head a detail that
// reads the other head, which closes a loop.
TEST_F(VariableSettle, HeadsTotalBeforeTheyAreReadAndCyclesThroughHeadsFail)
{
    // 墙 totals 2 and <长>×3 = 15: read after its details even though they stand below it.
    TPartOb* refs = AddPart({{"面积", "", "<墙>×2", 0},
                             {"墙", "A轴", "", 0},
                             {"x", "", "2", 2},
                             {"y", "", "<长>×3", 0},
                             {"长", "外", "5", 5},
                             // Two heads feeding each other through a detail each, and one reading them.
                             {"H1", "B轴", "", 0},
                             {"a", "", "<H2>＋1", 0},
                             {"H2", "C轴", "", 0},
                             {"b", "", "<H1>＋1", 0},
                             {"读环", "E轴", "<H1>", 0},
                             // A chain crossing a head without closing on it.
                             {"H3", "D轴", "", 0},
                             {"c", "", "<面积>＋1", 0}});
    const TSettleResult r = SettleVariables(parser, &project, refs);
    EXPECT_DOUBLE_EQ(At(refs, 1).JG, 17);
    EXPECT_DOUBLE_EQ(At(refs, 0).JG, 34);
    // c = 34＋1 = 35, and H3, whose only detail is c, totals 35: a chain that crosses a head
    // without coming back to it settles normally.
    EXPECT_DOUBLE_EQ(At(refs, 11).JG, 35);
    EXPECT_DOUBLE_EQ(At(refs, 10).JG, 35);
    // Items 6 and 8 are the details a and b of the H1/H2 loop, and 9 is 读环, which reads H1.
    for (int i : {6, 8, 9}) {
        EXPECT_EQ(At(refs, i).State, gsFailed) << At(refs, i).Mc;
        EXPECT_DOUBLE_EQ(At(refs, i).JG, 0) << At(refs, i).Mc;
    }
    // Three cyclic items: a, b and 读环.
    EXPECT_EQ(r.cyclic, 3);
}

TEST_F(VariableSettle, EveryItemNamingEveryOtherEndsFailed)
{
    // Each of the 300 items reads all 299 others, so every item lies on a cycle.
    constexpr int n = 300;
    auto* refs = new TPartOb;
    refs->GGList = std::make_unique<TGGList>();
    for (int i = 0; i < n; ++i) {
        std::string jss;
        // Builds <v0>＋<v1>… for item i. It skips item i's own name and puts the full-width plus
        // only between terms.
        for (int k = 0; k < n; ++k)
            if (k != i)
                jss += (jss.empty() ? "" : gbk("＋")) + "<v" + std::to_string(k) + ">";
        refs->GGList->AddOb(MakeItem({"v" + std::to_string(i), "", "", 1}));
        // The formula is set after MakeItem, so the spec carries an empty formula and a stale
        // result of 1.
        refs->GGList->GetObject(i)->Jss = jss;
    }
    project.AddOb(refs);
    EXPECT_EQ(SettleVariables(parser, &project, refs).cyclic, n);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(At(refs, i).State, gsFailed) << i;
}

TEST_F(VariableSettle, WithoutAReferencePartVariablesNameNothingAndTheParsersEventComesBack)
{
    // With no reference part, <墙长> names no variable, so the item fails and its stale 108 becomes
    // 0.
    TPartOb* part = AddPart({{"外墙砌体", "", "<墙长>×3", 108}});
    bool asked = false;
    // The handler only records that the parser asked for a variable.
    parser.OnGetVar = [&](TZqParser&, std::string_view, long double&, bool&) { asked = true; };
    SettleVariables(parser, &project, nullptr);
    EXPECT_EQ(At(part, 0).State, gsFailed);
    EXPECT_DOUBLE_EQ(At(part, 0).JG, 0);
    // Settling does not call the installed handler, yet the later EvaluateItem does, so settling
    // puts the handler back before it returns.
    EXPECT_FALSE(asked) << "the settling reads the reference part itself";
    EvaluateItem(parser, At(part, 0));
    EXPECT_TRUE(asked) << "the parser's own event is back";
    // With neither a project nor a reference part, nothing changes.
    EXPECT_TRUE(SettleVariables(parser, nullptr, nullptr).changed.empty());
}

// The head 独立基础 totals its details after x settles: 40＋2 = 42, not the stale 30＋2.
TEST_F(VariableSettle, ASummaryHeadTotalsDetailsThatChanged)
{
    TPartOb* refs = AddPart({{"墙长", "", "40", 40}});
    TPartOb* other = AddPart({{"独立基础", "A轴", "", 0}, {"x", "", "<墙长>", 30}, {"y", "", "2", 2}});
    // DoRefGGType assigns each item's GGType, marking 独立基础 as a head before settling.
    other->GGList->DoRefGGType();
    ASSERT_EQ(At(other, 0).GGType, ggHead);
    SettleVariables(parser, &project, refs);
    EXPECT_DOUBLE_EQ(At(other, 0).JG, 42);
}

// Take records a reference part and Matches says whether that part still looks the same.
TEST_F(VariableSettle, TheTableMatchesUntilAVariableIsRenamedChangedAddedOrMovedOrLeavesItsState)
{
    TPartOb* refs = AddPart({{"墙长", "", "36", 36}, {"墙高", "", "3", 3}});
    TPartOb* other = AddPart({{"外墙砌体", "", "<墙长>×3", 108}});
    TVariableTable table;
    EXPECT_FALSE(table.Matches(refs)) << "nothing taken yet";
    table.Take(refs, TCyclicVariables{});
    EXPECT_TRUE(table.Matches(refs));
    EXPECT_FALSE(table.Matches(other)) << "another reference part";

    // Each change alters one thing the table must notice: a result, a state, a name, a formula, an
    // added item or a new order.
    const std::vector<std::function<void()>> changes = {
        [&] { At(refs, 0).JG = 30; },
        [&] { At(refs, 0).State = gsFailed; }, // an item of a cycle evaluated alone leaves the failed state
        [&] { At(refs, 1).Mc = gbk("层高"); },
        [&] { At(refs, 1).Jss = gbk("<墙长>"); }, // the same value, but now it reads another variable
        [&] { refs->GGList->AddOb(MakeItem({"墙长", "", "1", 1})); },
        [&] { refs->GGList->InsertOb(0, refs->GGList->Extract(1)); },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        // A fresh Take before each change, so each check sees only that one change.
        table.Take(refs, TCyclicVariables{});
        changes[k]();
        EXPECT_FALSE(table.Matches(refs)) << "change " << k;
    }
    // Clear drops the recorded state, so nothing matches.
    table.Clear();
    EXPECT_FALSE(table.Matches(refs));
}

} // namespace
