// The shared state of the sheet is written by the part that owns each field alone: anywhere else an assignment
// does not compile, while every part reads each field as the value it holds.
#include "workspace/sheet/sheet_state.h"

#include "core/model/gg_list.h"
#include "core/model/part_ob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sheet::SheetState;

// What a part that owns none of the fields may do with the state (the concepts are checked out here, as such a
// part would be).
template <typename S>
concept SetsCurrentPart = requires(S& s, TPartOb* p) { s.CurPart = p; };
template <typename S>
concept SetsReferencePart = requires(S& s, TPartOb* p) { s.RefPart = p; };
template <typename S>
concept SetsCopiedItems = requires(S& s) { s.CopiedItems = std::unique_ptr<TGGList>(); };
template <typename S>
concept SetsBlockMode = requires(S& s) { s.BlockMode = true; };
template <typename S>
concept CountsBusy = requires(S& s) { ++s.BusyCount; };
template <typename S>
concept SetsSearchText = requires(S& s) { s.SearchText = std::string(); };
template <typename S>
concept SetsSearchSelection = requires(S& s) { s.SearchBox->selected = 1; };
template <typename S>
concept SetsDynamicUpdate = requires(S& s) { s.DynamicUpdate = true; };
template <typename S>
concept ReadsEveryField = requires(const S& s) {
    { s.CurPart->GGList };
    { s.CopiedItems->Count() };
    { s.SearchBox->entries.size() };
    { s.BlockMode && s.DynamicUpdate };
    { s.BusyCount + s.MouseX };
};

static_assert(!SetsCurrentPart<SheetState> && !SetsReferencePart<SheetState>);
static_assert(!SetsCopiedItems<SheetState>);
static_assert(!SetsBlockMode<SheetState> && !CountsBusy<SheetState> && !SetsDynamicUpdate<SheetState>);
static_assert(!SetsSearchText<SheetState> && !SetsSearchSelection<SheetState>);
static_assert(ReadsEveryField<SheetState>);

TEST(SheetState, EveryFieldReadsAsTheValueItHolds)
{
    const SheetState s;
    const TPartOb* part = s.CurPart;
    EXPECT_EQ(part, nullptr);
    EXPECT_TRUE(s.CurPart == nullptr);
    EXPECT_FALSE(s.CopiedItems);
    EXPECT_EQ(s.CopiedPart.get(), nullptr);
    EXPECT_EQ(s.CurList(), nullptr);
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(s.SearchBox->selected, -1);
    EXPECT_EQ(s.SearchText.value(), "");
}

} // namespace
