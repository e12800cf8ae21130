// Building the totals, carrying codes over a rebuild, merging, code edits, the list's order after a sort, and
// the error colour of a failed quantity.

#include "totals_support.h"

#include "workspace/sheet/totals_rows.h"

#include <cmath>
#include <vector>

using namespace totals_test;
using sheet::TotalsOptions;

namespace {

// Adds two helpers to the shared fixture: a reader for one grid column, and a maker for the
// options every totals call takes.
class TotalsRows : public TotalsFixture {
protected:
    std::vector<std::string> Column(int col) const
    {
        std::vector<std::string> texts;
        // Row 0 is the header, so the column is read from row 1 down to the last data row.
        for (int r = 1; r < totals.rowCount(); ++r)
            texts.push_back(totals.cell(col, r));
        return texts;
    }
    // With quotaDirect true, the grid's code column shows the stored codes, with a prefix in
    // front. With it false (the item-list mode), the code column stays empty. The project view
    // passes rebuild false.
    TotalsOptions Options(bool quotaDirect, bool rebuild = true) const { return {quotaDirect, ResFormat, rebuild}; }
};

// Items a (head of b and c), b, c (details) and d: the details are left out of the totals.
TEST_F(TotalsRows, BuildLeavesDetailsOutAndLinksTheNewRows)
{
    // The head a has no expression of its own, yet its row shows 5.00: x's 2 plus y's 3. The last
    // item has no expression and shows 0.00.
    AddPart("基础", {{"a", "A"}, {"x", "", "2", 2}, {"y", "", "3", 3}, {"1-1|z", "", "", 0, "m3", "土建"}});
    // 1/3 is stored as JG; under ResFormat "%0.2f" it appears as 0.33.
    TPartOb* part = AddPart("墙", {{"1-2|砖墙", "B", "1/3", 1.0 / 3, "m3", "土建"}});

    // Index 0 is the first part, 基础, built in item-list mode.
    sheet::GetTotal(&project, totals, 0, Options(false));
    EXPECT_EQ(Column(hzcol::Name), (std::vector<std::string>{"a", "1-1|z"}));
    EXPECT_EQ(Column(hzcol::Quantity), (std::vector<std::string>{"5.00", "0.00"}));
    EXPECT_EQ(Column(hzcol::Code), (std::vector<std::string>{"", ""}));
    THZList* list = project.GetObject(0)->GetHZList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(totals.rowObject(1), list->GetObject(0)) << "the first build links its rows";
    EXPECT_EQ(list->GetObject(1)->GG, "1-1|z");
    EXPECT_EQ(list->GetObject(1)->DEBH, "") << "item-list mode stores no number";

    // Index 1 builds part 墙 in code mode. The "1-2" before the bar becomes the code and the text
    // after it becomes the name.
    sheet::GetTotal(&project, totals, 1, Options(true));
    EXPECT_EQ(Column(hzcol::Code), (std::vector<std::string>{"TJ1-2"}));
    EXPECT_EQ(Column(hzcol::Name), (std::vector<std::string>{gbk("砖墙")}));
    EXPECT_EQ(Column(hzcol::Quantity), (std::vector<std::string>{"0.33"}));
    EXPECT_EQ(Column(hzcol::LibType), (std::vector<std::string>{gbk("土建")}));
    EXPECT_EQ(Column(hzcol::Location), (std::vector<std::string>{"B"}));
    const THZOb* row = part->GetHZList()->GetObject(0);
    EXPECT_EQ(row->DEBH, "1-2") << "stored without the library code the grid shows in front";
    EXPECT_EQ(row->DEMC, gbk("砖墙"));
    // The grid rounds to 0.33, but the stored quantity keeps the full 1/3.
    EXPECT_NEAR(row->SL, 1.0 / 3, 1e-14);
}

TEST_F(TotalsRows, PartsWithoutTotalledItemsShowNoFilledRow)
{
    TPartOb* details = AddPart("细目", {{"a", "A"}, {"x", "", "2", 2}});
    details->GGList->GetObject(0)->GGType = ggDetail; // both stored as details
    TPartOb* none = AddPart("空", {});
    sheet::GetTotal(&project, totals, 0, Options(false));
    // Only the header and one blank row remain; the empty Number cell shows that the row holds no
    // total.
    EXPECT_EQ(totals.rowCount(), 2);
    EXPECT_EQ(totals.cell(hzcol::Number, 1), "");
    ASSERT_TRUE(details->GetHZList());
    EXPECT_EQ(details->GetHZList()->Count(), 0);
    // Part 空 has no item list at all, so building it creates no totals list; a part whose items
    // are all details gets an empty list instead.
    sheet::GetTotal(&project, totals, 1, Options(false));
    EXPECT_EQ(none->GetHZList(), nullptr) << "a part without items keeps its totals as they are";
}

TEST_F(TotalsRows, ProjectViewNumbersOnAndLeavesTheStoredListsAlone)
{
    TPartOb* first = AddPart("一", {{"a", "", "1", 1}, {"b", "", "2", 2}});
    AddPart("二", {{"c", "", "3", 3}});
    // Building part 0 first gives it a stored list, and the code set next reveals whether the
    // project view rewrites that list.
    sheet::GetTotal(&project, totals, 0, Options(false));
    THZList* stored = first->GetHZList();
    stored->GetObject(0)->DEBH = "9-9";

    // Index -1 shows the whole project with rebuild false. Rows from both parts are numbered in
    // one run: a, b from 一, then c from 二.
    sheet::GetTotal(&project, totals, -1, Options(false, false));
    EXPECT_EQ(Column(hzcol::Number), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(hzcol::Name), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(first->GetHZList(), stored);
    EXPECT_EQ(stored->GetObject(0)->DEBH, "9-9");
    // Part 二 was never built on its own, and the project view gives it no list.
    EXPECT_EQ(project.GetObject(1)->GetHZList(), nullptr);
    EXPECT_EQ(totals.rowObject(1), nullptr) << "the project totals are not linked";
}

// As the expected values show, matching trims spaces and ignores the case of the unit. The second
// kept row also matches " 砖墙"/m3, but the first match, 1-1, wins.
TEST_F(TotalsRows, CarryOverMatchesNameAndUnitThenSplitsCodes)
{
    THZList kept;
    kept.AddOb(TotalsRow("砖墙", "m3", 1, "1-1", "砖墙甲"));
    kept.AddOb(TotalsRow("砖墙 ", "M3", 1, "1-2", "砖墙乙")); // same name and unit: never reached
    kept.AddOb(TotalsRow("砖墙", "m2", 1, "1-3", "砖墙丙"));
    kept.AddOb(TotalsRow("土方", "m3", 1, "2-1", "挖土"));
    kept.GetObject(0)->DELB = gbk("土建");

    // Fresh rows carry only names, units and quantities; CarryOver fills in their codes and quota
    // names.
    THZList fresh;
    fresh.AddOb(TotalsRow(" 砖墙", "m3", 5));
    fresh.AddOb(TotalsRow("砖墙", "m3", 6));
    fresh.AddOb(TotalsRow("砖墙", "m2", 7));
    fresh.AddOb(TotalsRow("土方2", "m3", 8));
    // This row matches nothing kept, so its name splits at the bar: 4-1 becomes the code and 砖基础
    // the quota name.
    fresh.AddOb(TotalsRow("4-1|砖基础", "m3", 9));
    sheet::CarryOver(fresh, kept);

    // Row 3 "土方2" differs from "土方" and finds no match, so its code and name stay empty.
    const char* numbers[] = {"1-1", "1-1", "1-3", "", "4-1"};
    const char* names[] = {"砖墙甲", "砖墙甲", "砖墙丙", "", "砖基础"};
    for (int i = 0; i < fresh.Count(); ++i) {
        EXPECT_EQ(fresh.GetObject(i)->DEBH, gbk(numbers[i])) << i;
        EXPECT_EQ(fresh.GetObject(i)->DEMC, gbk(names[i])) << i;
    }
    // The library type is carried along with the code: fresh row 1 takes 土建 from kept row 0.
    EXPECT_EQ(fresh.GetObject(1)->DELB, gbk("土建"));
    EXPECT_EQ(fresh.GetObject(0)->SL, 5) << "quantities stay the new ones";
}

TEST_F(TotalsRows, MergeSumsEqualNamesOfEqualUnitsIntoTheFirstRow)
{
    THZList list;
    list.AddOb(TotalsRow("砖墙", "m3", 1, "1-1"));
    list.AddOb(TotalsRow("墙", "m3", 2));
    list.AddOb(TotalsRow("ab", "m3", 4));
    list.AddOb(TotalsRow("砖墙 ", "m3", 8, "1-9"));
    list.AddOb(TotalsRow("砖墙", "m2", 16));
    list.AddOb(TotalsRow("AB", "m3", 32));
    list.AddOb(TotalsRow("砖墙", "M3", 64));
    // Worked sums: 砖墙/m3 1 + "砖墙 "/m3 8 + 砖墙/M3 64 = 73, and ab 4 + AB 32 = 36. 砖墙/m2 stays apart
    // at 16. Rows keep the order in which each group first appears.
    sheet::MergeSameRows(list);

    ASSERT_EQ(list.Count(), 4);
    const char* names[] = {"砖墙", "墙", "ab", "砖墙"};
    const char* units[] = {"m3", "m3", "m3", "m2"};
    const double sums[] = {73, 2, 36, 16};
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.GetObject(i)->GG, gbk(names[i])) << i;
        EXPECT_EQ(list.GetObject(i)->DW, units[i]) << i;
        EXPECT_EQ(list.GetObject(i)->SL, sums[i]) << i;
    }
    // The later 1-9 of "砖墙 " is dropped; only the quantities are added into the first row.
    EXPECT_EQ(list.GetObject(0)->DEBH, "1-1") << "the first row's fields stay";
}

TEST_F(TotalsRows, TypedCodesAreLookedUpOrKeptAsTyped)
{
    auto current = Library({{"1-23", "挖土方"}});
    auto extra = Library({{"B-1", "补充项"}});
    struct Case {
        const char* typed;
        bool withCurrent;
        bool extraLoaded;
        const char* debh;
        const char* demc;
        const char* delb;
    };
    // Surrounding spaces and the grid's prefix are stripped before the lookup. Without a match, or
    // without the library, the typed code is still stored, the quota name is cleared and the
    // library type is left as it was.
    const Case cases[] = {
        {" TJ1-23 ", true, true, "1-23", "挖土方", "土建"},
        {"B-1", true, true, "B-1", "补充项", "补充定额"},
        {"B-1", true, false, "B-1", "", "旧"},
        {"7-7", true, true, "7-7", "", "旧"},
        {"1-23", false, false, "1-23", "", "旧"},
    };
    const std::string currentName = gbk("土建2002定额库");
    for (const Case& c : cases) {
        // This sets the type of the extra library's single quota, which the second case expects to
        // see copied into DELB.
        extra->GetObject(0)->GetDeList()->GetObject(0)->DELB = gbk("补充定额");
        // A new row, with an old name and type and the grid's name cell set to "old", shows in
        // each case exactly what the store wrote.
        THZOb row;
        row.DEMC = "old";
        row.DELB = gbk("旧");
        totals.setCell(hzcol::Name, 1, "old");
        sheet::CodeLibraries libs{c.withCurrent ? current.get() : nullptr, currentName, extra.get(),
                                  c.extraLoaded};
        sheet::StoreTotalsCode(row, gbk(c.typed), libs, totals, 1);
        EXPECT_EQ(row.DEBH, gbk(c.debh)) << c.typed;
        EXPECT_EQ(row.DEMC, gbk(c.demc)) << c.typed;
        EXPECT_EQ(row.DELB, gbk(c.delb)) << c.typed;
        // The grid's name cell always ends up equal to the row's quota name, and is emptied when
        // no quota is found.
        EXPECT_EQ(totals.cell(hzcol::Name, 1), gbk(c.demc)) << c.typed;
    }
}

TEST_F(TotalsRows, SortRenumbersAndTheListFollowsTheGrid)
{
    TPartOb* part = AddPart("一", {{"a", "", "3", 3}, {"b", "", "1", 1}, {"c", "", "22", 22}});
    sheet::GetTotal(&project, totals, 0, Options(false));
    THZList& list = *part->GetHZList();
    // The sort is numeric: as text, "22.00" would come before "3.00", giving a, c, b rather than
    // b, a, c.
    totals.setSortKind(hzcol::Quantity, view::SortKind::Numeric);
    totals.sortRows(hzcol::Quantity, true);
    // The sort moves rows together with their numbers, so the numbers are rewritten 1 to 3 from
    // the top.
    sheet::RenumberTotals(totals);
    // The stored list is reordered to follow the rows' links, so it now matches the grid from top
    // to bottom.
    sheet::ReorderLikeGrid(list, totals);
    EXPECT_EQ(Column(hzcol::Number), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(hzcol::Name), (std::vector<std::string>{"b", "a", "c"}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetObject(0)->GG, "b");
    EXPECT_EQ(list.GetObject(1)->GG, "a");
    EXPECT_EQ(list.GetObject(2)->GG, "c");

    // Showing the list again draws rows in the list's new order and links each row to its item.
    sheet::ShowTotals(list, totals, Options(false));
    EXPECT_EQ(Column(hzcol::Quantity), (std::vector<std::string>{"1.00", "3.00", "22.00"}));
    EXPECT_EQ(totals.rowObject(3), list.GetObject(2));
}

// Only the quantity cell of a data row linked to a failed row of the list shown takes the error colour; a row of
// another list (or none) is not read, and every other cell keeps the colour it had.
TEST_F(TotalsRows, OnlyAFailedQuantityOfTheListShownIsInTheErrorColour)
{
    ErrorClr = 0x000000FF;
    // A colour different from ErrorClr, so any cell the call leaves alone still reads as given.
    constexpr TColor given = 0x00123456;
    THZList list;
    THZOb* failed = TotalsRow("砖墙", "m3", 0);
    failed->SumFailed = true;
    list.AddOb(failed);
    list.AddOb(TotalsRow("抹灰", "m2", 5));
    // This row has no SumFailed flag, yet row 3 expects the error colour: an infinite quantity is
    // marked as well.
    list.AddOb(TotalsRow("旧", "m3", HUGE_VAL)); // from an older file
    THZList other;
    THZOb* otherFailed = TotalsRow("砖墙", "m3", 0);
    otherFailed->SumFailed = true;
    other.AddOb(otherFailed);

    // Row 0 is the header and rows 1 to 5 hold data, with row 5 linked to nothing; the case for
    // row 6 lies past the end.
    totals.setRowCount(6);
    totals.setRowObject(1, list.GetObject(0));
    totals.setRowObject(2, list.GetObject(1));
    totals.setRowObject(3, list.GetObject(2));
    totals.setRowObject(4, otherFailed);
    totals.setRowObject(0, failed); // the header row, whatever it links

    struct Case {
        const THZList* list;
        int col, row;
        TColor want;
    } cases[] = {
        {&list, hzcol::Quantity, 1, ErrorClr},
        {&list, hzcol::Quantity, 3, ErrorClr},
        {&list, hzcol::Name, 1, given},
        {&list, hzcol::Number, 1, given},
        {&list, hzcol::Unit, 1, given},
        {&list, hzcol::Quantity, 2, given},
        {&list, hzcol::Quantity, 4, given}, // another list's row
        {&list, hzcol::Quantity, 5, given}, // linked to nothing
        {&list, hzcol::Quantity, 0, given},
        {&list, hzcol::Quantity, 6, given}, // past the last row
        {&other, hzcol::Quantity, 1, given},
        {&other, hzcol::Quantity, 4, ErrorClr},
        {nullptr, hzcol::Quantity, 1, given},
    };
    for (const Case& c : cases) {
        TColor font = given;
        // TotalsCellFont changes font only to set the error colour; in every other case the
        // caller's colour stays.
        sheet::TotalsCellFont(c.list, totals, c.col, c.row, font);
        EXPECT_EQ(font, c.want) << "col " << c.col << ", row " << c.row << (c.list == &other ? ", other list" : "");
    }
}

} // namespace
