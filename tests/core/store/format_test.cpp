// The bytes the store writes: the empty ledger, field tables, nesting, the container and its kinds.

#include "store_support.h"

#include "core/store/ob_file.h"
#include "core/text/cp936.h"

#include <cstring>
#include <zlib.h>
#include <gtest/gtest.h>

using namespace storetest;

namespace {

// Registers the test classes before each test, since creating objects by class name needs them.
class StoreFormat : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

// Copies four bytes with memcpy, so pos needs no alignment. The value comes out in the machine's
// own byte order.
std::int32_t int32At(const std::string& bytes, std::size_t pos)
{
    std::int32_t v;
    std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

} // namespace

TEST_F(StoreFormat, EmptyLedgerIsTheTenSlotStreamAndPacksBehindItsLength)
{
    tzqlist ledger;
    // An empty list still writes the header and five fixed slots, 139 bytes in all.
    const std::string expected = Tokens()
                                     .Header(0)
                                     .Slot("BeginObject")
                                     .Slot("EndObject")
                                     .Slot("BeginHead")
                                     .Slot("nchild")
                                     .Slot("EndHead")
                                     .Bytes();
    ASSERT_EQ(expected.size(), 139u);
    EXPECT_EQ(ledger.TokenStream(0), expected);

    TMemoryStream file;
    // Saving packs the stream: first a 4-byte count of unpacked bytes, here 139, then the packed
    // data from byte 4 on.
    ledger.SaveToStream(file, 0, false);
    const std::string& bytes = file.Bytes();
    EXPECT_EQ(int32At(bytes, 0), 139);
    // These are the two bytes at offsets 4 and 5 that GetObFileKind examines.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x01);
    EXPECT_EQ(Inflate(bytes.substr(4)), expected) << "zlib reads what the store packs";
}

// One entry adds the child marker with a count of 1 and the class name. A field table follows,
// giving each stored property with its kind number, and then the values in that table's order.
TEST_F(StoreFormat, LedgerEntryFollowsItsFieldTable)
{
    tzqlist ledger;
    auto* entry = new TGcOb();
    entry->Mc = cp936::gbk("办公楼");
    entry->CreDate = 45000.5;
    ledger.AddOb(entry);
    const std::string expected = Tokens()
                                     .Header(1)
                                     .Slot("BeginObject")
                                     .Slot("EndObject")
                                     .Slot("BeginHead")
                                     .Slot("ychild")
                                     .Int32(1)
                                     .Slot("TGcOb")
                                     .Fields({{"Mc", 1}, {"CreDate", 3}})
                                     .String(cp936::gbk("办公楼"))
                                     .Double(45000.5)
                                     .Slot("EndHead")
                                     .Bytes();
    EXPECT_EQ(ledger.TokenStream(0), expected);
}

// A list property is written after the owner's scalar values in three parts: the owner's class
// slot, the held list's item class (or nil when absent), and then the list's own block.
TEST_F(StoreFormat, NestedListsStoreOwnerAndItemClassThenTheirBlock)
{
    tzqlist project;
    auto* part = new TPartOb();
    part->Mc = "P";
    part->GGList = std::make_unique<TGGList>();
    auto* item = new TGGOb();
    item->Mc = "I";
    part->GGList->AddOb(item);
    project.AddOb(part);
    // Header(2) counts the part and its one item.
    const std::string expected = Tokens()
                                     .Header(2)
                                     .Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                     .Slot("ychild").Int32(1).Slot("TPartOb")
                                     .Fields({{"Mc", 1}, {"IsRefer", 4}, {"GGList", 5}, {"HZList", 5}})
                                     .String("P").Enum("False")
                                     // GGList: owner's item class, held list's item class, its block
                                     .Slot("TPartOb").Slot("TGGOb")
                                     .Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                     .Slot("ychild").Int32(1).Slot("TGGOb")
                                     .Fields({{"Mc", 1}, {"Part", 1}, {"Jss", 1}, {"JG", 3}, {"BeRow", 2}, {"IsExpand", 4}})
                                     .String("I").String("").String("").Double(0).Int32(0).Enum("False")
                                     .Slot("EndHead")
                                     // HZList: absent
                                     .Slot("TPartOb").Slot("nil")
                                     .Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("EndHead")
                                     .Slot("EndHead")
                                     .Bytes();
    EXPECT_EQ(project.TokenStream(0), expected);
}

// GetMaxRecord counts every part and every item below them: 2＋3＋3 = 8.
TEST_F(StoreFormat, RecordCountIsTheCallersMaximumOrEveryItemBelowTheList)
{
    tzqlist project;
    project.AttOb = std::make_unique<TAppAttob>();
    project.AddOb(MakePart("a", 3, false));
    project.AddOb(MakePart("b", 3, false));
    EXPECT_EQ(project.GetMaxRecord(), 8) << "2 parts and 6 items; the attribute object does not count";
    // The record count sits in the int32 at offset 45. A non-zero maximum passed in is written
    // there instead of the counted one.
    EXPECT_EQ(int32At(project.TokenStream(0), 45), 8);
    EXPECT_EQ(int32At(project.TokenStream(10000), 45), 10000);
}

// Saves three parts (one with items and totals, one with an empty item list, one with no lists)
// and checks that each comes back in the same shape.
TEST_F(StoreFormat, NestedTreeComesBackWhole)
{
    TempFolder folder;
    tzqlist project;
    project.FileVersion = "1.3";
    auto att = std::make_unique<TAppAttob>();
    att->Mc = "att";
    att->BZDW = cp936::gbk("某建设单位");
    att->DYRQ = 45123.25;
    project.AttOb = std::move(att);
    project.AddOb(MakePart(cp936::gbk("土方"), 3, true));
    auto* empty = MakePart("empty", 0, false);
    empty->IsRefer = true;
    project.AddOb(empty);
    auto* bare = new TPartOb();
    bare->Mc = "bare";
    project.AddOb(bare);
    ASSERT_TRUE(project.SaveToFile(folder.File("p.qx"), 0, false));

    tzqlist loaded;
    const TLoadResult read = loaded.LoadFromFile(folder.File("p.qx"), false);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.Partial);
    EXPECT_EQ(loaded.FileVersion, "1.3");
    auto* att2 = dynamic_cast<TAppAttob*>(loaded.AttOb.get());
    ASSERT_NE(att2, nullptr);
    EXPECT_EQ(att2->BZDW, cp936::gbk("某建设单位"));
    EXPECT_EQ(att2->DYRQ, 45123.25);
    ASSERT_EQ(loaded.Count(), 3);

    auto* p0 = loaded.GetObAs<TPartOb>(0);
    ASSERT_TRUE(p0 && p0->GGList && p0->HZList);
    ASSERT_EQ(p0->GGList->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TGGOb* want = dynamic_cast<TPartOb*>(project.GetOb(0))->GGList->GetObject(i);
        const TGGOb* got = p0->GGList->GetObject(i);
        ASSERT_NE(got, nullptr) << "a loaded held list is the declared typed list holding typed items";
        EXPECT_EQ(got->Mc, want->Mc);
        EXPECT_EQ(got->Part, want->Part);
        EXPECT_EQ(got->Jss, want->Jss);
        EXPECT_EQ(got->JG, want->JG);
        EXPECT_EQ(got->BeRow, want->BeRow);
        EXPECT_EQ(got->IsExpand, want->IsExpand);
    }
    EXPECT_EQ(p0->HZList->GetObAs<THZOb>(0)->SL, 42.5);

    auto* p1 = loaded.GetObAs<TPartOb>(1);
    ASSERT_TRUE(p1 && p1->GGList);
    EXPECT_TRUE(p1->IsRefer);
    // After loading, an empty list and an absent list stay distinct.
    EXPECT_EQ(p1->GGList->Count(), 0) << "an empty list stays a list";
    EXPECT_FALSE(p1->HZList) << "an absent list stays absent";
    auto* p2 = loaded.GetObAs<TPartOb>(2);
    ASSERT_TRUE(p2);
    EXPECT_FALSE(p2->GGList);
}

// TKindOb stores a string, an enum, a set, a float and a long double. Its field table lists Mc
// first, then the base class's Code, then the class's own properties, each with its kind number.
TEST_F(StoreFormat, EveryPropertyKindRoundTrips)
{
    tzqlist list;
    auto* ob = new TKindOb();
    ob->Mc = "k";
    ob->Code = "base first";
    ob->Shade = TShade::Striped;
    ob->Marks.Bits = 0x15;
    ob->Ratio = 0.5f;
    ob->Wide = 1.25L;
    list.AddOb(ob);
    const std::string tokens = list.TokenStream(0);
    EXPECT_NE(tokens.find(Tokens().Fields({{"Mc", 1}, {"Code", 1}, {"Shade", 4}, {"Marks", 6}, {"Ratio", 3}, {"Wide", 3}}).Bytes()),
              std::string::npos)
        << "Mc, then the base's properties, then the class's own";
    tzqlist loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(tokens, false));
    auto* got = loaded.GetObAs<TKindOb>(0);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Code, "base first");
    EXPECT_EQ(got->Shade, TShade::Striped);
    EXPECT_EQ(got->Marks.Bits, 0x15);
    EXPECT_EQ(got->Ratio, 0.5f);
    EXPECT_EQ(got->Wide, 1.25L);
}

// The kind comes from a 4-byte length and the two bytes after it. In these cases 78 01 and 78 9c
// give packed and 78 da gives unpacked. A leading PK gives ofkPK, and a file shorter than six
// bytes, like a missing file, counts as unpacked.
TEST_F(StoreFormat, KindIsDecidedByTheFirstSixBytes)
{
    TempFolder folder;
    struct Case {
        std::string bytes;
        int kind;
    } cases[] = {
        {std::string("\x8b\0\0\0\x78\x01", 6), ofkPacked},
        {std::string("\x8b\0\0\0\x78\x9c", 6), ofkPacked},
        {std::string("\x8b\0\0\0\x78\xda", 6), ofkUnpacked},
        {std::string("PK\0\0\x78\x01", 6), ofkPK},
        {std::string("\x8b\0\0\0\x78", 5), ofkUnpacked},
    };
    for (const Case& c : cases) {
        WriteFile(folder.File("f"), c.bytes);
        EXPECT_EQ(GetObFileKind(folder.File("f")), c.kind);
    }
    EXPECT_EQ(GetObFileKind(folder.File("missing")), ofkUnpacked);
}

// The entry's name is sized so the token stream is exactly 0x4B50 bytes. Written little-endian,
// that length would make the file begin with "PK", so saving writes 0x4B51 instead, and loading
// still returns the same name.
TEST_F(StoreFormat, StreamWhoseLengthWouldSpellPKIsPaddedAndStillReads)
{
    tzqlist ledger;
    auto* entry = new TGcOb();
    ledger.AddOb(entry);
    const std::size_t base = ledger.TokenStream(0).size();
    entry->Mc.assign(0x4B50 - base, 'x');
    ASSERT_EQ(ledger.TokenStream(0).size(), 0x4B50u);

    TMemoryStream file;
    ledger.SaveToStream(file, 0, false);
    const std::string bytes = file.Bytes();
    EXPECT_NE(bytes.substr(0, 2), "PK");
    EXPECT_EQ(int32At(bytes, 0), 0x4B51);
    tzqlist loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(bytes, false));
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.GetOb(0)->Mc, entry->Mc);
}

TEST_F(StoreFormat, PKFilesAreUnpackedUnlessTheyInflateToTheirLength)
{
    // A packed file of an earlier version whose length happened to spell "PK" still opens.
    tzqlist ledger;
    auto* entry = new TGcOb();
    ledger.AddOb(entry);
    entry->Mc.assign(0x4B50 - ledger.TokenStream(0).size(), 'y');
    // Pack writes the length without that padding, so this file begins with PK. It loads because
    // it inflates to the length given in its first four bytes.
    const std::string earlier = Pack(ledger.TokenStream(0));
    ASSERT_EQ(earlier.substr(0, 2), "PK");
    tzqlist loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(earlier, false));
    EXPECT_EQ(loaded.GetOb(0)->Mc, entry->Mc);

    // Anything else that begins with "PK" is a token stream as it stands, even with 78 01 at bytes 4-5:
    // here the first slot, which readers pass over, holds those bytes.
    const std::string tokens = Tokens()
                                   .Raw(std::string("PK\0\0\x78\x01", 6) + std::string(9, '\0'))
                                   .Slot("").Slot("").Int32(0).Slot("EndHead")
                                   .Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild")
                                   .Int32(1).Slot("TGcOb").Fields({{"Mc", 1}}).String("pk").Slot("EndHead")
                                   .Bytes();
    // The raw bytes fill the first slot, and what follows is a regular single-entry stream, so it
    // loads as tokens.
    tzqlist other;
    ASSERT_TRUE(other.LoadFromBytes(tokens, false));
    EXPECT_EQ(other.GetOb(0)->Mc, "pk");
}

TEST_F(StoreFormat, PackedFileAtDefaultLevelIsRead)
{
    tzqlist ledger;
    // With true, NewZqob adds the new TGcOb to the list, and its name is set afterwards.
    ledger.NewZqob("TGcOb", true)->Mc = "a";
    // Packing at zlib's default level puts 9C at byte 5, and the loader accepts that as well as
    // 01.
    const std::string file = Pack(ledger.TokenStream(0), Z_DEFAULT_COMPRESSION);
    ASSERT_EQ(static_cast<unsigned char>(file[5]), 0x9C);
    tzqlist loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(file, false));
    EXPECT_EQ(loaded.GetOb(0)->Mc, "a");
}
