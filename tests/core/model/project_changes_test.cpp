// What a project records of its commands' changes: what was told, and what its lists show changed without
// anyone telling (items or parts added, removed, moved, a part given another list), each taken once.
#include "model_support.h"

#include "core/model/project_changes.h"

#include <functional>
#include <memory>
#include <utility>

using namespace modeltest;

namespace {

using ProjectChanges = ProjectTest;

// A new TProjectChanges has seen nothing, so its first Take marks everywhere and touches every
// part. Taking again with no change in between gives an empty record that touches no part and
// reports no removed parts.
TEST_F(ProjectChanges, TheFirstTakeCountsEverythingChangedAndAnEmptyOneNothing)
{
    TPartOb* part = AddPart({{"a", "", "1", 1}});
    TProjectChanges changes;
    const TProjectChanges::Record first = changes.Take(project);
    EXPECT_TRUE(first.everywhere && first.Touches(part));
    const TProjectChanges::Record none = changes.Take(project);
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.Touches(part) || none.removedParts);
}

TEST_F(ProjectChanges, EachChangeIsFoundOnceWhetherToldOrSeenInTheLists)
{
    struct Case {
        const char* what;
        std::function<void(TAppList&, TProjectChanges&, TPartOb* a, TPartOb* b)> change;
        bool touchesA, reordersA, touchesB, partsChanged, removedParts, everywhere;
    };
    // The first two cases are told to the record, and the rest are only visible in the lists.
    // Deleting an item of a counts as reordering a, while adding one to b only touches b. Swapping
    // or deleting parts changes the parts and touches neither, and only the deletion sets
    // removedParts.
    const Case cases[] = {
        {"an item written, as told", [](auto&, auto& c, auto* a, auto*) { c.ItemsChanged(a); },
         true, false, false, false, false, false},
        {"a tool over the project", [](auto&, auto& c, auto*, auto*) { c.AnyItemsChanged(); },
         true, true, true, false, false, true},
        {"an item added", [](auto&, auto&, auto*, auto* b) { b->GGList->AddOb(MakeItem({"x", "", "2", 2})); },
         false, false, true, false, false, false},
        {"an item deleted", [](auto&, auto&, auto* a, auto*) { a->GGList->DeleteAt(0); },
         true, true, false, false, false, false},
        {"another list for a part", [](auto&, auto&, auto*, auto* b) { b->GGList = std::make_unique<TGGList>(); },
         false, false, true, false, false, false},
        {"parts moved", [](auto& p, auto&, auto*, auto*) { std::swap(p.Items()[0], p.Items()[1]); },
         false, false, false, true, false, false},
        {"a part deleted", [](auto& p, auto&, auto*, auto*) { p.DeleteAt(1); },
         false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts over with part a holding a plain item and part b holding one whose
        // expression is <a>. The Take right after puts both in the record's past, so only the
        // case's own change is found.
        project.FreeAllOb();
        TPartOb* a = AddPart({{"a", "", "1", 1}});
        TPartOb* b = AddPart({{"b", "", "<a>", 0}});
        TProjectChanges changes;
        changes.Take(project);
        c.change(project, changes, a, b);
        const TProjectChanges::Record record = changes.Take(project);
        EXPECT_EQ(record.Touches(a), c.touchesA) << c.what;
        // When the case removes part b, b is not checked for being touched.
        if (!c.removedParts) {
            EXPECT_EQ(record.Touches(b), c.touchesB) << c.what;
        }
        EXPECT_EQ(record.partsChanged, c.partsChanged) << c.what;
        EXPECT_EQ(record.removedParts, c.removedParts) << c.what;
        EXPECT_EQ(record.everywhere, c.everywhere) << c.what;
        EXPECT_EQ(record.Reorders(a), c.reordersA) << c.what;
        // A record is handed out once: taking again at once gives nothing.
        EXPECT_TRUE(changes.Take(project).Empty()) << c.what << ": taken once";
    }
}

// A part added after a Take changes the parts and counts as touched, but it is not a removed part.
TEST_F(ProjectChanges, APartAddedIsAPartWhoseItemsChanged)
{
    AddPart({{"a", "", "1", 1}});
    TProjectChanges changes;
    changes.Take(project);
    TPartOb* added = AddPart({{"u", "", "<a>", 0}});
    const TProjectChanges::Record record = changes.Take(project);
    EXPECT_TRUE(record.partsChanged && record.Touches(added));
    EXPECT_FALSE(record.removedParts);
}

} // namespace
