// The texts of totals rows as the totals grid and the printed totals show them, and which quantities failed.

#include "core/model/hz_rows.h"
#include "model_support.h"

#include <cmath>
#include <utility>

namespace modeltest {
namespace {

class HzRows : public ModelTest {};

THZOb* AddRow(THZList& list, const char* delb, const char* debh, const char* demc, const char* gg, double sl)
{
    auto* row = new THZOb();
    row->DELB = gbk(delb);
    row->DEBH = debh;
    row->DEMC = gbk(demc);
    row->GG = gbk(gg);
    row->SL = sl;
    row->DW = std::string("m3");
    row->BW = std::string("A");
    list.AddOb(row);
    return row;
}

TEST_F(HzRows, ItemListModeShowsTheNameAndNoNumber)
{
    THZList list;
    AddRow(list, "土建", "TJ1-23", "挖土方", "基础", 1.0 / 3);
    const auto rows = HzRowsTexts(list, false, "%0.2f");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][hzcol::Number], "1");
    EXPECT_EQ(rows[0][hzcol::LibType], gbk("土建"));
    EXPECT_EQ(rows[0][hzcol::Code], "") << "item-list mode shows no number";
    EXPECT_EQ(rows[0][hzcol::Name], gbk("基础"));
    EXPECT_EQ(rows[0][hzcol::Quantity], "0.33");
    EXPECT_EQ(rows[0][hzcol::Unit], "m3");
    EXPECT_EQ(rows[0][hzcol::Location], "A");
}

TEST_F(HzRows, QuotaDirectShowsTheNumberWithItsLibraryCodeAndKeepsTheStoredNumber)
{
    struct Case {
        const char* delb;
        const char* debh;
        const char* mc;
        const char* shown;
    };
    const Case cases[] = {
        {"土建", "TJ1-23", "", "TJ1-23"},   // stored with its code: shown once
        {"土建", "1-23", "", "TJ1-23"},     // stored without: the code comes in front
        {"土建", "B001", "", "B001"},       // no "-": no code in front
        {"土建", "TJB001", "", "B001"},     // the code is still taken out
        {"土建", "TJ1-23", "TJ", "TJ1-23"}, // Mc already starts with the code: no code
        {"补充定额", "1-1", "", "1-1"},     // a type without a code
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        THZList list;
        THZOb* row = AddRow(list, c.delb, c.debh, "挖土方", "基础", 12.345);
        row->Mc = c.mc;
        const auto rows = HzRowsTexts(list, true, "%0.2f");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][hzcol::Code], c.shown) << c.debh;
        EXPECT_EQ(rows[0][hzcol::Name], gbk("挖土方"));
        EXPECT_EQ(rows[0][hzcol::Quantity], "12.35");
        EXPECT_EQ(row->DEBH, c.debh) << "the stored number is left as it is";
    }
}

TEST_F(HzRows, RowsAreNumberedInListOrderInTheResultFormat)
{
    THZList list;
    AddRow(list, "", "", "", "a", 2);
    AddRow(list, "", "", "", "b", 0.125);
    const auto rows = HzRowsTexts(list, false, "%0.3f");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][hzcol::Number], "1");
    EXPECT_EQ(rows[1][hzcol::Number], "2");
    EXPECT_EQ(rows[0][hzcol::Quantity], "2.000");
    EXPECT_EQ(rows[1][hzcol::Quantity], "0.125");
    EXPECT_TRUE(HzRowsTexts(THZList(), true, "%0.2f").empty());
}

// A quantity no double holds (left in a file by an older merge) counts as failed as well as a row a merge
// marked; a finite unmarked one never. A failed quantity shows as 0.
TEST_F(HzRows, AQuantityIsFailedWhenMarkedOrNoFiniteNumberAndShowsAsZero)
{
    const std::pair<double, bool> cases[] = {
        {0, false},        {-3.5, false}, {1.7e308, false}, {HUGE_VAL, true},
        {-HUGE_VAL, true}, {std::nan(""), true},
    };
    for (const auto& [sl, failed] : cases) {
        THZOb row;
        row.SL = sl;
        EXPECT_EQ(HzQuantityFailed(row), failed) << sl;
        if (failed) {
            EXPECT_EQ(HzRowTexts(row, 1, false, "%0.2f")[hzcol::Quantity], "0.00") << sl;
        }
        row.SumFailed = true;
        EXPECT_TRUE(HzQuantityFailed(row)) << sl;
        EXPECT_EQ(HzRowTexts(row, 1, false, "%0.2f")[hzcol::Quantity], "0.00") << sl;
    }
}

} // namespace
} // namespace modeltest
