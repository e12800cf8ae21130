// Walks over every item of a project, the project's copies and its plain lists.

#include "model_support.h"

#include <memory>
#include <vector>

using namespace modeltest;

namespace {

class ProjectWalk : public ModelTest {};

// Builds a named part that owns a new item list filled from the specs. The caller owns the part
// until it is added to a project.
TPartOb* MakePart(const char* name, std::initializer_list<ItemSpec> items)
{
    auto* part = new TPartOb();
    part->Mc = name;
    part->GGList = std::make_unique<TGGList>();
    Fill(*part->GGList, items);
    return part;
}

} // namespace

// Setting Stop in the callback halts the walk across parts as well, so e in P2 is not reached. A
// fresh TGGCMD starts with Stop clear, so the second walk visits all five.
TEST_F(ProjectWalk, StopEndsTheWholeWalkAtOnce)
{
    TAppList project;
    project.AddOb(MakePart("P1", {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}}));
    project.AddOb(MakePart("P2", {{"e", "", ""}}));
    std::vector<std::string> seen;
    TGGCMD cmd;
    project.DoOPrGGOB(
        [&](TGGOb& item, TGGCMD& c) {
            seen.push_back(item.Mc);
            if (item.Mc == "c")
                c.Stop = true;
        },
        cmd);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

    seen.clear();
    TGGCMD all;
    project.DoOPrGGOB([&](TGGOb& item, TGGCMD&) { seen.push_back(item.Mc); }, all);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Trace: a at index 0 is deleted and b shifts to 0. Index 1 is now c and is deleted, leaving b and
// d, and index 2 lies past those two.
TEST_F(ProjectWalk, CallbackThatDeletesItemsNeverMeetsAFreedOne)
{
    TAppList project;
    TPartOb* part = MakePart("P", {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}});
    project.AddOb(part);
    // A part with no item list is passed over without a call.
    project.AddOb(new TPartOb()); // a part without items
    std::vector<std::string> seen;
    TGGCMD cmd;
    project.DoOPrGGOB(
        [&](TGGOb& item, TGGCMD&) {
            seen.push_back(item.Mc);
            part->GGList->DeleteOb(&item);
        },
        cmd);
    // Each deletion shifts the rest forward; the walk ends at the count it started with.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(part->GGList->Count(), 2);

    seen.clear();
    // Walking the part alone: its first item is now b. Resetting GGList inside the callback frees
    // the list, and the walk stops without touching it again.
    part->DoOPrGGOB(
        [&](TGGOb& item, TGGCMD&) {
            seen.push_back(item.Mc);
            part->GGList.reset();
        },
        cmd);
    EXPECT_EQ(seen, (std::vector<std::string>{"b"})) << "the list itself may go";
}

// PutToList appends pointers to the project's own items in part order and adds nothing for the
// part without a list.
TEST_F(ProjectWalk, PlainListsHoldTheItemsThemselves)
{
    TAppList project;
    project.AddOb(MakePart("P1", {{"a", "", ""}, {"b", "", ""}}));
    project.AddOb(new TPartOb());
    project.AddOb(MakePart("P3", {{"c", "", ""}}));
    std::vector<TGGOb*> all;
    project.PutToList(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], project.GetObject(0)->GetGgList()->GetObject(0));
    EXPECT_EQ(all[2]->Mc, "c");
}

// CopyObject copies the part's name, IsRefer and items as new items with the same fields, and
// leaves the totals list out.
TEST_F(ProjectWalk, PartCopyHasItsItemsButNoTotals)
{
    TAppList project;
    TPartOb* part = MakePart("P", {{"a", "A", "1", 1}});
    part->IsRefer = true;
    part->HZList = std::make_unique<THZList>();
    part->HZList->AddOb(new THZOb());
    project.AddOb(part);
    std::unique_ptr<TPartOb> copy(project.CopyObject(part));
    EXPECT_EQ(copy->Mc, "P");
    EXPECT_TRUE(copy->IsRefer);
    EXPECT_EQ(copy->GetHZList(), nullptr);
    ASSERT_NE(copy->GetGgList(), nullptr);
    ASSERT_EQ(copy->GetGgList()->Count(), 1);
    EXPECT_NE(copy->GetGgList()->GetObject(0), part->GGList->GetObject(0));
    EXPECT_EQ(copy->GetGgList()->GetObject(0)->Part, "A");

    // A part without an item list copies to one without, and a null part copies to null.
    TPartOb bare;
    std::unique_ptr<TPartOb> bareCopy(project.CopyObject(&bare));
    EXPECT_EQ(bareCopy->GetGgList(), nullptr);
    EXPECT_EQ(project.CopyObject(nullptr), nullptr);
}

// A new project reports version 1.3 and has no attribute object. Index lookups outside the list,
// and the free lookup functions given null, return null.
TEST_F(ProjectWalk, LookupsGiveNothingForAbsentThings)
{
    TAppList project;
    EXPECT_EQ(project.FileVersion, "1.3");
    EXPECT_EQ(project.GetAttOb(), nullptr);
    EXPECT_EQ(GetAttOb(nullptr), nullptr);
    EXPECT_EQ(project.GetObject(0), nullptr);
    EXPECT_EQ(project.GetObject(-1), nullptr);
    EXPECT_EQ(GetGgList(nullptr), nullptr);
    EXPECT_EQ(GetHZList(nullptr), nullptr);
    project.AttOb = std::make_unique<TAppAttob>();
    EXPECT_EQ(project.GetAttOb(), project.AttOb.get());
}
