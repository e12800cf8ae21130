// The totals page of the sheet: entry for a part and for the project, codes typed in the item-list mode kept
// over re-totals, the panel, the sort, the jump from a quantity to its item, and a merged total beyond the
// range of a double shown as failed.

#include "typing_support.h"

#include "workspace/sheet/sheet_controller.h"

#include "core/globals/global_var.h"
#include "core/model/hz_rows.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

using cp936::gbk;

namespace sheet_test {
namespace {

class TotalsPageTest : public TypingFixture {
protected:
    void SetUp() override
    {
        TypingFixture::SetUp();
        c->SetTotalsGrid(&totals);
        TPartOb* wall = AddPart("墙");
        AddItem(wall, "砖墙", "3", 3)->DW = "m3";
        AddItem(wall, "抹灰", "1", 1)->DW = "m2";
        AddItem(wall, "砖墙", "5", 5)->DW = "m3";
        AddPart("空");
        ShowPart(1);
    }
    void EnterTotals() { c->Parts().pgcProjectChange(sheet::SheetPage::Totals); }
    void Edit(int col, int row, const char* text)
    {
        bool can = false;
        totals.events().OnCanEditCell(col, row, can);
        ASSERT_TRUE(can);
        std::string value = gbk(text);
        bool valid = true;
        totals.setCell(col, row, value);
        totals.events().OnCellValidate(col, row, value, valid);
    }
    THZList* Stored() { return project.GetObject(0)->GetHZList(); }

    view::GridModel totals{7, 2, 1, 1};
};

TEST_F(TotalsPageTest, TypedCodesLastThroughEveryEntryUntilTheNameChanges)
{
    EnterTotals();
    EXPECT_TRUE(c->Totals().PanelEnabled);
    ASSERT_TRUE(Stored());
    ASSERT_EQ(totals.rowCount(), 4);
    Edit(hzcol::Code, 1, "4-1"); // the first build's rows are linked
    EXPECT_EQ(Stored()->GetObject(0)->DEBH, "4-1") << "no library: stored as typed";

    c->Parts().pgcProjectChange(sheet::SheetPage::Items);
    EnterTotals();
    EXPECT_EQ(Stored()->GetObject(0)->DEBH, "4-1") << "both rows of that name and unit take the first one's code";
    EXPECT_EQ(Stored()->GetObject(2)->DEBH, "4-1");
    EXPECT_EQ(Stored()->GetObject(1)->DEBH, "");
    EXPECT_EQ(totals.cell(hzcol::Code, 1), "") << "item-list mode shows no number";

    project.GetObject(0)->GetGgList()->GetObject(0)->Mc = gbk("砌块墙");
    c->Totals().btnReTotalClick();
    EXPECT_EQ(Stored()->GetObject(0)->DEBH, "") << "a renamed item loses it";

    c->Totals().btnMargeClick();
    EXPECT_EQ(Stored()->Count(), 3) << "names differ now";
}

TEST_F(TotalsPageTest, ProjectTotalsLeaveThePartsListsAndDisableThePanel)
{
    EnterTotals();
    THZList* stored = Stored();
    Edit(hzcol::Code, 1, "4-1");
    tree.SetSelected(tree.GetNodeFromIndex(0));
    EXPECT_FALSE(c->Totals().PanelEnabled);
    EXPECT_EQ(totals.rowCount(), 4);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(stored->GetObject(0)->DEBH, "4-1");
    EXPECT_EQ(c->State().BusyCount, 0);
}

TEST_F(TotalsPageTest, SortOrdersTheStoredListAndDoubleClickJumpsToTheItem)
{
    EnterTotals();
    totals.clickSort(hzcol::Quantity);
    EXPECT_EQ(totals.cell(hzcol::Number, 1), "1");
    EXPECT_EQ(Stored()->GetObject(0)->SL, 1);
    EXPECT_EQ(Stored()->GetObject(2)->SL, 5);

    totals.events().OnDblClickCell(hzcol::Quantity, 3); // 砖墙 5.00: the first 砖墙 is item 1
    EXPECT_EQ(c->Window().ActivePage, sheet::SheetPage::Items);
    EXPECT_EQ(c->Edited().Item(), project.GetObject(0)->GetGgList()->GetObject(0));
    totals.events().OnDblClickCell(hzcol::Quantity, 0);
}

TEST_F(TotalsPageTest, AlignmentAndEditableColumns)
{
    const std::pair<std::pair<int, int>, view::Align> cases[] = {
        {{3, 0}, view::Align::Center}, {{0, 2}, view::Align::Center}, {{4, 1}, view::Align::Right},
        {{5, 1}, view::Align::Center}, {{3, 1}, view::Align::Left},   {{6, 1}, view::Align::Left},
    };
    for (const auto& [cell, want] : cases) {
        view::Align a = view::Align::Left;
        totals.events().OnGetAlignment(cell.first, cell.second, a);
        EXPECT_EQ(a, want) << cell.first << "," << cell.second;
    }
    bool can = true;
    totals.events().OnCanEditCell(hzcol::Quantity, 1, can);
    EXPECT_FALSE(can);
    totals.events().OnCanEditCell(hzcol::Code, 0, can);
    EXPECT_FALSE(can);
}

// The two 砖墙 of 1e308 merge into a sum no double holds: their row holds 0, and its quantity cell alone is in
// the error colour, also after a sort moves it; entering the page again rebuilds the rows without the mark.
TEST_F(TotalsPageTest, AMergedTotalBeyondADoubleShowsItsZeroInTheErrorColour)
{
    ErrorClr = 0x000000FF;
    TGGList& items = *project.GetObject(0)->GetGgList();
    for (int i : {0, 2}) {
        items.GetObject(i)->Jss = "1e308";
        items.GetObject(i)->JG = 1e308;
    }
    // The font of every cell of the grid, as the grid paints it: the error colour only at (col, row).
    const auto expectErrorOnlyAt = [this](int col, int row, const char* when) {
        for (int r = 0; r < totals.rowCount(); ++r)
            for (int k = 0; k < totals.colCount(); ++k) {
                TColor brush = view::clNone, font = view::clNone;
                totals.drawColors(k, r, brush, font);
                EXPECT_EQ(font, k == col && r == row ? ErrorClr : view::clNone) << when << ": " << k << "," << r;
                EXPECT_EQ(brush, view::clNone) << when << ": " << k << "," << r;
            }
    };
    EnterTotals();
    ASSERT_EQ(totals.rowCount(), 4);
    expectErrorOnlyAt(-1, -1, "before the merge");

    c->Totals().btnMargeClick();
    ASSERT_EQ(totals.rowCount(), 3);
    EXPECT_EQ(totals.cell(hzcol::Name, 1), gbk("砖墙"));
    EXPECT_EQ(totals.cell(hzcol::Quantity, 1), "0.00");
    EXPECT_EQ(Stored()->GetObject(0)->SL, 0);
    expectErrorOnlyAt(hzcol::Quantity, 1, "merged");

    totals.clickSort(hzcol::Quantity);
    totals.clickSort(hzcol::Quantity); // descending: 抹灰 1.00 first
    ASSERT_EQ(totals.cell(hzcol::Name, 2), gbk("砖墙"));
    expectErrorOnlyAt(hzcol::Quantity, 2, "sorted");

    c->Parts().pgcProjectChange(sheet::SheetPage::Items);
    EnterTotals();
    ASSERT_EQ(totals.rowCount(), 4);
    EXPECT_EQ(totals.cell(hzcol::Quantity, 1), "1E308");
    expectErrorOnlyAt(-1, -1, "entered again");
    for (int k = 0; k < Stored()->Count(); ++k)
        EXPECT_FALSE(Stored()->GetObject(k)->SumFailed) << k;
}

} // namespace
} // namespace sheet_test
