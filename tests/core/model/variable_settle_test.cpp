// Items naming the reference part's variables kept in step with them: chains settle whatever their order,
// a cycle ends failed instead of running on, only the items naming variables are evaluated, and the table
// of variables tells when nothing changed.
#include "model_support.h"

#include "core/calc/zq_parser.h"
#include "core/model/item_eval.h"
#include "core/model/variable_settle.h"

#include <functional>
#include <vector>

using namespace modeltest;

namespace {

class VariableSettle : public ModelTest {
protected:
    TZqParser parser;
    TAppList project;

    TPartOb* AddPart(std::initializer_list<ItemSpec> items)
    {
        auto* part = new TPartOb;
        part->GGList = std::make_unique<TGGList>();
        Fill(*part->GGList, items);
        project.AddOb(part);
        return part;
    }
    static TGGOb& At(TPartOb* part, int i) { return *part->GGList->GetObject(i); }
};

TEST_F(VariableSettle, ChainsSettleWhateverTheirOrderAndOnlyItemsNamingVariablesAreEvaluated)
{
    // Every result stale; 墙面 reads 墙高 below it, which reads 墙长 below that.
    TPartOb* refs = AddPart({{"墙面", "", "<墙高>×2", 1}, {"墙高", "", "<墙长>＋1", 1}, {"墙长", "", "24＋12", 36}});
    TPartOb* other = AddPart({{"外墙砌体", "", "<墙长>×3", 90}, {"内墙", "", "<墙面>", 0},
                              {"门窗", "", "2×3", 99}, {"全角", "", "＜墙长＞×2", 0}});
    const TSettleResult r = SettleVariables(parser, &project, refs);

    EXPECT_DOUBLE_EQ(At(refs, 1).JG, 37);
    EXPECT_DOUBLE_EQ(At(refs, 0).JG, 74) << "read after what it reads";
    EXPECT_DOUBLE_EQ(At(other, 0).JG, 108);
    EXPECT_DOUBLE_EQ(At(other, 1).JG, 74);
    EXPECT_DOUBLE_EQ(At(other, 3).JG, 72) << "a full-width variable is a variable";
    EXPECT_DOUBLE_EQ(At(other, 2).JG, 99) << "an item naming no variable is left alone";
    for (TGGOb* item : {&At(refs, 0), &At(refs, 1), &At(other, 0), &At(other, 1), &At(other, 3)})
        EXPECT_EQ(item->State, gsEvaluated) << item->Mc;
    EXPECT_EQ(r.cyclic, 0);
    EXPECT_EQ(r.changed.size(), 5u);

    // Once settled, a second settling changes nothing.
    EXPECT_TRUE(SettleVariables(parser, &project, refs).changed.empty());
}

TEST_F(VariableSettle, CyclesEndFailedWithWhatNamesThemAndTheRestSettles)
{
    TPartOb* refs = AddPart({{"a", "", "<b>＋1", 0},
                             {"b", "", "<a>＋1", 0},
                             {"自身", "", "<自身>×2", 1},
                             {"读环", "", "<a>", 0},
                             {"长", "", "5", 5},
                             {"宽", "", "<长>×2", 0}});
    TPartOb* other = AddPart({{"x", "", "<b>×3", 7}, {"y", "", "<宽>＋<长>", 0}});
    const TSettleResult r = SettleVariables(parser, &project, refs);

    for (TGGOb* item : {&At(refs, 0), &At(refs, 1), &At(refs, 2), &At(refs, 3), &At(other, 0)}) {
        EXPECT_EQ(item->State, gsFailed) << item->Mc;
        EXPECT_DOUBLE_EQ(item->JG, 0) << item->Mc;
    }
    EXPECT_EQ(r.cyclic, 5);
    EXPECT_DOUBLE_EQ(At(refs, 5).JG, 10);
    EXPECT_DOUBLE_EQ(At(other, 1).JG, 15);
    EXPECT_EQ(At(other, 1).State, gsEvaluated);
}

TEST_F(VariableSettle, WithoutAReferencePartVariablesNameNothingAndTheParsersEventComesBack)
{
    TPartOb* part = AddPart({{"外墙砌体", "", "<墙长>×3", 108}});
    bool asked = false;
    parser.OnGetVar = [&](TZqParser&, std::string_view, long double&, bool&) { asked = true; };
    SettleVariables(parser, &project, nullptr);
    EXPECT_EQ(At(part, 0).State, gsFailed);
    EXPECT_DOUBLE_EQ(At(part, 0).JG, 0);
    EXPECT_FALSE(asked) << "the settling reads the reference part itself";
    EvaluateItem(parser, At(part, 0));
    EXPECT_TRUE(asked) << "the parser's own event is back";
    EXPECT_TRUE(SettleVariables(parser, nullptr, nullptr).changed.empty());
}

TEST_F(VariableSettle, ASummaryHeadTotalsDetailsThatChanged)
{
    TPartOb* refs = AddPart({{"墙长", "", "40", 40}});
    TPartOb* other = AddPart({{"独立基础", "A轴", "", 0}, {"x", "", "<墙长>", 30}, {"y", "", "2", 2}});
    other->GGList->DoRefGGType();
    ASSERT_EQ(At(other, 0).GGType, ggHead);
    SettleVariables(parser, &project, refs);
    EXPECT_DOUBLE_EQ(At(other, 0).JG, 42);
}

TEST_F(VariableSettle, TheTableMatchesUntilAVariableIsRenamedChangedAddedOrMovedOrLeavesItsState)
{
    TPartOb* refs = AddPart({{"墙长", "", "36", 36}, {"墙高", "", "3", 3}});
    TPartOb* other = AddPart({{"外墙砌体", "", "<墙长>×3", 108}});
    TVariableTable table;
    EXPECT_FALSE(table.Matches(refs)) << "nothing taken yet";
    table.Take(refs);
    EXPECT_TRUE(table.Matches(refs));
    EXPECT_FALSE(table.Matches(other)) << "another reference part";

    const std::vector<std::function<void()>> changes = {
        [&] { At(refs, 0).JG = 30; },
        [&] { At(refs, 0).State = gsFailed; }, // an item of a cycle evaluated alone leaves the failed state
        [&] { At(refs, 1).Mc = gbk("层高"); },
        [&] { refs->GGList->AddOb(MakeItem({"墙长", "", "1", 1})); },
        [&] { refs->GGList->InsertOb(0, refs->GGList->Extract(1)); },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        table.Take(refs);
        changes[k]();
        EXPECT_FALSE(table.Matches(refs)) << "change " << k;
    }
    table.Clear();
    EXPECT_FALSE(table.Matches(refs));
}

} // namespace
