// Operations on objects and lists: lookups, copies, creation by class name, freeing.

#include "store_support.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace {

class StoreLists : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

// Counts live instances through a class of its own.
int liveCounters = 0;
class TCountedOb : public TZqOb {
    ZQ_CLASS(TCountedOb)
public:
    // Construction and destruction move liveCounters, so the count shows how many instances a copy
    // or a free left behind.
    TCountedOb() { ++liveCounters; }
    ~TCountedOb() override { --liveCounters; }
    // Below is listed with ZQ_PROP, so copying and freeing reach the items it holds.
    std::unique_ptr<TGGList> Below;
};
// The class is registered with the store only inside the freeing test, so CopySelf on it throws in
// the other tests.
ZQ_DEFINE_CLASS(TCountedOb, TZqOb, ZQ_PROP(Below))

} // namespace

// A lookup past the end, with no list, or of the wrong class returns null, while a negative index
// throws StoreError.
TEST_F(StoreLists, LookupsGiveNothingOutsideTheList)
{
    tzqlist list;
    list.NewOb();
    EXPECT_NE(list.GetOb(0), nullptr);
    EXPECT_EQ(list.GetOb(1), nullptr) << "an index equal to the count";
    EXPECT_EQ(GetOb(nullptr, 0), nullptr) << "no list";
    EXPECT_EQ(GetObAs<TGGOb>(&list, 0), nullptr) << "an item of another class";
    EXPECT_THROW(list.GetOb(-1), StoreError);
}

// CopySelf copies recursively: new items with equal fields, a totals list even when the source's
// list is empty, and nothing shared with the original.
TEST_F(StoreLists, CopySelfIsDeepAndIndependent)
{
    std::unique_ptr<TPartOb> part(MakePart("p", 3, false));
    part->IsRefer = true;
    std::unique_ptr<TPartOb> copy(dynamic_cast<TPartOb*>(part->CopySelf()));
    ASSERT_TRUE(copy && copy->GGList && copy->HZList);
    EXPECT_EQ(copy->HZList->Count(), 0) << "a list property always gets a list";
    EXPECT_TRUE(copy->IsRefer);
    ASSERT_EQ(copy->GGList->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TGGOb* a = part->GGList->GetObject(i);
        TGGOb* b = copy->GGList->GetObject(i);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->Mc, b->Mc);
        EXPECT_EQ(a->Jss, b->Jss);
        EXPECT_EQ(a->JG, b->JG);
        EXPECT_EQ(a->IsExpand, b->IsExpand);
    }
    copy->GGList->GetObject(0)->Mc = "changed";
    EXPECT_EQ(part->GGList->GetObject(0)->Mc, "p-0");

    // An enum value is copied but a set is not, so Marks comes back 0.
    auto kind = std::make_unique<TKindOb>();
    kind->Marks.Bits = 3;
    kind->Shade = TShade::Dark;
    std::unique_ptr<TKindOb> kindCopy(dynamic_cast<TKindOb*>(kind->CopySelf()));
    EXPECT_EQ(kindCopy->Shade, TShade::Dark);
    EXPECT_EQ(kindCopy->Marks.Bits, 0) << "sets are not copied";

    // TCountedOb is not registered at this point, so CopySelf throws.
    TCountedOb unregistered;
    EXPECT_THROW(unregistered.CopySelf(), StoreError);
}

// CopyOb copies the scalar properties and leaves both list properties null.
TEST_F(StoreLists, CopyObCopiesScalarsOnly)
{
    tzqlist list;
    TPartOb* part = MakePart("p", 2, true);
    part->IsRefer = true;
    list.AddOb(part);
    std::unique_ptr<TZqOb> copy(list.CopyOb(part));
    auto* p = dynamic_cast<TPartOb*>(copy.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Mc, "p");
    EXPECT_TRUE(p->IsRefer);
    EXPECT_FALSE(p->GGList);
    EXPECT_FALSE(p->HZList);
    EXPECT_EQ(list.CopyOb(nullptr), nullptr);

    // CopyObAt returns null for an unregistered class name or an index past the end. It throws
    // when the item at the index is not of the named class.
    std::unique_ptr<TZqOb> viaBase(list.CopyObAt(0, "TZqOb"));
    EXPECT_EQ(viaBase, nullptr) << "TZqOb is not registered";
    std::unique_ptr<TZqOb> at(list.CopyObAt(0, "TPartOb"));
    EXPECT_TRUE(at && at->Is<TPartOb>());
    EXPECT_EQ(list.CopyObAt(1, "TPartOb"), nullptr);
    EXPECT_THROW(list.CopyObAt(0, "TGGOb"), StoreError);
}

// With false, NewZqob creates the object without adding it, so the caller must free it. Class
// names match without regard to case.
TEST_F(StoreLists, NewZqobCreatesRegisteredClassesAndNamesTheOthers)
{
    NoticeRecorder notices;
    tzqlist list;
    TZqOb* kept = list.NewZqob("TGGOb", false);
    EXPECT_EQ(list.Count(), 0);
    std::unique_ptr<TZqOb> own(kept);
    EXPECT_TRUE(kept->Is<TGGOb>());
    EXPECT_TRUE(list.NewZqob("tggob", true)->Is<TGGOb>()) << "class names without case";
    EXPECT_EQ(list.Count(), 1);

    // An unknown class gives null, adds nothing and raises one information notice naming the
    // class.
    EXPECT_EQ(list.NewZqob("TMissing", true), nullptr);
    EXPECT_EQ(list.Count(), 1);
    ASSERT_EQ(notices.Notices.size(), 1u);
    EXPECT_EQ(notices.Notices[0].Text, "TMissing" + cp936::gbk(" 类没有注册"));
    EXPECT_EQ(notices.Notices[0].Caption, cp936::gbk("TZQLIST提示"));
    EXPECT_EQ(notices.Notices[0].Icon, TStoreNoticeIcon::Information);
}

// Trace of liveCounters: top, its Below item, the attribute object and a second item make 4.
// Copying top adds it and its Below item, giving 6, and dropping the copy returns to 4. Deleting
// top frees it with its Below item, giving 2, and FreeAllOb takes the last item and the attribute
// object, giving 0.
TEST_F(StoreLists, FreeingTakesTheWholeTree)
{
    RegisterZqClass(TCountedOb::StaticClass());
    {
        auto list = std::make_unique<tzqlist>();
        auto* top = new TCountedOb();
        top->Below = std::make_unique<TGGList>();
        top->Below->AddOb(new TCountedOb());
        list->AddOb(top);
        list->AttOb = std::make_unique<TCountedOb>();
        list->AddOb(new TCountedOb());
        EXPECT_EQ(liveCounters, 4);

        std::unique_ptr<tzqlist> copy(new tzqlist());
        copy->AddOb(top->CopySelf());
        EXPECT_EQ(liveCounters, 6);
        copy.reset();
        EXPECT_EQ(liveCounters, 4);

        list->DeleteOb(top);
        EXPECT_EQ(liveCounters, 2) << "an item goes with the lists it holds";
        list->FreeAllOb();
        EXPECT_EQ(liveCounters, 0);
        EXPECT_EQ(list->Count(), 0);
        EXPECT_FALSE(list->AttOb);
        // Refilled so the list's destructor has an item and an attribute object to free when the
        // scope ends.
        list->AttOb = std::make_unique<TCountedOb>();
        list->AddOb(new TCountedOb());
    }
    EXPECT_EQ(liveCounters, 0) << "freeing a list frees its attribute object too";
    // Unregistered again, so the other tests find the class unregistered.
    UnregisterZqClass("TCountedOb");
}

TEST_F(StoreLists, ClassDescriptionsKeepStoredOrderAndKinds)
{
    // Props keeps Mc, then the base's Code, then the class's own properties in declaration order.
    const auto& props = TKindOb::StaticClass().Props();
    std::vector<std::string> names;
    for (const auto& p : props)
        names.push_back(p.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Mc", "Code", "Shade", "Marks", "Ratio", "Wide"}));
    EXPECT_TRUE(TKindOb::StaticClass().InheritsFrom(TBaseKindOb::StaticClass()));
    // Property and enum lookups ignore case, and Striped has the value 2.
    EXPECT_EQ(TKindOb::StaticClass().FindProp("shade")->FindEnum("STRIPED"), 2);

    TKindOb ob;
    // SetFloat refuses a value too large for a float and leaves Ratio at 0.
    EXPECT_FALSE(TKindOb::StaticClass().FindProp("Ratio")->SetFloat(ob, 1e300)) << "too large for a float";
    EXPECT_EQ(ob.Ratio, 0.0f);
}
