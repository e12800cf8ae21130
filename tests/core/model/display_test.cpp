// How items and totals rows are laid out in the sheet's grids.

#include "model_support.h"

#include "core/globals/global_var.h"
#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <string>

using namespace modeltest;

namespace {

// Column 1 holds the part, column 2 the code, column 4 the value, and column 5 the expression and
// note lines.
class ItemGrid : public ModelTest {
protected:
    view::GridModel grid{6, 2, 1, 1};
    view::ProgressBarModel bar;
};

// Concatenates n copies of s, which gives expressions and notes of a known length.
std::string Repeat(const char* s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

} // namespace

TEST_F(ItemGrid, RowCountsOfDisplayAll)
{
    struct Case {
        int items;
        int lines;
        int expectedRows;
        int lastItemRow;
    };
    // Twenty bytes make one expression line, and each line takes two grid rows starting at row 2.
    // One two-line item ends at 2 + 2*2 - 2 = 4. Twelve one-line items end at row 24 and keep 27
    // rows, while thirteen end at row 26 and grow the grid to 31.
    const Case cases[] = {{0, 1, 27, 0}, {1, 2, 27, 4}, {12, 1, 27, 24}, {13, 1, 31, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        TGGList list;
        for (int i = 0; i < c.items; ++i)
            list.AddOb(MakeItem({"n", "", Repeat("1234567890", 2 * c.lines)}));
        list.DisplayAll(&grid, &bar, true);
        EXPECT_EQ(grid.rowCount(), c.expectedRows);
        if (c.items > 0) {
            const TGGOb* last = list.GetObject(c.items - 1);
            EXPECT_EQ(last->BeRow + 2 * last->RowCout - 2, c.lastItemRow);
            EXPECT_EQ(list.GetObject(0)->BeRow, 2);
            EXPECT_EQ(list.GetObject(0)->RowCout, c.lines);
        }
    }
    DisplayAll(nullptr, &grid, &bar, false);
    EXPECT_EQ(grid.rowCount(), 27) << "an absent list shows like an empty one";
}

TEST_F(ItemGrid, ItemCellsLinesColoursAndHeights)
{
    TGGList list;
    // State 1 draws the expression in RightClr and State 2 in ErrorClr. The third item keeps its
    // default state and gets DefClr.
    list.AddOb(MakeItem({"1-1|土方", "基础", "1＋2", 3, "第一行"}));
    list.AddOb(MakeItem({"TJ1-2|砌体", "", Repeat("1234567890", 3), 0, Repeat("注", 30)}));
    list.AddOb(MakeItem({"010101001001|清单", "", "5", 5}));
    for (int i = 0; i < 3; ++i)
        list.GetObject(i)->DeLb = gbk("土建");
    list.GetObject(0)->State = 1;
    list.GetObject(1)->State = 2;
    list.GetObject(1)->Jss = Repeat("1", 30);
    list.DisplayAll(&grid, &bar, true);

    // First item: rows 1 and 2.
    EXPECT_EQ(grid.rowObject(2), list.GetObject(0));
    // Note lines go in the odd row above each expression row. The row number, part, code and value
    // sit on the expression row.
    EXPECT_EQ(grid.cell(0, 2), "1");
    EXPECT_EQ(grid.cell(1, 2), gbk("基础"));
    EXPECT_EQ(grid.cell(2, 2), gbk("TJ1-1|土方")) << "the library code goes in front of a quota code";
    // The value is shown with two decimals.
    EXPECT_EQ(grid.cell(4, 2), "3.00");
    EXPECT_EQ(grid.cell(5, 1), gbk("第一行"));
    EXPECT_EQ(grid.cell(5, 2), gbk("1＋2"));
    EXPECT_EQ(grid.fontColor(5, 2), RightClr);

    // Second item: two expression lines, a note of three lines shows two; already coded, no second TJ.
    const TGGOb* second = list.GetObject(1);
    EXPECT_EQ(second->BeRow, 4);
    EXPECT_EQ(second->RowCout, 2);
    EXPECT_EQ(grid.cell(2, 4), gbk("TJ1-2|砌体"));
    // Thirty two-byte characters make 60 bytes. At 20 bytes a line that is three lines of ten, and
    // only as many note lines as expression lines are shown.
    EXPECT_EQ(grid.cell(5, 3), gbk(Repeat("注", 10)));
    EXPECT_EQ(grid.cell(5, 5), gbk(Repeat("注", 10)));
    // Jss was replaced by thirty ones after the item was built, so the 20-byte width splits it
    // into 20 on row 4 and 10 on row 6.
    EXPECT_EQ(grid.cell(5, 4), Repeat("1", 20));
    EXPECT_EQ(grid.cell(5, 6), Repeat("1", 10));
    EXPECT_EQ(grid.cell(5, 7), "") << "the third note line is not shown";
    EXPECT_EQ(grid.fontColor(5, 6), ErrorClr);

    // Third item: a bill code (more than 8 bytes) shades its expression rows; no "-", no library code.
    EXPECT_EQ(grid.cell(2, 8), gbk("010101001001|清单"));
    // Shading applies only to the bill item's expression row. Its note row 7, other items' rows
    // and the fixed column 0 stay uncoloured.
    EXPECT_EQ(grid.cellColor(3, 8), QdBkClr);
    EXPECT_EQ(grid.cellColor(0, 8), view::clNone) << "fixed cells keep their colour";
    EXPECT_EQ(grid.cellColor(3, 7), view::clNone);
    EXPECT_EQ(grid.cellColor(3, 4), view::clNone);
    EXPECT_EQ(grid.fontColor(5, 8), DefClr);

    // Odd note rows get MemoRowHeight and even expression rows get JssRowHeight.
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.rowHeight(row), row % 2 ? MemoRowHeight : JssRowHeight) << row;

    // The sheet's tag hides the note rows.
    grid.setTag(1);
    list.DisplayAll(&grid, &bar, false);
    for (int row = 1; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.rowHeight(row), row % 2 ? 0 : JssRowHeight) << row;
}

TEST_F(ItemGrid, DisplayAllMovesTheBarAndDetachesEventsMeanwhile)
{
    TGGList list;
    Fill(list, {{"a", "", "1"}, {"b", "", "2"}});
    int selects = 0;
    int changes = 0;
    grid.events().OnSelectCell = [&](int, int, bool&) { ++selects; };
    grid.events().OnRowChanging = [&](int, int, bool&) { ++changes; };
    // Records what DisplayAll does to the bar. On each of the first seven position calls it also
    // notes whether both grid handlers are detached and the grid is in update mode.
    struct Probe : view::ProgressBar {
        view::GridModel* grid = nullptr;
        std::vector<int> positions;
        int maximum = 0;
        bool visible = false;
        bool eventsDetached = true;
        bool updating = true;
        void setVisible(bool v) override { visible = v; }
        void setMaximum(int m) override { maximum = m; }
        void setPosition(int p) override
        {
            positions.push_back(p);
            if (!positions.empty() && positions.size() <= 7) {
                eventsDetached = eventsDetached && !grid->events().OnSelectCell && !grid->events().OnRowChanging;
                updating = updating && grid->updating();
            }
        }
    } probe;
    probe.grid = &grid;
    list.DisplayAll(&grid, &probe, true);
    // With two items the maximum is 7. The position runs 0 through 6 while drawing and goes back
    // to 0 at the end. Afterwards the bar is hidden, updating has stopped and both handlers are
    // restored without having fired.
    EXPECT_EQ(probe.maximum, 7);
    EXPECT_EQ(probe.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_TRUE(probe.eventsDetached);
    EXPECT_TRUE(probe.updating);
    EXPECT_FALSE(probe.visible);
    EXPECT_FALSE(grid.updating());
    ASSERT_TRUE(grid.events().OnSelectCell);
    ASSERT_TRUE(grid.events().OnRowChanging);
    EXPECT_EQ(selects + changes, 0);

    list.DisplayAll(nullptr, &bar, true);
    list.DisplayAll(&grid, nullptr, true);
    EXPECT_EQ(bar.moves(), 0) << "nothing happens without a grid or a bar";
}

TEST_F(ItemGrid, DisplayOfOneItem)
{
    TGGOb item;
    item.Jss = "";
    EXPECT_EQ(item.Display(1, grid), 2) << "an empty expression is one empty line";
    EXPECT_EQ(item.RowCout, 1);
    EXPECT_EQ(item.jssCont, 1);
    // A null item gives -1.
    EXPECT_EQ(DisplayItem(nullptr, 1, grid), -1);

    // A note that outgrows its expression by more than a million bytes is cut first.
    item.Jss = "12";
    item.Memo = std::string(1000002, 'x');
    EXPECT_EQ(item.Display(1, grid), 2);
    EXPECT_EQ(item.Memo.size(), 1000002u) << "a million bytes more is still kept";
    item.Jss = "1";
    // The note now exceeds the one-byte expression by 1000001 bytes, past the million-byte
    // allowance, so it is cut to 6 bytes.
    item.Display(1, grid);
    EXPECT_EQ(item.Memo, std::string(6, 'x'));
}

TEST_F(ItemGrid, CollapsedItemShowsItsMark)
{
    TGGList list;
    Fill(list, {{"a", "", "1"}, {"b", "", Repeat("1234567890", 4)}});
    list.DisplayAll(&grid, &bar, false);
    TGGOb* b = list.GetObject(1);
    // A collapsed item's number cell shows a wide minus followed by a number, here "－2", and the
    // other item stays expanded.
    list.SetExpand(grid, b, false, true);
    EXPECT_TRUE(list.GetObject(0)->IsExpand);
    EXPECT_FALSE(b->IsExpand);
    EXPECT_EQ(grid.cell(0, b->BeRow), gbk("－2"));
    list.SetExpand(grid, b, true, false);
    EXPECT_TRUE(b->IsExpand);
}

TEST_F(ItemGrid, TotalsGridInBothModes)
{
    view::GridModel totals(7, 5, 1, 1);
    // This cell is set beforehand so the check of column 3 shows that DisplayHZL overwrites it.
    totals.setCell(3, 4, "stale");
    THZList list;
    auto* row = new THZOb();
    row->DELB = gbk("土建");
    row->DEBH = "TJ1-23";
    row->DEMC = gbk("挖土方");
    row->GG = gbk("基础");
    row->SL = 12.345;
    row->DW = "m3";
    row->BW = "A";
    list.AddOb(row);
    auto* plain = new THZOb();
    plain->DELB = gbk("用户");
    plain->DEBH = "B001";
    list.AddOb(plain);

    // With IsZtde false, column 2 stays empty, column 3 shows GG and DEBH is left untouched.
    IsZtde = false;
    list.DisplayHZL(totals);
    EXPECT_EQ(totals.rowCount(), 3);
    EXPECT_EQ(totals.rowObject(1), row);
    EXPECT_EQ(totals.cell(0, 1), "1");
    EXPECT_EQ(totals.cell(1, 1), gbk("土建"));
    EXPECT_EQ(totals.cell(2, 1), "");
    EXPECT_EQ(totals.cell(3, 1), gbk("基础"));
    // 12.345 is shown with two decimals as 12.35.
    EXPECT_EQ(totals.cell(4, 1), "12.35");
    EXPECT_EQ(totals.cell(5, 1), "m3");
    EXPECT_EQ(totals.cell(6, 1), "A");
    EXPECT_EQ(row->DEBH, "TJ1-23");

    // With IsZtde true, the library code is taken off the stored DEBH, column 2 shows code and
    // number together, and column 3 shows the name.
    IsZtde = true;
    list.DisplayHZL(totals);
    EXPECT_EQ(row->DEBH, "1-23") << "the stored number loses its code";
    EXPECT_EQ(totals.cell(2, 1), "TJ1-23");
    EXPECT_EQ(totals.cell(3, 1), gbk("挖土方"));
    EXPECT_EQ(totals.cell(2, 2), "B001") << "no \"-\", no code in front";
    EXPECT_EQ(totals.cell(0, 2), "2");
}
