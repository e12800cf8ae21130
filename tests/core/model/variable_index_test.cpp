// The project's index of items naming variables: the lookup finds what FindBl finds, the index files the
// items as they are stored, added and deleted, and a change of a variable evaluates only the items naming it,
// part by part as they are settled; nothing settled is left stale.
#include "model_support.h"

#include "core/calc/zq_parser.h"
#include "core/model/item_eval.h"
#include "core/model/variable_index.h"
#include "core/model/variable_lookup.h"

#include <string>
#include <vector>

using namespace modeltest;

namespace {

using VariableIndex = ProjectTest;

TEST_F(VariableIndex, TheLookupFindsWhatFindBlFinds)
{
    TGGList list;
    Fill(list, {{"a+b", "", "1", 1},
                {"a＋b", "", "2", 2},
                {"墙长", "", "3", 3},
                {"墙长", "", "4", 4},
                {"p－q×r÷s［t］", "", "5", 5},
                {"m+n", "", "6", 6},
                {"（１）", "", "7", 7},
                {"L", "", "8", 8},
                {"", "", "9", 9}});
    TVariableLookup lookup;
    lookup.Build(&list);
    for (const char* variable : {"<a+b>", "<a＋b>", "<A+B>", "<墙长>", "<p－q×r÷s［t］>", "<p-q*r/s[t]>", "<m＋n>",
                                 "<m+n>", "<(1)>", "<（１）>", "<L>", "L", "<l>", "<>", "", "<墙长", "<外墙>"}) {
        const std::string name = gbk(variable);
        EXPECT_EQ(lookup.Find(name), list.FindBlItem(name)) << variable;
    }
    EXPECT_EQ(lookup.Find(gbk("<墙长>")), list.GetObject(2)) << "the first of that name";
    lookup.Build(nullptr);
    EXPECT_EQ(lookup.Find("<L>"), nullptr);
}

TEST_F(VariableIndex, NamedVariablesAreReadAsTheEvaluatorReadsThem)
{
    using Keys = std::vector<std::string>;
    EXPECT_EQ(NamedVariableKeys(gbk("＜墙长＞×２＋<墙长>＋<a＋b>")), (Keys{"<a+b>", gbk("<墙长>")}));
    EXPECT_EQ(NamedVariableKeys(gbk("<a<b>＋<c")), (Keys{"<a<b>", "<c"}));
    EXPECT_TRUE(NamedVariableKeys(gbk("２×３＞")).empty());
}

TEST_F(VariableIndex, ItemsAreFiledAsTheyAreStoredAddedAndDeleted)
{
    TPartOb* refs = AddPart({{"墙长", "", "10", 10}, {"墙高", "", "3", 3}});
    TPartOb* part = AddPart({{"x", "", "<墙长>×2", 0}, {"y", "", "<墙长>＋<墙高>", 0}, {"z", "", "2", 2}});
    TVariableIndex index;
    EXPECT_TRUE(index.ItemsNaming(part, gbk("<墙长>")).empty()) << "not read yet";
    index.SettleAll(parser, &project, refs);
    EXPECT_EQ(index.ItemsNaming(part, gbk("<墙长>")), (std::vector<TGGOb*>{&At(part, 0), &At(part, 1)}));
    EXPECT_EQ(index.ItemsNaming(part, gbk("＜墙高＞")), (std::vector<TGGOb*>{&At(part, 1)}));

    // Stored with another expression.
    At(part, 0).Jss = gbk("<墙高>");
    EvaluateItem(parser, At(part, 0));
    index.ItemStored(part, &At(part, 0));
    At(part, 2).Jss = gbk("<墙长>");
    index.ItemStored(part, &At(part, 2));
    EXPECT_EQ(index.ItemsNaming(part, gbk("<墙长>")), (std::vector<TGGOb*>{&At(part, 1), &At(part, 2)}));
    EXPECT_EQ(index.ItemsNaming(part, gbk("<墙高>")), (std::vector<TGGOb*>{&At(part, 1), &At(part, 0)}));

    // Added and deleted: read again when the part next settles, and the new item is evaluated then.
    part->GGList->DeleteAt(1);
    part->GGList->AddOb(MakeItem({"w", "", "<墙高>＋1", 0}));
    index.SettlePart(parser, refs, part);
    EXPECT_EQ(index.ItemsNaming(part, gbk("<墙高>")), (std::vector<TGGOb*>{&At(part, 0), &At(part, 2)}));
    EXPECT_DOUBLE_EQ(At(part, 2).JG, 4);
}

TEST_F(VariableIndex, AChangeEvaluatesOnlyWhatNamesItAndEachPartWhenItSettles)
{
    TPartOb* refs = AddPart({{"墙长", "", "10", 10}, {"墙高", "", "3", 3}, {"面积", "", "<墙长>×<墙高>", 30}});
    TPartOb* a = AddPart({{"x", "", "<墙长>", 10}, {"y", "", "<墙高>", 3}, {"z", "", "<面积>", 30}});
    TPartOb* b = AddPart({{"u", "", "<墙长>×2", 20}});
    TVariableIndex index;
    index.SettleAll(parser, &project, refs);

    // 墙长 changes: 面积 follows at once; x, z and u wait for their part. y is not evaluated at all: a result
    // planted in it stays.
    At(refs, 0).Jss = "12";
    EvaluateItem(parser, At(refs, 0));
    const TSettleResult own = index.SettleReference(parser, refs);
    EXPECT_EQ(own.changed, (std::vector<TGGOb*>{&At(refs, 2)})) << "墙长 was evaluated when it was stored";
    EXPECT_DOUBLE_EQ(At(refs, 2).JG, 36);
    EXPECT_DOUBLE_EQ(At(a, 0).JG, 10) << "waits";
    At(a, 1).JG = 99;
    const TSettleResult shown = index.SettlePart(parser, refs, a);
    EXPECT_DOUBLE_EQ(At(a, 0).JG, 12);
    EXPECT_DOUBLE_EQ(At(a, 2).JG, 36);
    EXPECT_DOUBLE_EQ(At(a, 1).JG, 99) << "names no variable that changed";
    EXPECT_EQ(shown.changed.size(), 2u);
    EXPECT_TRUE(index.SettlePart(parser, refs, a).changed.empty()) << "settled";
    EXPECT_DOUBLE_EQ(At(b, 0).JG, 20) << "not settled yet";

    // Renamed: what named the old name fails, what names the new one reads it; the whole project settles.
    At(refs, 0).Mc = gbk("墙宽");
    index.SettleAll(parser, &project, refs);
    EXPECT_EQ(At(b, 0).State, gsFailed);
    EXPECT_EQ(At(refs, 2).State, gsFailed);
    EXPECT_DOUBLE_EQ(At(a, 1).JG, 99);
    At(refs, 0).Mc = gbk("墙长");
    index.SettleAll(parser, &project, refs);
    EXPECT_DOUBLE_EQ(At(b, 0).JG, 24);
    EXPECT_DOUBLE_EQ(At(a, 2).JG, 36);

    // Another reference part: the variables are its items now.
    TPartOb* second = AddPart({{"墙长", "", "1", 1}});
    index.SettleAll(parser, &project, second);
    EXPECT_DOUBLE_EQ(At(b, 0).JG, 2);
    EXPECT_EQ(At(a, 1).State, gsFailed);
    EXPECT_EQ(index.Find(second, gbk("<墙长>")), &At(second, 0));
    EXPECT_EQ(index.Find(second, gbk("<墙高>")), nullptr);
}

TEST_F(VariableIndex, AVariableOfACycleIsNoVariableForWhatReadsIt)
{
    TPartOb* refs = AddPart({{"a", "", "<b>", 0}, {"b", "", "<a>", 0}, {"c", "", "4", 4}});
    TVariableIndex index;
    index.SettleReference(parser, refs);
    EXPECT_EQ(index.Find(refs, "<a>"), nullptr);
    EXPECT_EQ(index.Find(refs, "<c>"), &At(refs, 2));
    // Deleting the cycle's items leaves nothing of it behind.
    refs->GGList->DeleteAt(0);
    refs->GGList->DeleteAt(0);
    refs->GGList->AddOb(MakeItem({"a", "", "1", 1}));
    EXPECT_EQ(index.Find(refs, "<a>"), &At(refs, 1));
}

TEST_F(VariableIndex, AVariableEnteringOrLeavingACycleWithItsValueKeptReachesWhatNamesIt)
{
    // d = "<a" fails as an unclosed variable and so does d = "<a>" in a cycle with a: the same 0, the same
    // failed state, and yet u reads no variable in the one case and a cycle in the other.
    struct Case {
        const char* before;
        const char* after;
        double u;
        int uState;
    };
    for (const Case& c : {Case{"<a", "<a>", 0, gsFailed}, Case{"<a>", "<a", 5, gsEvaluated}}) {
        project.FreeAllOb();
        TPartOb* refs = AddPart({{"d", "", c.before, 0}, {"a", "", "<d>", 0}});
        TPartOb* part = AddPart({{"u", "", "<d>+5", 0}});
        TVariableIndex index;
        index.SettleAll(parser, &project, refs);
        At(refs, 0).Jss = gbk(c.after);
        index.SettleReference(parser, refs);
        index.SettlePart(parser, refs, part);
        EXPECT_EQ(At(part, 0).JG, c.u) << c.after;
        EXPECT_EQ(At(part, 0).State, c.uState) << c.after;
    }
}

TEST_F(VariableIndex, APartTheProjectNoLongerHoldsLeavesTheIndex)
{
    TPartOb* refs = AddPart({{"d", "", "1", 1}});
    TPartOb* part = AddPart({{"u", "", "<d>+5", 0}});
    TVariableIndex index;
    index.SettleAll(parser, &project, refs);
    ASSERT_EQ(index.ItemsNaming(part, "<d>").size(), 1u);
    project.Extract(1);
    std::unique_ptr<TPartOb> gone(part);
    index.ForgetAbsentParts(&project);
    EXPECT_TRUE(index.ItemsNaming(part, "<d>").empty());
}

TEST_F(VariableIndex, AVariableOfACycleStaysFailedWhenTheReferenceListMovesOnWithItsItemsInPlace)
{
    // Each way the reference list's version moves while its items stay as they are; "e" names itself.
    struct Case {
        const char* what;
        std::vector<const char*> order; // the reference part's items, in an order the touch keeps
        void (*touch)(TGGList&);
    };
    const Case cases[] = {
        {"an ascending sort keeping the order", {"e", "f"}, [](TGGList& l) { l.DefaultSort(true); }},
        {"a descending sort keeping the order", {"f", "e"}, [](TGGList& l) { l.DefaultSort(false); }},
        {"a writable access changing nothing", {"e", "f"}, [](TGGList& l) { (void)l.Items(); }},
    };
    for (const Case& c : cases) {
        project.FreeAllOb();
        TPartOb* refs = AddPart({});
        for (const char* name : c.order)
            refs->GGList->AddOb(MakeItem(std::string(name) == "e" ? ItemSpec{"e", "", "<e>+7", 0}
                                                                 : ItemSpec{"f", "", "3", 3}));
        TPartOb* part = AddPart({{"u", "", "<e>+1", 0}});
        TVariableIndex index;
        index.SettleAll(parser, &project, refs);
        ASSERT_EQ(At(part, 0).State, gsFailed) << c.what;

        const std::uint64_t version = refs->GGList->Version();
        c.touch(*refs->GGList);
        ASSERT_NE(refs->GGList->Version(), version) << c.what;
        index.SettleReference(parser, refs);
        EXPECT_EQ(index.Find(refs, "<e>"), nullptr) << c.what;
        EXPECT_NE(index.Find(refs, "<f>"), nullptr) << c.what;

        // An item stored anew, and a part settled for the first time, read the cycle as failed.
        At(part, 0).Jss = "<e>+2";
        index.ItemStored(part, &At(part, 0));
        TPartOb* later = AddPart({{"w", "", "<e>+<f>", 0}});
        index.RereadParts();
        index.SettlePart(parser, refs, part);
        index.SettlePart(parser, refs, later);
        for (const TGGOb* item : {&At(part, 0), &At(later, 0)}) {
            EXPECT_EQ(item->JG, 0) << c.what << ": " << item->Mc;
            EXPECT_EQ(item->State, gsFailed) << c.what << ": " << item->Mc;
        }
    }
}

} // namespace
