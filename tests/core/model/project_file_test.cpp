// A project, a library and a ledger written to files and read back are the same, field by field.

#include "model_support.h"
#include "support/temp_folder.h"

// GCC 12 at -O3 reports overlapping copies inside std::string for the short literals assigned below
// (a known false positive of its restrict analysis).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <filesystem>
#include <memory>

using namespace modeltest;

namespace {

// Each test writes into a temporary folder held by the fixture; File joins a name onto that
// folder.
class ModelFiles : public ModelTest {
protected:
    std::string File(const char* name) const { return (std::filesystem::path(temp_.path) / name).string(); }

private:
    testing_support::TempFolder temp_{"calcora-model"};
};

// Declared ahead because ExpectSameOb and ExpectSameList call each other to descend into nested
// lists.
void ExpectSameList(const tzqlist* a, const tzqlist* b, const std::string& where);

// Every stored property of the two objects, lists descended into.
void ExpectSameOb(const TZqOb& a, const TZqOb& b, const std::string& where)
{
    // An ASSERT in a void helper returns from this helper only, so objects of different classes
    // skip the property walk while the caller goes on.
    ASSERT_EQ(a.ClassType().Name(), b.ClassType().Name()) << where;
    // The walk is driven by the first object's class, which the check above proved equal to the
    // second's. Floats are compared exactly, so a value read back must be the same value, not a
    // close one.
    for (const TZqProp& p : a.ClassType().Props()) {
        const std::string at = where + "." + p.Name;
        switch (p.Kind) {
        case TZqPropKind::Text:
            EXPECT_EQ(p.GetText(a), p.GetText(b)) << at;
            break;
        case TZqPropKind::Integer:
        case TZqPropKind::Enumeration:
        case TZqPropKind::Set:
            EXPECT_EQ(p.GetInt(a), p.GetInt(b)) << at;
            break;
        case TZqPropKind::Float:
            EXPECT_EQ(p.GetFloat(a), p.GetFloat(b)) << at;
            break;
        // The path grows as where.name for a property and where[i] for a list position, so a
        // failure names the field it found.
        case TZqPropKind::ListRef:
            ExpectSameList(p.GetList(a), p.GetList(b), at);
            break;
        }
    }
}

void ExpectSameList(const tzqlist* a, const tzqlist* b, const std::string& where)
{
    // Both lists null counts as the same, while only one null fails here.
    ASSERT_EQ(a == nullptr, b == nullptr) << where;
    if (!a)
        return;
    // Counts must agree before the loop indexes both lists with the same position.
    ASSERT_EQ(a->Count(), b->Count()) << where;
    for (int i = 0; i < a->Count(); ++i)
        ExpectSameOb(*a->GetOb(i), *b->GetOb(i), where + "[" + std::to_string(i) + "]");
}

// One head item, then items detail items. Detail i has the expression 1＋i, the result 1 + i and
// the name x挖土i, and the even ones are expanded. For example, items 3 gives expressions 1＋0 to 1＋2
// with IsExpand true, false, true.
TPartOb* MakePart(const char* name, int items)
{
    auto* part = new TPartOb();
    part->Mc = gbk(name);
    part->GGList = std::make_unique<TGGList>();
    part->GGList->AddOb(MakeItem({"A轴", "A", "", 0, "head"}));
    for (int i = 0; i < items; ++i) {
        std::string jss = "1＋";
        // The digit joins the expression before MakeItem converts it, and joins the name after.
        // ASCII digits have the same bytes either way.
        jss.append(std::to_string(i));
        TGGOb* item = MakeItem({"x挖土", "", jss, 1.0 + i, "说明"});
        item->Mc.append(std::to_string(i));
        item->DW = "m3";
        item->State = 1;
        item->DeLb = gbk("土建");
        item->IsExpand = i % 2 == 0;
        part->GGList->AddOb(item);
    }
    return part;
}

} // namespace

TEST_F(ModelFiles, ProjectWithPartsItemsAndTotalsComesBackWhole)
{
    TAppList project;
    auto* att = new TAppAttob();
    att->BZDW = gbk("禾岚设计院");
    att->DYRQ = 45123.0;
    att->BZLB = gbk("预算");
    att->XHK = 1.2;
    att->JSK = 9.75;
    att->MemB = "[";
    att->MemE = "]";
    att->Kua1B = "{";
    att->Kua1E = "}";
    att->DeFile = gbk("土建");
    project.AttOb.reset(att);

    TPartOb* first = MakePart("基础", 3);
    first->IsRefer = true;
    // DoRefGGType runs on the list before saving; the head's HzJss is checked at the end.
    first->GGList->DoRefGGType();
    // The mark of the item being edited, as the file sets it.
    TGGOb::StaticClass().FindProp("isEdit")->SetInt(*first->GGList->GetObject(2), 1);
    first->HZList = std::make_unique<THZList>();
    auto* total = new THZOb();
    total->DEBH = "1-1";
    total->DEMC = gbk("挖土");
    total->SL = 6.5;
    total->DELB = gbk("土建");
    first->HZList->AddOb(total);
    project.AddOb(first);
    project.AddOb(MakePart("主体", 0));
    // A part without an item list must come back without one.
    project.AddOb(new TPartOb()); // no item list

    ASSERT_TRUE(project.SaveToFile(File("p.gcb"), 0, false));
    TAppList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(File("p.gcb"), false));
    // The file read back reports its format version as 1.3.
    EXPECT_EQ(loaded.FileVersion, "1.3");
    ASSERT_NE(loaded.GetAttOb(), nullptr);
    ExpectSameOb(*project.GetAttOb(), *loaded.GetAttOb(), "AttOb");
    ExpectSameList(&project, &loaded, "project");
    // HzJss is checked directly: it must match the saved head and not be empty.
    EXPECT_EQ(loaded.GetObject(0)->GetGgList()->GetObject(0)->HzJss, first->GGList->GetObject(0)->HzJss);
    EXPECT_FALSE(loaded.GetObject(0)->GetGgList()->GetObject(0)->HzJss.empty());
    EXPECT_EQ(loaded.GetObject(2)->GetGgList(), nullptr);
}

// A library, a navigation tree and a ledger are each saved to their own file, read into a new
// list, and compared with the same property walk.
TEST_F(ModelFiles, LibraryNavigationTreeAndLedgerComeBackWhole)
{
    TSectionList lib;
    auto* section = new TSectionOb();
    section->SectionMC = gbk("土石方");
    section->SectionBH = "01";
    section->DeList = std::make_unique<TDEList>();
    auto* quota = new TDEOb();
    quota->DEBH = "1-1";
    quota->DEMC = gbk("平整场地");
    quota->PYM = "PZCD";
    quota->Sx = "s";
    section->DeList->AddOb(quota);
    lib.AddOb(section);
    ASSERT_TRUE(lib.SaveToFile(File("l.Dek"), 0, false));
    TSectionList libBack;
    ASSERT_TRUE(libBack.LoadFromFile(File("l.Dek"), false));
    ExpectSameList(&lib, &libBack, "library");

    TSecList nav;
    auto* sec = new TSecNode();
    sec->Mc = gbk("第一章");
    sec->BeginDeBh = "1-1";
    sec->EndDebh = "1-99";
    sec->SubList = std::make_unique<TSubList>();
    auto* sub = new TSubNode();
    sub->Mc = "sub";
    sub->NodeList = std::make_unique<TNodeList>();
    auto* node = new TNodeOb();
    node->Mc = "n";
    node->EndDebh = "1-9";
    sub->NodeList->AddOb(node);
    sec->SubList->AddOb(sub);
    nav.AddOb(sec);
    ASSERT_TRUE(nav.SaveToFile(File("l.idx"), 0, false));
    TSecList navBack;
    ASSERT_TRUE(navBack.LoadFromFile(File("l.idx"), false));
    ExpectSameList(&nav, &navBack, "nav");

    TGcList ledger;
    // FindGc with true adds the project, and the returned entry gets a float value to carry
    // through the file.
    ledger.FindGc(gbk("办公楼"), true)->CreDate = 45000.25;
    ASSERT_TRUE(ledger.SaveToFile(File("GcList.bin"), 0, false));
    TGcList ledgerBack;
    ASSERT_TRUE(ledgerBack.LoadFromFile(File("GcList.bin"), false));
    ExpectSameList(&ledger, &ledgerBack, "ledger");
}
