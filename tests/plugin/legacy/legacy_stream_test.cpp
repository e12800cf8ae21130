/*
 * Tests the reader of the legacy token stream by loading typed lists from bytes built with
 * StreamBuilder. In these streams a block head names the item class and its fields, and values
 * follow in field order. Items are separated by "next", and "end" and "EndHead" close the block.
 * Other tests round-trip trees through WriteLegacyList, load packed and raw files, check
 * UnpackBytes alone, and check the class registry. A failed load is expected to keep whatever it
 * read before the failure.
 */
#include "legacy_writer_support.h"
#include "support/temp_folder.h"

#include "plugin/legacy/legacy_model.h"
#include "plugin/legacy/legacy_stream.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>


namespace impora {
namespace {

using testing::StreamBuilder;

// Loads one quota list from the bytes and, when ok is given, reports LoadFromStream's result
// through it. The list is returned even after a failure so that its partial content can be
// checked.
TGcDeClass readQuotas(std::string_view bytes, bool* ok = nullptr)
{
    TGcDeClass list;
    LegacyStream stream(bytes);
    const bool result = list.LoadFromStream(stream);
    if (ok)
        *ok = result;
    return list;
}

// One quota entry whose fields are given by the caller, followed by "end" and "EndHead".
template <class Values>
std::string oneQuota(std::initializer_list<std::string_view> fields, Values values)
{
    StreamBuilder b;
    b.blockHead("TGcDeOb", fields);
    // The callback must write one value per field, in the order the fields are named.
    values(b);
    b.token("end").token("EndHead");
    return b.bytes();
}

TEST(LegacyStream, TextValuesJoinTheirPiecesUpToTheFirstFlagOtherThanFalse)
{
    struct Case {
        std::string expected;
        std::string stream;
    };
    // Each case is one quota whose only field is DEMC; only the value bytes differ.
    const Case cases[] = {
        {"", oneQuota({"DEMC"}, [](StreamBuilder& b) { b.int32(1).counted("True"); })},
        {"abcd", oneQuota({"DEMC"}, [](StreamBuilder& b) { b.textPieces({"ab", "cd"}); })},
        {"", oneQuota({"DEMC"}, [](StreamBuilder& b) { b.int32(1).counted("false"); })},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const TGcDeClass list = readQuotas(c.stream, &ok);
        ASSERT_EQ(list.Count(), 1u);
        EXPECT_EQ(list.ItemAs<TGcDeOb>(0)->DEMC, c.expected);
    }
}

TEST(LegacyStream, EmptyBlocksYieldEmptyListsAndConsumeTheirTokens)
{
    // Second token "endhead"; third token "endhead"; "nchild" with the one token after it.
    const std::string endAtClass = StreamBuilder().token("BeginHead").token("ENDHEAD").bytes();
    const std::string endAtTable = StreamBuilder().token("BeginHead").token("TJssOb").token("endhead").bytes();
    const std::string noChild = StreamBuilder()
                                    .token("BeginHead").token("tjssob").token("BFieldName").token("JSS")
                                    .token("EFieldName").token("nchild").token("EndHead").bytes();
    // Class, table and keyword tokens match in any letter case, as "ENDHEAD" and "tjssob" show.
    for (const std::string& block : {endAtClass, endAtTable, noChild}) {
        TJssClass list;
        LegacyStream stream(block);
        EXPECT_TRUE(list.LoadFromStream(stream));
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_TRUE(stream.atEnd()) << "every token of the block is consumed";
    }
    TJssClass list;
    LegacyStream stream(endAtTable);
    list.LoadFromStream(stream);
    EXPECT_EQ(list.ItemClassName(), "TJssOb") << "the name read replaces the one set at creation";
}

TEST(LegacyStream, NestedNilAndNchildListsKeepTheStreamInStep)
{
    const std::string stream = oneQuota({"DEBH", "JssHead", "DEMC"}, [](StreamBuilder& b) {
        // A nil list and an empty "nchild" list must each be consumed whole, or the DEMC text
        // after them would be read from the wrong place.
        b.text("1-1").nilList("TGcDeOb").text("after nil");
    }) + oneQuota({"JssHead", "DEMC"}, [](StreamBuilder& b) {
        b.listHead("TGcDeOb", "tjssob")
            .token("BeginHead").token("tjssob").token("BFieldName").token("JSS").token("EFieldName")
            .token("nchild").token("EndHead")
            .text("after nchild");
    });
    LegacyStream in(stream);
    TGcDeClass first, second;
    ASSERT_TRUE(first.LoadFromStream(in));
    ASSERT_TRUE(second.LoadFromStream(in));
    const auto* a = first.ItemAs<TGcDeOb>(0);
    const auto* b = second.ItemAs<TGcDeOb>(0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->DEBH, "1-1");
    // A nil field leaves JssHead null, while an nchild list gives an empty list.
    EXPECT_EQ(a->JssHead, nullptr);
    EXPECT_EQ(a->DEMC, "after nil");
    ASSERT_NE(b->JssHead, nullptr);
    EXPECT_EQ(b->JssHead->Count(), 0u);
    EXPECT_EQ(b->DEMC, "after nchild");
}

TEST(LegacyStream, FieldsTheClassLacksAreSkippedAndCaseIsIgnored)
{
    const std::string stream = oneQuota({"Unknown1", "Unknown2", "Unknown3", "Unknown4", "Unknown5", "Odd", "debh", "gcl"},
                                        [](StreamBuilder& b) {
        // The unknown fields take one value of each kind in turn: text, ordinal, real and
        // enumeration name.
        b.text("dropped").ordinal(7).real(1.5).enumName("vtRation");
        // A nested list under a field the class lacks is read and dropped.
        b.listHead("TGcDeOb", "TJssOb").blockHead("TJssOb", {"JSS"}).text("x").token("end").token("EndHead");
        b.int32(99); // an unknown code carries no data
        b.text("ZS1-2").real(12.5);
    });
    const TGcDeClass list = readQuotas(stream);
    ASSERT_EQ(list.Count(), 1u);
    const auto& q = *list.ItemAs<TGcDeOb>(0);
    // "debh" and "gcl" still reach DEBH and GCL, because field names ignore case.
    EXPECT_EQ(q.DEBH, "ZS1-2");
    EXPECT_EQ(q.GCL, 12.5);
    EXPECT_EQ(q.JssHead, nullptr);
}

TEST(LegacyStream, ValuesOfTheWrongKindLeaveTheFieldAlone)
{
    const std::string stream = oneQuota({"DEBH", "GCL", "DEMC"}, [](StreamBuilder& b) {
        // Each value is of a kind its field does not take: DEBH gets an ordinal, GCL gets text and
        // DEMC gets a real. Every field keeps its default, and the item is still added.
        b.ordinal(5).text("not a number").real(2.0);
    });
    const TGcDeClass list = readQuotas(stream);
    ASSERT_EQ(list.Count(), 1u);
    const auto& q = *list.ItemAs<TGcDeOb>(0);
    EXPECT_EQ(q.DEBH, "");
    EXPECT_EQ(q.GCL, 0.0);
    EXPECT_EQ(q.DEMC, "");
}

TEST(LegacyStream, AComponentsNestedListClassFollowsTheItemTokenAndTheFieldDecidesWhereItGoes)
{
    StreamBuilder b;
    b.blockHead("TGjOb", {"SubDehead", "SubGrHead"});
    b.listHead("TGjOb", "TGcDeOb").blockHead("TGcDeOb", {"DEBH"}).text("A1").token("end").token("EndHead");
    b.listHead("TGjob", "TGraphOb").blockHead("TGraphOb", {"BLMC", "BLLB"}).text("L").enumName("VTRATION")
        .token("end").token("EndHead");
    // Starts the second component, whose fields come in the same order as the first.
    b.token("next");
    // Swapped: a quota list under SubGrHead and a variable list under SubDehead are read but not kept.
    b.listHead("TGjOb", "TGraphOb").blockHead("TGraphOb", {"BLMC"}).text("L").token("end").token("EndHead");
    b.listHead("TGjOb", "TGcDeOb").blockHead("TGcDeOb", {"DEBH"}).text("A1").token("end").token("EndHead");
    b.token("end").token("EndHead");
    TGjClass list;
    LegacyStream stream(b.bytes());
    ASSERT_TRUE(list.LoadFromStream(stream));
    ASSERT_EQ(list.Count(), 2u);
    const auto& c = *list.ItemAs<TGjOb>(0);
    ASSERT_TRUE(c.SubDehead && c.SubGrHead);
    // The list class follows the item class named in the list head, with case ignored as in
    // "TGjob".
    EXPECT_EQ(c.SubDehead->listClass(), ListClass::TGcDeClass);
    EXPECT_EQ(c.SubDehead->ItemAs<TGcDeOb>(0)->DEBH, "A1");
    EXPECT_EQ(c.SubGrHead->listClass(), ListClass::TGraphClass);
    // "VTRATION" is matched in any letter case and read as 1.
    EXPECT_EQ(c.SubGrHead->ItemAs<TGraphOb>(0)->BLLB, 1);
    const auto& swapped = *list.ItemAs<TGjOb>(1);
    EXPECT_EQ(swapped.SubDehead, nullptr);
    EXPECT_EQ(swapped.SubGrHead, nullptr);
}

TEST(LegacyStream, DamageEndsTheBlockAndKeepsWhatWasRead)
{
    const std::string three = oneQuota({"DEBH", "GCL"}, [](StreamBuilder& b) {
        b.text("1").real(1).token("next").text("2").real(2).token("next").text("3").real(3);
    });
    const std::string cut = three.substr(0, three.size() - 24 - 4); // inside the third quantity
    bool ok = true;
    const TGcDeClass partial = readQuotas(cut, &ok);
    // The load fails yet keeps all three items. The third has its DEBH, but its cut quantity stays
    // at the default.
    EXPECT_FALSE(ok);
    ASSERT_EQ(partial.Count(), 3u);
    EXPECT_EQ(partial.ItemAs<TGcDeOb>(1)->GCL, 2.0);
    EXPECT_EQ(partial.ItemAs<TGcDeOb>(2)->DEBH, "3");
    EXPECT_EQ(partial.ItemAs<TGcDeOb>(2)->GCL, 0.0);

    // An enumeration name the type lacks is damage too.
    StreamBuilder bad;
    bad.blockHead("TGraphOb", {"BLMC", "BLLB"}).text("a").enumName("vtNormal").token("next").text("b")
        .enumName("vtUnknown").token("end").token("EndHead");
    TGraphClass vars;
    LegacyStream stream(bad.bytes());
    EXPECT_FALSE(vars.LoadFromStream(stream));
    // Both items are kept even though the second's enumeration name is unknown.
    EXPECT_EQ(vars.Count(), 2u);

    // Objects of an unregistered class cannot be made.
    TSysDeClass quotas;
    const std::string unregistered = StreamBuilder().blockHead("TDeOb", {"DEBH"}).text("x").token("end").bytes();
    LegacyStream unknown(unregistered);
    // With the item class not registered, nothing is added and the load fails.
    EXPECT_FALSE(quotas.LoadFromStream(unknown));
    EXPECT_EQ(quotas.Count(), 0u);
}

TEST(LegacyStream, HostileCountsAndDeepNestingEndReadingCleanly)
{
    // A text count far beyond the stream and a negative one.
    for (std::int32_t count : {0x7FFFFFFF, -5}) {
        const std::string stream = oneQuota({"DEBH"}, [&](StreamBuilder& b) { b.int32(1).int32(count); });
        bool ok = true;
        EXPECT_EQ(readQuotas(stream, &ok).Count(), 1u);
        // Each count ends the load with a failure, yet the quota read so far is kept.
        EXPECT_FALSE(ok);
    }
    // Project information nested in itself far deeper than any real tree.
    StreamBuilder deep;
    const int levels = 500;
    for (int i = 0; i < levels; ++i)
        deep.blockHead("TInfoOb", {"SubHead"}).listHead("TInfoOb", "TInfoOb");
    TGcClass tree;
    LegacyStream stream(deep.bytes());
    // Its result is not checked; only how deep the built tree goes matters.
    tree.LoadFromStream(stream);
    int depth = 0;
    // Counts levels by following the first item's SubHead while each list still holds an item.
    for (const TZqBase* list = &tree; list && list->Count() > 0; ++depth)
        list = list->ItemAs<TInfoOb>(0)->SubHead.get();
    // Nesting past LegacyStream::kMaxDepth is not built, however deep the stream goes.
    EXPECT_EQ(depth, LegacyStream::kMaxDepth);
}

std::unique_ptr<TGcClass> sampleTree()
{
    auto tree = std::make_unique<TGcClass>();
    auto info = std::make_unique<TInfoOb>();
    info->GCMC = cp936::gbk("办公楼");
    info->BZR = std::string(600, 'x') + cp936::gbk("长"); // three pieces
    // A fractional value checks that reals round-trip without loss.
    info->DYRQ = 37622.5;
    info->SubHead = std::make_unique<TJdClass>();
    auto section = std::make_unique<TJDOb>();
    section->GdName = "sec1";
    section->Copyed = true;
    info->SubHead->Add(std::move(section));
    tree->Add(std::move(info));
    return tree;
}

TEST(LegacyStream, PackedAndRawFilesReadTheSameTree)
{
    testing_support::TempFolder dir;
    const std::string stream = testing::WriteLegacyList(*sampleTree());
    const std::string packedPath = dir.path + "/p.idx", rawPath = dir.path + "/r.idx";
    testing::WriteFile(packedPath, testing::Pack(stream));
    testing::WriteFile(rawPath, stream);
    // LoadFromFile accepts the packed file and the raw stream alike and yields the same tree from
    // both.
    for (const std::string& path : {packedPath, rawPath}) {
        TGcClass tree;
        ASSERT_TRUE(tree.LoadFromFile(path));
        const auto* info = tree.ItemAs<TInfoOb>(0);
        ASSERT_NE(info, nullptr) << path;
        EXPECT_EQ(info->GCMC, cp936::gbk("办公楼"));
        EXPECT_EQ(info->BZR, std::string(600, 'x') + cp936::gbk("长"));
        EXPECT_EQ(info->DYRQ, 37622.5);
        ASSERT_TRUE(info->SubHead);
        const auto* section = info->SubHead->ItemAs<TJDOb>(0);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GdName, "sec1");
        EXPECT_TRUE(section->Copyed);
        // A list that was never set stays null after the round trip.
        EXPECT_EQ(section->SubHead, nullptr);
    }
    TGcClass none;
    // A file that does not exist fails the load.
    EXPECT_FALSE(none.LoadFromFile(dir.path + "/missing.idx"));
}

TEST(LegacyStream, EnumerationsAndDrawingListsSurviveTheWriterAndReader)
{
    auto draw = std::make_unique<TZqDrawOb>();
    draw->Id = 12; // SpGrid
    draw->PenStyle = 2;
    draw->BLLB = 1;
    draw->IsASel = true;
    draw->Dou2 = -0.25;
    // Nested lists two levels down, negative integers, booleans and reals are written out and read
    // back.
    draw->subhead = std::make_unique<TGrDeJssClass>();
    auto jss = std::make_unique<TGrDeJssOb>();
    jss->Fun = "f";
    jss->HasFun = true;
    draw->subhead->Add(std::move(jss));
    auto sub = std::make_unique<TSubDrawOb>();
    sub->conhead = std::make_unique<TConDrawClass>();
    sub->conhead->Add(std::move(draw));
    sub->GjBh = -4;
    TSubDrawClass list;
    list.Add(std::move(sub));

    TSubDrawClass back;
    const std::string bytes = testing::WriteLegacyList(list);
    LegacyStream stream(bytes);
    ASSERT_TRUE(back.LoadFromStream(stream));
    const auto* s = back.ItemAs<TSubDrawOb>(0);
    ASSERT_TRUE(s && s->conhead);
    EXPECT_EQ(s->GjBh, -4);
    const auto* d = s->conhead->ItemAs<TZqDrawOb>(0);
    ASSERT_TRUE(d && d->subhead);
    EXPECT_EQ(d->Id, 12);
    EXPECT_EQ(d->PenStyle, 2);
    EXPECT_EQ(d->BLLB, 1);
    EXPECT_TRUE(d->IsASel);
    EXPECT_EQ(d->Dou2, -0.25);
    // The nested list keeps the class it was written with.
    EXPECT_EQ(d->subhead->listClass(), ListClass::TGrDeJssClass);
    EXPECT_EQ(d->subhead->ItemAs<TGrDeJssOb>(0)->Fun, "f");
}

TEST(LegacyStream, APackedFileIsTakenOnlyWhenItInflatesToItsFullLength)
{
    const std::string stream = StreamBuilder().token("BeginHead").token("EndHead").bytes();
    const std::string packed = testing::Pack(stream);
    std::string out;
    EXPECT_TRUE(TZqBase::UnpackBytes(packed, out));
    EXPECT_EQ(out, stream);

    // The packed form starts with a four-byte length. Each case below makes that length or the
    // zlib body disagree, and each case is refused.
    std::string longer = packed;
    longer[0] = static_cast<char>(stream.size() + 1);
    EXPECT_FALSE(TZqBase::UnpackBytes(longer, out)) << "fewer bytes than the length says";
    std::string huge = packed;
    huge.replace(0, 4, StreamBuilder().int32(0x7FFFFFFF).bytes());
    EXPECT_FALSE(TZqBase::UnpackBytes(huge, out)) << "a claimed length is never allocated up front";
    EXPECT_FALSE(TZqBase::UnpackBytes(stream, out)) << "a raw stream is no zlib stream";
    // A zero length before a valid body is refused too, because the body inflates to more than
    // zero bytes.
    EXPECT_FALSE(TZqBase::UnpackBytes(StreamBuilder().int32(0).bytes() + packed.substr(4), out));
}

TEST(LegacyRegistry, CreatesRegisteredClassesByNameWithoutCase)
{
    // The names come in mixed letter cases. Each must be found and must make an object whose class
    // name matches it in any case.
    for (const char* name : {"TSubJssOb", "tzqlayerobject", "TONEDEOB", "TJssOb", "TGraphOb", "TGrIndexOb",
                             "TGrDeJssOb", "TSubDrawOb", "TZqDrawOb", "TLayerOb", "TGjBhOb", "TGjOb", "TGcDeOb",
                             "TDeIndexOb", "TinfoOb", "TJDOb"}) {
        const ClassInfo* info = FindLegacyClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(cp936::sameTextAscii(info->create()->classInfo().name, name));
    }
    EXPECT_EQ(FindLegacyClass("TDeOb"), nullptr);
    EXPECT_EQ(FindLegacyClass("TGcOb"), nullptr) << "the host's classes are not the plug-in's";
}

} // namespace
} // namespace impora
