// A part's totals list built from its items: what a row stores, what a rebuild keeps of the old rows, when a
// stored list no longer totals its items, and the mark a merge leaves on a sum beyond the range of a double.

#include "core/model/hz_build.h"
#include "core/model/hz_rows.h"
#include "core/store/zq_stream.h"
#include "model_support.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace modeltest {
namespace {

class HzBuild : public ModelTest {
protected:
    static TGGOb* Item(TGGList& list, const char* mc, const char* part, double jg, const char* dw,
                       const char* delb = "")
    {
        TGGOb* item = MakeItem({mc, part, jg != 0 ? "1" : "", jg});
        item->DW = gbk(dw);
        item->DeLb = gbk(delb);
        list.AddOb(item);
        return item;
    }
    static THZOb* Row(THZList& list, const char* gg, const char* dw, double sl, const char* debh = "",
                      const char* demc = "", const char* delb = "")
    {
        auto* row = new THZOb();
        row->GG = gbk(gg);
        row->DW = gbk(dw);
        row->SL = sl;
        row->DEBH = gbk(debh);
        row->DEMC = gbk(demc);
        row->DELB = gbk(delb);
        list.AddOb(row);
        return row;
    }
};

TEST_F(HzBuild, AQuotaDirectRowStoresItsNumberWithoutTheLibraryCode)
{
    struct Case {
        const char* mc;
        const char* delb;
        bool quotaDirect;
        const char* debh;
        const char* demc;
        const char* gg;
    } cases[] = {
        {"1-1|土方", "建筑", true, "1-1", "土方", "土方"},
        {"JZ1-1|土方", "建筑", true, "1-1", "土方", "土方"}, // the code in the name goes too
        {"B001|补项", "建筑", true, "B001", "补项", "补项"}, // no "-": nothing to take out
        {"砖墙", "", true, "", "砖墙", "砖墙"},
        {"1-1|土方", "建筑", false, "", "", "1-1|土方"},  // item-list mode: the name only
    };
    for (const Case& c : cases) {
        TGGList items;
        Item(items, c.mc, "", 2.5, "m3", c.delb);
        const std::unique_ptr<THZOb> row(NewTotalsRow(*items.GetObject(0), c.quotaDirect));
        EXPECT_EQ(row->DEBH, gbk(c.debh)) << c.mc;
        EXPECT_EQ(row->DEMC, gbk(c.demc)) << c.mc;
        EXPECT_EQ(row->GG, gbk(c.gg)) << c.mc;
        EXPECT_EQ(row->SL, 2.5);
    }

    // A number stored with its code by an older build loses the code when the list is re-totalled.
    TPartOb part;
    part.GGList = std::make_unique<TGGList>();
    Item(*part.GGList, "1-1|土方", "", 3, "m3", "建筑");
    part.HZList = std::make_unique<THZList>();
    Row(*part.HZList, "土方", "m3", 3, "JZ1-1", "土方", "建筑");
    RetotalPart(part, true);
    EXPECT_EQ(part.HZList->GetObject(0)->DEBH, "1-1");
}

TEST_F(HzBuild, ARebuildKeepsWhatTheUserGaveButNeverAnEmptyValue)
{
    struct Case {
        const char* keptDebh;
        const char* keptDemc;
        const char* keptDelb;
        const char* debh;
        const char* demc;
        const char* delb;
    } cases[] = {
        {"9-9", "改名", "装饰", "9-9", "改名", "装饰"}, // everything the user gave
        {"", "", "", "1-1", "土方", "建筑"},             // a row built in item-list mode keeps nothing empty
        {"9-9", "", "", "9-9", "土方", "建筑"},
        {"", "改名", "", "1-1", "改名", "建筑"},
    };
    for (const Case& c : cases) {
        TPartOb part;
        part.GGList = std::make_unique<TGGList>();
        Item(*part.GGList, "1-1|土方", "", 3, "m3", "建筑");
        part.HZList = std::make_unique<THZList>();
        Row(*part.HZList, " 土方", "M3", 1, c.keptDebh, c.keptDemc, c.keptDelb);
        RetotalPart(part, true);
        RetotalPart(part, true); // and again: nothing is lost on the way
        const THZOb* row = part.HZList->GetObject(0);
        EXPECT_EQ(row->DEBH, gbk(c.debh)) << c.keptDebh << "/" << c.keptDemc;
        EXPECT_EQ(row->DEMC, gbk(c.demc)) << c.keptDebh << "/" << c.keptDemc;
        EXPECT_EQ(row->DELB, gbk(c.delb)) << c.keptDebh << "/" << c.keptDemc;
        EXPECT_EQ(row->SL, 3);
    }
}

TEST_F(HzBuild, AStaleOrMissingListIsRetotalledAndAMatchingOneStaysAsItStands)
{
    TPartOb part;
    part.GGList = std::make_unique<TGGList>();
    Item(*part.GGList, "a", "", 1, "m3");
    Item(*part.GGList, "b", "", 2, "m3");
    Item(*part.GGList, "a", "", 4, "m3");
    Item(*part.GGList, "a", "", 8, "m2");

    EXPECT_TRUE(BringTotalsUpToDate(part, false)) << "never built";
    ASSERT_TRUE(part.HZList);
    EXPECT_EQ(part.HZList->Count(), 4);

    // Merged and sorted on the totals page, with a code given: the totals per name and unit still match.
    MergeSameRows(*part.HZList);
    std::swap(part.HZList->Items()[0], part.HZList->Items()[1]);
    part.HZList->GetObject(1)->DEBH = "7-7";
    const THZList* stored = part.HZList.get();
    EXPECT_FALSE(BringTotalsUpToDate(part, false));
    EXPECT_EQ(part.HZList.get(), stored);
    EXPECT_EQ(part.HZList->Count(), 3);
    EXPECT_EQ(part.HZList->GetObject(0)->GG, "b");

    struct Change {
        const char* what;
        void (*apply)(TGGList&);
    } changes[] = {
        {"an item added", [](TGGList& l) { Item(l, "c", "", 1, "m3"); }},
        {"a result changed", [](TGGList& l) { l.GetObject(1)->JG = 2.5; }},
        {"a unit changed", [](TGGList& l) { l.GetObject(3)->DW = "m3"; }},
        {"an item removed", [](TGGList& l) { l.DeleteAt(0); }},
    };
    for (const Change& c : changes) {
        TPartOb copy;
        copy.GGList = std::make_unique<TGGList>();
        for (int i = 0; i < part.GGList->Count(); ++i)
            copy.GGList->AddOb(part.GGList->CopyObject(part.GGList->GetObject(i)));
        copy.HZList = std::make_unique<THZList>();
        for (int k = 0; k < part.HZList->Count(); ++k)
            copy.HZList->AddOb(part.HZList->CopyObject(part.HZList->GetObject(k)));
        c.apply(*copy.GGList);
        EXPECT_TRUE(BringTotalsUpToDate(copy, false)) << c.what;
        EXPECT_TRUE(SameTotals(*copy.HZList, *BuildTotals(*copy.GGList, false))) << c.what;
        for (int k = 0; k < copy.HZList->Count(); ++k) {
            if (copy.HZList->GetObject(k)->GG == "a" && copy.HZList->GetObject(k)->DW == "m3") {
                EXPECT_EQ(copy.HZList->GetObject(k)->DEBH, "7-7") << c.what << ": the code given is kept";
            }
        }
    }

    TPartOb noItems;
    EXPECT_FALSE(BringTotalsUpToDate(noItems, false));
    EXPECT_EQ(noItems.HZList, nullptr);
}

// Each group of equal rows, interleaved with the others, merged: only a sum beyond the range of a double leaves
// 0 and the mark; the sum is taken wider than a double, so a group that comes back into range is a number.
TEST_F(HzBuild, AMergeMarksOnlyTheGroupWhoseSumDoesNotFitADouble)
{
    struct Group {
        const char* name;
        std::vector<double> quantities;
        double sum;
        bool failed;
    } groups[] = {
        {"over", {1e308, 1e308}, 0, true},
        {"under", {-1e308, -1e308}, 0, true},
        {"small", {1, 2, 4}, 7, false},
        {"back", {1e308, 1e308, -1e308}, 1e308, false},
        {"near", {8e307, 8e307}, 2 * 8e307, false},
        {"alone", {1.7e308}, 1.7e308, false},
    };
    THZList list;
    for (std::size_t k = 0; k < 3; ++k)
        for (const Group& g : groups)
            if (k < g.quantities.size())
                Row(list, g.name, "m3", g.quantities[k]);
    MergeSameRows(list);

    ASSERT_EQ(list.Count(), static_cast<int>(std::size(groups)));
    for (int i = 0; i < list.Count(); ++i) {
        const Group& g = groups[i];
        const THZOb* row = list.GetObject(i);
        EXPECT_EQ(row->GG, g.name) << i;
        EXPECT_EQ(row->SL, g.sum) << g.name;
        EXPECT_EQ(row->SumFailed, g.failed) << g.name;
        EXPECT_EQ(HzQuantityFailed(*row), g.failed) << g.name;
    }
}

// A marked row has no sum to add: merged again, or with a row of its name and unit added after it, its group
// stays 0 and marked; the other groups stay numbers.
TEST_F(HzBuild, AMarkedRowKeepsItsGroupFailedThroughLaterMerges)
{
    THZList list;
    Row(list, "a", "m3", 1e308);
    Row(list, "b", "m3", 2);
    Row(list, "a", "m3", 1e308);
    MergeSameRows(list);
    ASSERT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.GetObject(0)->SumFailed);

    MergeSameRows(list);
    EXPECT_TRUE(list.GetObject(0)->SumFailed) << "a group of one is left as it is";
    Row(list, "a", "m3", 5);
    Row(list, "b", "m3", 3);
    MergeSameRows(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetObject(0)->SumFailed);
    EXPECT_EQ(list.GetObject(0)->SL, 0);
    EXPECT_FALSE(list.GetObject(1)->SumFailed);
    EXPECT_EQ(list.GetObject(1)->SL, 5);
}

// The mark is no stored property: the class stores what it stored before, a marked list is written byte for
// byte as the same list unmarked, and it comes back (or is copied) without the mark.
TEST_F(HzBuild, TheFailedMarkIsNeitherStoredNorCopied)
{
    std::vector<std::string> names;
    for (const TZqProp& p : THZOb::StaticClass().Props())
        names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Mc", "GG", "BW", "DEMC", "DEBH", "SL", "DW", "DELB"}));

    THZList marked;
    Row(marked, "a", "m3", 1e308, "1-1", "土方", "土建");
    Row(marked, "a", "m3", 1e308);
    Row(marked, "b", "m2", 2);
    MergeSameRows(marked);
    ASSERT_TRUE(marked.GetObject(0)->SumFailed);
    THZList unmarked;
    for (int k = 0; k < marked.Count(); ++k) {
        auto* copy = dynamic_cast<THZOb*>(marked.GetObject(k)->CopySelf());
        ASSERT_NE(copy, nullptr);
        unmarked.AddOb(copy);
        EXPECT_FALSE(copy->SumFailed) << k;
    }
    EXPECT_EQ(marked.TokenStream(0), unmarked.TokenStream(0));

    TMemoryStream file;
    marked.SaveToStream(file, 0, false);
    THZList loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(file.Bytes(), false));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_FALSE(loaded.GetObject(0)->SumFailed);
    EXPECT_EQ(loaded.GetObject(0)->SL, 0);
    EXPECT_EQ(loaded.GetObject(0)->DEBH, "1-1");
}

} // namespace
} // namespace modeltest
