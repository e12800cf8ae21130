// Loading with helper threads reading list blocks ahead gives exactly what loading alone gives: the same
// objects, result, error and progress, for whole, cut and damaged streams and for bytes that only look
// like a block.

#include "store_support.h"

#include "core/store/block_prefetch.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace {

class ReadAhead : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    void TearDown() override { TBlockPrefetch::SetHelpersOverride(std::nullopt); }
};

// Parts of items with totals; one item's text holds the bytes that open a block, and one part holds parts
// (lists inside a list's items).
std::string projectStream()
{
    tzqlist project;
    for (int p = 0; p < 8; ++p)
        project.AddOb(MakePart("part" + std::to_string(p), 30 + p, p % 2 == 0));
    auto* lookalike = project.GetObAs<TPartOb>(3)->GGList->GetObject(5);
    lookalike->Jss = "\x0b" "BeginObject" + std::string(3, '\0') + "\x09" "EndObject";
    auto* outer = project.GetObAs<TPartOb>(6);
    outer->GGList = std::make_unique<TGGList>();
    outer->GGList->AddOb(MakePart("inner0", 4, true));
    outer->GGList->AddOb(MakePart("inner1", 6, false));
    return project.TokenStream(0);
}

struct Outcome {
    bool Loaded = false;
    bool Partial = false;
    std::string Error;
    int Steps = 0;
    std::string Written; // the loaded tree written again
    bool operator==(const Outcome&) const = default;
};

// Loads with helpers; readFirst: they read their shares before the loader starts, so that the blocks
// they keep are adopted whatever the timing.
Outcome load(const std::string& tokens, int helpers, bool readFirst = true)
{
    TBlockPrefetch::SetHelpersOverride(helpers, readFirst);
    RecordingProgressPort port;
    Outcome out;
    tzqlist list;
    const TLoadResult r = list.LoadFromBytes(tokens, false);
    out.Loaded = r.Loaded;
    out.Partial = r.Partial;
    if (r.Damaged())
        out.Error = r.Reason;
    out.Steps = port.Log.Steps;
    try {
        out.Written = list.TokenStream(0);
    } catch (const StoreError& e) {
        out.Written = std::string("not written: ") + e.what();
    }
    return out;
}

void expectSameWithHelpers(const std::string& tokens, const std::string& what)
{
    const Outcome alone = load(tokens, 0);
    for (const int helpers : {1, 3})
        EXPECT_EQ(load(tokens, helpers), alone) << what << ", " << helpers << " helpers";
    EXPECT_EQ(load(tokens, 2, false), alone) << what << ", helpers racing the loader";
}

} // namespace

TEST_F(ReadAhead, HelpersHandOverTheBlocksTheyRead)
{
    const std::string tokens = projectStream();
    TBlockPrefetch prefetch(tokens, 2);
    prefetch.Wait();
    const std::string mark = "\x0b" "BeginObject";
    int taken = 0;
    for (std::size_t at = tokens.find(mark, tokens.size() / 3); at != std::string::npos; at = tokens.find(mark, at + 1)) {
        const std::optional<TBlockPrefetch::Block> block = prefetch.Take(at);
        if (!block)
            continue;
        ++taken;
        EXPECT_GT(block->End, at);
        EXPECT_EQ(block->Steps, block->List->Count() + (block->List->AttOb ? 1 : 0));
    }
    EXPECT_GE(taken, 6) << "the items and totals lists of the parts";
    EXPECT_FALSE(prefetch.Take(tokens.size() / 3)) << "no block starts there";
}

TEST_F(ReadAhead, LoadGivesTheSameWithAndWithoutHelpers)
{
    const std::string tokens = projectStream();
    expectSameWithHelpers(tokens, "whole stream");
    ASSERT_EQ(load(tokens, 3).Written, tokens) << "read ahead, written again byte for byte";

    for (std::size_t cut = 40; cut < tokens.size(); cut += 97)
        expectSameWithHelpers(tokens.substr(0, cut), "cut at " + std::to_string(cut));

    struct Damage {
        const char* what;
        char byte;
    } damages[] = {{"byte set", '\xff'}, {"byte cleared", '\0'}, {"length byte of a slot", '\x0e'}};
    for (const Damage& d : damages) {
        for (std::size_t at = 60; at < tokens.size(); at += 131) {
            std::string damaged = tokens;
            damaged[at] = d.byte;
            expectSameWithHelpers(damaged, std::string(d.what) + " at " + std::to_string(at));
        }
    }
}
