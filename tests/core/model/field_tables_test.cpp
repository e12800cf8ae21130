// The stored classes write exactly the field tables their files have always had.

#include "model_support.h"

#include "core/store/zq_registry.h"

#include <functional>
#include <memory>

using namespace modeltest;

namespace {

using FieldList = std::initializer_list<std::pair<const char*, std::int32_t>>;

// The stream of a list holding one new object of the class: header, list block opening, the class slot and
// its field table.
std::string itemTablePrefix(const char* cls, FieldList fields)
{
    // Tokens is chained in the same order as the stream, and Bytes returns the finished expected
    // bytes.
    return Tokens()
        .Header(1)
        .Slot("BeginObject")
        .Slot("EndObject")
        .Slot("BeginHead")
        .Slot("ychild")
        .Int32(1)
        .Slot(cls)
        .Fields(fields)
        .Bytes();
}

class FieldTables : public ModelTest {};

} // namespace

TEST_F(FieldTables, ItemClassesWriteTheirTablesInStoredOrder)
{
    struct Case {
        const char* cls;
        FieldList fields;
    };
    // Each pair is a field name and the number written with it. The comparison is byte for byte,
    // so a reordered field or a changed number fails.
    const Case cases[] = {
        {"TGcOb", {{"Mc", 1}, {"CreDate", 3}}},
        {"TPartOb", {{"Mc", 1}, {"IsRefer", 4}, {"GGList", 5}, {"HZList", 5}}},
        {"TGGOb",
         {{"Mc", 1}, {"Part", 1}, {"Jss", 1}, {"Memo", 1}, {"JG", 3}, {"DW", 1}, {"BeRow", 2}, {"RowCout", 2},
          {"State", 2}, {"jssCont", 2}, {"IsExpand", 4}, {"isEdit", 4}, {"DeLb", 1}, {"HzJss", 1}, {"GGType", 2}}},
        {"THZOb", {{"Mc", 1}, {"GG", 1}, {"BW", 1}, {"DEMC", 1}, {"DEBH", 1}, {"SL", 3}, {"DW", 1}, {"DELB", 1}}},
        {"TSectionOb", {{"Mc", 1}, {"SectionMC", 1}, {"SectionBH", 1}, {"DeList", 5}}},
        {"TDEOb", {{"Mc", 1}, {"DEMC", 1}, {"DEBH", 1}, {"DW", 1}, {"DELB", 1}, {"Sx", 1}, {"PYM", 1}}},
        {"TSecNode", {{"Mc", 1}, {"BeginDeBh", 1}, {"EndDebh", 1}, {"SubList", 5}}},
        {"TSubNode", {{"Mc", 1}, {"BeginDeBh", 1}, {"EndDebh", 1}, {"NodeList", 5}}},
        {"TNodeOb", {{"Mc", 1}, {"BeginDeBh", 1}, {"EndDebh", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // Classes are looked up by their stored name, and NewInstance gives the fresh object that
        // goes into the list.
        const TZqClass* cls = FindZqClass(c.cls);
        ASSERT_NE(cls, nullptr) << "registered";
        tzqlist list;
        list.AddOb(cls->NewInstance());
        const std::string expected = itemTablePrefix(c.cls, c.fields);
        // Only the prefix up to the end of the field table is compared, so whatever the stream
        // holds after it does not matter here.
        EXPECT_EQ(list.TokenStream(0).substr(0, expected.size()), expected);
    }
}

TEST_F(FieldTables, ProjectAttributesPrecedeTheirClassSlot)
{
    TAppList project;
    // The project writes its own head block and then its attribute object. Its field table comes
    // before the TAppAttob slot, the reverse of the item lists above.
    project.AttOb = std::make_unique<TAppAttob>();
    const std::string expected =
        Tokens()
            .Slot("BeginHead").Slot("").Slot("1.3").Int32(0).Slot("EndHead")
            .Slot("BeginObject")
            .Fields({{"Mc", 1},    {"BZDW", 1}, {"BZR", 1},   {"HDR", 1},   {"JSDW", 1},  {"DYRQ", 3},  {"BZLB", 1},
                     {"XHK", 3},   {"GGK", 3},  {"JSK", 3},   {"DWK", 3},   {"BWK", 3},   {"SLK", 3},   {"MemB", 1},
                     {"MemE", 1},  {"Kua1B", 1}, {"Kua1E", 1}, {"Kua2B", 1}, {"Kua2E", 1}, {"DeFile", 1}})
            .Slot("TAppAttob")
            .Bytes();
    EXPECT_EQ(project.TokenStream(0).substr(0, expected.size()), expected);
}

TEST_F(FieldTables, TheTenStoredClassesAreRegisteredAndTheNodeBaseIsNot)
{
    for (const char* name : {"TGcOb", "TAppAttob", "TPartOb", "TGGOb", "THZOb", "TSectionOb", "TDEOb", "TSecNode",
                             "TSubNode", "TNodeOb"})
        EXPECT_NE(FindZqClass(name), nullptr) << name;
    // TDeBaseOb has no registration, so FindZqClass cannot find it by name.
    EXPECT_EQ(FindZqClass("TDeBaseOb"), nullptr);
}
