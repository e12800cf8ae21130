// A part's totals list built from its items: what a row stores, what a rebuild keeps of the old rows, and
// when a stored list no longer totals its items.

#include "core/model/hz_build.h"
#include "model_support.h"

#include <memory>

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

} // namespace
} // namespace modeltest
