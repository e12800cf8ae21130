// What the reader accepts, what it rejects (False, no message) and what fails (an error to the caller),
// from hand-made token streams.

#include "store_support.h"

#include "core/text/cp936.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace {

class StoreReader : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    // Unregisters TNoSuch after each test; several cases rely on that class name being unknown.
    void TearDown() override { UnregisterZqClass("TNoSuch"); }
};

// A ledger whose items follow the given field table; `values` are the items' bytes.
Tokens ledgerHead(std::int32_t declared, std::initializer_list<std::pair<const char*, std::int32_t>> fields,
                  const char* itemClass = "TGcOb")
{
    // Builds a header with record count 0 and an empty attribute block, then BeginHead, ychild
    // with the declared item count, the item class and its field table. Callers append the item
    // values and EndHead. Declaring 5 and writing 3 values makes a partial load.
    Tokens t;
    t.Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild").Int32(declared);
    t.Slot(itemClass).Fields(fields);
    return t;
}

const std::string& readFailed()
{
    // Static, so the returned reference stays valid after the call.
    static const std::string text = "文件中的数据已损坏，读到中途出错。";
    return text;
}

// Runs a load that must fail as damaged data ("ReadFieldValue 错误!" inside the store).
void expectReadFailure(tzqlist& list, const std::string& tokens)
{
    // The list belongs to the caller, so after the failure it can check which objects were kept.
    const TLoadResult read = list.LoadFromBytes(tokens, false);
    EXPECT_FALSE(read.Loaded);
    EXPECT_TRUE(read.Damaged());
    EXPECT_EQ(read.Kind, TStoreErrorKind::ReadFailed);
    EXPECT_EQ(read.Reason, readFailed());
}

// Part with Mc and one list field, GGList, whose value is given.
Tokens partWithList(const Tokens& listValue)
{
    // One TPartOb with Mc "p" and a type-5 GGList field whose value bytes are listValue, closed
    // with EndHead.
    return ledgerHead(1, {{"Mc", 1}, {"GGList", 5}}, "TPartOb").String("p").Raw(listValue.Bytes()).Slot("EndHead");
}

} // namespace

// Worked case: in the fourth table, Mc takes "d" and Weird with type 9 reads no bytes, so
// Double(5) goes to CREDATE and the item's CreDate is 5. The third table declares CreDate as type
// 1, so its string is read and dropped, leaving the date at 0.
TEST_F(StoreReader, FieldsAreMatchedByNameWhateverTheTableHolds)
{
    struct Case {
        const char* what;
        std::string tokens;
        std::string mc;
        double date;
    } cases[] = {
        {"extra field skipped, fields reordered",
         ledgerHead(1, {{"Old", 1}, {"CreDate", 3}, {"Mc", 1}}).String("old").Double(2).String("a").Slot("EndHead").Bytes(),
         "a", 2},
        {"missing field keeps its empty value", ledgerHead(1, {{"Mc", 1}}).String("b").Slot("EndHead").Bytes(), "b", 0},
        {"field of another kind is read and discarded",
         ledgerHead(1, {{"Mc", 1}, {"CreDate", 1}}).String("c").String("x").Slot("EndHead").Bytes(), "c", 0},
        {"unknown type code reads nothing",
         ledgerHead(1, {{"Mc", 1}, {"Weird", 9}, {"CREDATE", 3}}).String("d").Double(5).Slot("EndHead").Bytes(), "d", 5},
        {"old header without record count",
         Tokens().Header(std::nullopt).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild")
             .Int32(1).Slot("TGcOb").Fields({{"Mc", 1}}).String("e").Slot("EndHead").Bytes(),
         "e", 0},
        {"keywords in other letter case",
         Tokens().Slot("BEGINHEAD").Slot("").Slot("").Int32(0).Slot("endhead").Slot("BEGINOBJECT").Slot("endobject")
             .Slot("beginhead").Slot("YCHILD").Int32(1).Slot("tgcob").Slot("bfieldname").Slot("MC").Int32(1)
             .Slot("efieldname").String("f").Slot("ENDHEAD").Bytes(),
         "f", 0},
    };
    for (const Case& c : cases) {
        tzqlist list;
        const TLoadResult read = list.LoadFromBytes(c.tokens, false);
        // Every case must load whole: one item, and no Partial flag.
        ASSERT_TRUE(read) << c.what;
        ASSERT_EQ(list.Count(), 1) << c.what;
        auto* ob = list.GetObAs<TGcOb>(0);
        ASSERT_NE(ob, nullptr) << c.what;
        EXPECT_EQ(ob->Mc, c.mc) << c.what;
        EXPECT_EQ(ob->CreDate, c.date) << c.what;
        EXPECT_FALSE(read.Partial) << c.what;
    }
}

TEST_F(StoreReader, ListReferenceMarkers)
{
    // The lowercase "nil" as item class is the marker for no list at all, even though a block
    // still follows it in the stream.
    const Tokens nil = Tokens().Slot("TPartOb").Slot("nil").Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("EndHead");
    // A list block with nchild and no items, under the given item class.
    const auto emptyBlock = [](const char* itemClass) {
        return Tokens().Slot("TPartOb").Slot(itemClass).Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
            .Slot("nchild").Slot("EndHead");
    };
    tzqlist a, b, c;
    ASSERT_TRUE(a.LoadFromBytes(partWithList(nil).Bytes(), false));
    EXPECT_FALSE(a.GetObAs<TPartOb>(0)->GGList) << "\"nil\": no list";
    ASSERT_TRUE(b.LoadFromBytes(partWithList(emptyBlock("")).Bytes(), false));
    ASSERT_TRUE(b.GetObAs<TPartOb>(0)->GGList) << "an empty class name: an empty list";
    EXPECT_EQ(b.GetObAs<TPartOb>(0)->GGList->Count(), 0);
    ASSERT_TRUE(c.LoadFromBytes(partWithList(emptyBlock("NIL")).Bytes(), false));
    EXPECT_TRUE(c.GetObAs<TPartOb>(0)->GGList) << "\"NIL\" in capitals is a class name, not the marker";
}

// A GGList block that holds TGcOb items. The item is read, but GetObject gives nullptr because its
// typed lookup does not match, while GetOb still returns the item.
TEST_F(StoreReader, HeldListOfAnotherItemClassGivesNothingThroughItsTypedLookup)
{
    const Tokens held = Tokens().Slot("TPartOb").Slot("TGcOb").Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                            .Slot("ychild").Int32(1).Slot("TGcOb").Fields({{"Mc", 1}}).String("g").Slot("EndHead");
    tzqlist list;
    ASSERT_TRUE(list.LoadFromBytes(partWithList(held).Bytes(), false));
    const TGGList* items = list.GetObAs<TPartOb>(0)->GGList.get();
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(items->GetObject(0), nullptr);
    EXPECT_EQ(items->GetOb(0)->Mc, "g");
}

TEST_F(StoreReader, ListShorterThanDeclaredIsPartial)
{
    // Declares 5 items but supplies 3 before EndHead. The 3 are kept, and the result is true but
    // Partial.
    Tokens t = ledgerHead(5, {{"Mc", 1}});
    t.String("1").String("2").String("3").Slot("EndHead");
    tzqlist list;
    const TLoadResult read = list.LoadFromBytes(t.Bytes(), false);
    ASSERT_TRUE(read);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(read.Partial);

    tzqlist whole;
    const TLoadResult wholeRead =
        whole.LoadFromBytes(ledgerHead(1, {{"Mc", 1}}).String("1").Slot("EndHead").Bytes(), false);
    ASSERT_TRUE(wholeRead);
    EXPECT_FALSE(wholeRead.Partial) << "a whole load is not partial";
}

TEST_F(StoreReader, DataEndingInsideTheItemsKeepsWhatWasRead)
{
    const std::string full = ledgerHead(3, {{"Mc", 1}, {"CreDate", 3}})
                                 .String("one").Double(1).String("two").Double(2).String("three").Double(3)
                                 .Slot("EndHead").Bytes();
    // Worked back from the end: 15 bytes of EndHead, 8 of the third date and 9 of its name reach
    // the end of the second date. Four more bytes leave half of that date cut off.
    const std::size_t cut = full.size() - 15 - 8 - 9 - 4; // inside the second item's date
    tzqlist list;
    const TLoadResult cutRead = list.LoadFromBytes(full.substr(0, cut), false);
    ASSERT_TRUE(cutRead);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetOb(1)->Mc, "two") << "the cut object keeps what it read";
    EXPECT_TRUE(cutRead.Partial);

    // The same list in a nested block: the enclosing objects stay too.
    tzqlist nested;
    const std::string nestedTokens =
        partWithList(Tokens().Slot("TPartOb").Slot("TGcOb").Raw(full.substr(45 + 4 + 15, cut - 64))).Bytes();
    // Dropping the last 15 bytes removes the outer EndHead that partWithList added, so the data
    // end inside the nested list.
    const TLoadResult nestedRead = nested.LoadFromBytes(nestedTokens.substr(0, nestedTokens.size() - 15), false);
    ASSERT_TRUE(nestedRead);
    ASSERT_EQ(nested.Count(), 1);
    EXPECT_EQ(nested.GetObAs<TPartOb>(0)->GGList->Count(), 2);
    EXPECT_TRUE(nestedRead.Partial);
}

TEST_F(StoreReader, RejectedFilesGiveFalseWithoutError)
{
    // Four rejected inputs: a record count of -1, a head with no list block, a head cut after its
    // first field, and packed data whose stated length is zeroed.
    const std::string cases[] = {
        Tokens().Header(-1).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("nchild").Slot("EndHead").Bytes(),
        Tokens().Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("EndHead").Bytes(),
        Tokens().Slot("BeginHead").Slot("").Bytes(),
        Pack(Tokens().Header(0).Bytes()).replace(0, 4, std::string(4, '\0')), // stated length 0
    };
    for (const std::string& bytes : cases) {
        tzqlist list;
        const TLoadResult read = list.LoadFromBytes(bytes, false);
        EXPECT_FALSE(read.Loaded);
        EXPECT_EQ(read.Kind, TStoreErrorKind::Rejected);
        EXPECT_FALSE(read.Damaged()) << "rejected without a message";
    }
    tzqlist list;
    // A missing path is its own kind, and it is not damage either.
    const TLoadResult missing = list.LoadFromFile("/nonexistent/folder/GcList.bin", false);
    EXPECT_FALSE(missing.Loaded);
    EXPECT_EQ(missing.Kind, TStoreErrorKind::Missing);
    EXPECT_FALSE(missing.Damaged());
}

TEST_F(StoreReader, DamagedBlocksFailKeepingWhatWasRead)
{
    {
        tzqlist list;
        // TNoSuch is not a known item class, so the one item can't be made.
        expectReadFailure(list, ledgerHead(1, {{"Mc", 1}}, "TNoSuch").String("x").Slot("EndHead").Bytes());
    }
    {
        tzqlist list;
        // A -1 stands where the second item's name belongs, after which nothing is readable.
        expectReadFailure(list, ledgerHead(3, {{"Mc", 1}, {"CreDate", 3}})
                                    .String("ok").Double(7).Int32(-1).Double(8).String("never").Double(9).Bytes());
        ASSERT_EQ(list.Count(), 2) << "the failing object stays as far as it was filled";
        EXPECT_EQ(list.GetOb(0)->Mc, "ok");
    }
    // Three bad values for IsRefer, a type-4 field: the integers 0 and 257 and the enum name
    // "Maybe". Each one fails the load with the item already added.
    for (const Tokens& badEnum : {Tokens().Int32(0), Tokens().Int32(257), Tokens().Enum("Maybe")}) {
        tzqlist list;
        expectReadFailure(list, ledgerHead(1, {{"Mc", 1}, {"IsRefer", 4}}, "TPartOb").String("p")
                                    .Raw(badEnum.Bytes()).Slot("EndHead").Bytes());
        EXPECT_EQ(list.Count(), 1);
    }
    {
        // A failure in a nested block fails the load; the part that holds it stays, with its list.
        tzqlist list;
        expectReadFailure(list, partWithList(Tokens().Slot("TPartOb").Slot("TNoSuch").Slot("BeginObject")
                                                 .Slot("EndObject").Slot("BeginHead").Slot("ychild").Int32(1)
                                                 .Slot("TNoSuch").Fields({{"Mc", 1}}).String("x").Slot("EndHead"))
                                    .Bytes());
        ASSERT_EQ(list.Count(), 1);
        EXPECT_TRUE(list.GetObAs<TPartOb>(0)->GGList);
    }
    {
        // A bad value in the attribute object fails too, instead of reading its rest as the block.
        tzqlist list;
        // The attribute field table declares Mc as type 1 but gives -5 where its value begins. The
        // attribute object is still created.
        expectReadFailure(list, Tokens().Header(0).Slot("BeginObject").Fields({{"Mc", 1}}).Slot("TAppAttob")
                                    .Int32(-5).Slot("EndObject").Slot("BeginHead").Slot("nchild").Slot("EndHead").Bytes());
        EXPECT_TRUE(list.AttOb);
    }
    {
        // The data end before the items begin.
        tzqlist list;
        // The stream stops inside the attribute's field table, before EndObject or any item.
        expectReadFailure(list, Tokens().Header(0).Slot("BeginObject").Slot("BFieldName").Slot("Mc").Bytes());
    }
    {
        tzqlist list;
        // Cutting the last 6 bytes of a packed file is a Decompression failure, not ReadFailed.
        std::string bytes = Pack(ledgerHead(1, {{"Mc", 1}}).String("z").Slot("EndHead").Bytes());
        bytes.resize(bytes.size() - 6);
        const TLoadResult read = list.LoadFromBytes(bytes, false);
        EXPECT_FALSE(read.Loaded);
        EXPECT_EQ(read.Kind, TStoreErrorKind::Decompression);
    }
}

TEST_F(StoreReader, UnknownAttributeClassIsSkipped)
{
    // The attribute class TNoSuch is unknown. Its values, a string and an int32 per the table, are
    // passed over, AttOb stays empty and the items still load.
    const std::string tokens = Tokens().Header(0).Slot("BeginObject").Fields({{"Mc", 1}, {"X", 2}}).Slot("TNoSuch")
                                   .String("att").Int32(3).Slot("EndObject").Slot("BeginHead").Slot("ychild").Int32(1)
                                   .Slot("TGcOb").Fields({{"Mc", 1}}).String("kept").Slot("EndHead").Bytes();
    tzqlist list;
    ASSERT_TRUE(list.LoadFromBytes(tokens, false));
    EXPECT_FALSE(list.AttOb);
    EXPECT_EQ(list.GetOb(0)->Mc, "kept");
}

TEST_F(StoreReader, RejectedNestedBlockDropsItsObjectAndMarksTheLoadPartial)
{
    // A block with BeginHead followed straight by EndHead, the same shape the rejected-files test
    // turns away.
    const Tokens rejected = Tokens().Slot("TPartOb").Slot("TGGOb").Slot("BeginObject").Slot("EndObject")
                                .Slot("BeginHead").Slot("EndHead");
    Tokens t = ledgerHead(2, {{"Mc", 1}, {"GGList", 5}}, "TPartOb");
    t.String("first");
    // The first part's list is the nil marker, so that part loads with no list.
    t.Slot("TPartOb").Slot("nil").Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("EndHead");
    t.String("second").Raw(rejected.Bytes()).Slot("EndHead");
    tzqlist list;
    const TLoadResult read = list.LoadFromBytes(t.Bytes(), false);
    ASSERT_TRUE(read);
    // Only the first part remains: the second, whose list block is rejected, is dropped. The
    // result is still true, but Partial.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetOb(0)->Mc, "first");
    EXPECT_TRUE(read.Partial) << "the user must hear that an object was dropped";
}

TEST_F(StoreReader, DamagedDataCannotNestWithoutEndOrMultiplyObjects)
{
    // Each level is a part whose list holds one part.
    Tokens deep = ledgerHead(1, {{"Mc", 1}, {"GGList", 5}}, "TPartOb");
    // Five levels more than MaxDepth, and no block is ever closed.
    const int levels = TTokenReader::MaxDepth + 5;
    for (int i = 0; i < levels; ++i)
        deep.String("d").Slot("TPartOb").Slot("TPartOb").Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
            .Slot("ychild").Int32(1).Slot("TPartOb").Fields({{"Mc", 1}, {"GGList", 5}});
    tzqlist list;
    expectReadFailure(list, deep.Bytes());

    // Objects of a table without readable fields take no bytes; a huge declared count cannot make them
    // outnumber the bytes of the data.
    const std::string empty = ledgerHead(0x7FFFFFFF, {{"Odd", 9}}).Raw(std::string(100, 'x')).Bytes();
    tzqlist many;
    EXPECT_TRUE(many.LoadFromBytes(empty, false));
    // The load succeeds, but the item count stays within the stream's size in bytes even though
    // 2147483647 items were declared.
    EXPECT_LE(static_cast<std::size_t>(many.Count()), empty.size());
}

TEST_F(StoreReader, ProgressOpensOnlyForAHeaderWithRecordCount)
{
    // The port records every progress call while it lives, across both loads.
    RecordingProgressPort port;
    const std::string newer = ledgerHead(2, {{"Mc", 1}}).String("a").String("b").Slot("EndHead").Bytes();
    tzqlist a;
    // The second argument, true, asks for progress. Header(0) writes record count 0, which shows
    // up as the single maximum 0, and each of the two items adds one step.
    ASSERT_TRUE(a.LoadFromBytes(newer, true));
    EXPECT_EQ(port.Log.Created, 1);
    EXPECT_EQ(port.Log.Labels, std::vector<std::string>{"正在读取数据：请稍候..."});
    EXPECT_EQ(port.Log.Maximums, std::vector<int>{0});
    EXPECT_EQ(port.Log.Steps, 2);
    EXPECT_EQ(port.Log.Shown, 1);
    EXPECT_EQ(port.Log.Open, 0) << "released after the load";

    // Clears the log so the second load's calls are counted alone.
    port.Log = {};
    tzqlist b;
    ASSERT_TRUE(b.LoadFromBytes(Tokens().Header(std::nullopt).Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                    .Slot("nchild").Slot("EndHead").Bytes(), true));
    // A header without a record count opens no progress at all, even with true passed.
    EXPECT_EQ(port.Log.Created, 0);
}
