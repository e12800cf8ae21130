/*
 * Exercises GridModel, a grid of text cells addressed as column then row. Each cell can have
 * colours, and each row has a height, an object and a selection flag. Changes are reported to
 * attached GridListener objects, and callbacks in events() can veto or adjust moves, edits,
 * validation, colours and sorting. The tests cover bounds, resizing, hiding rows, batched updates,
 * sorting and inserting or removing whole rows, and listeners across copies and destruction.
 */
#include "core/view/grid_model.h"
#include "core/text/cp936.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using cp936::gbk;
using namespace view;

namespace {

// Builds distinct non-null pointers 16 apart (n = 2 gives 0x1020). The tests only store and
// compare them and never dereference them.
TZqOb* fakeObject(int n) { return reinterpret_cast<TZqOb*>(static_cast<std::uintptr_t>(0x1000 + 16 * n)); }

// Logs each notification as a string so a test can compare the exact sequence of calls.
struct Recorder : GridListener {
    std::vector<std::string> calls;
    void gridAboutToReset() override { calls.push_back("aboutToReset"); }
    void gridReset() override { calls.push_back("reset"); }
    void cellsChanged(int c0, int r0, int c1, int r1) override
    {
        calls.push_back("cells " + std::to_string(c0) + "," + std::to_string(r0) + "-" + std::to_string(c1) + "," +
                        std::to_string(r1));
    }
    void rowHeightChanged(int row) override { calls.push_back("height " + std::to_string(row)); }
    void currentChanged(int col, int row) override { calls.push_back("current " + std::to_string(col) + "," + std::to_string(row)); }
    // When set up, detaches another listener from inside the destruction notice, so the grid must
    // cope with its listener list changing while it notifies.
    void gridDestroyed() override
    {
        calls.push_back("destroyed");
        if (alsoDetach && grid)
            grid->removeListener(alsoDetach);
    }
    GridModel* grid = nullptr;
    GridListener* alsoDetach = nullptr;
};

} // namespace

TEST(GridModel, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    GridModel g(3, 4);
    g.setCell(1, 2, gbk("墙面"));
    // Column 3 is one past the last of three columns, and row 9 is past the four rows, so these
    // writes are dropped.
    g.setCell(3, 0, "x");
    g.setCell(-1, 0, "x");
    g.setRowObject(9, fakeObject(1));
    EXPECT_EQ(g.cell(1, 2), gbk("墙面"));
    EXPECT_EQ(g.cell(3, 0), "");
    EXPECT_EQ(g.cell(0, 99), "");
    EXPECT_EQ(g.rowObject(9), nullptr);
    EXPECT_EQ(g.cellColor(7, 7), clNone);
}

TEST(GridModel, GrowingKeepsCellsAndGivesNewRowsTheDefaultHeight)
{
    GridModel g(2, 2);
    g.setDefaultRowHeight(18);
    g.setCell(1, 1, "a");
    g.setRowHeight(1, 30);
    g.setRowCount(5);
    g.setColCount(4);
    EXPECT_EQ(g.cell(1, 1), "a");
    EXPECT_EQ(g.rowHeight(1), 30);
    EXPECT_EQ(g.rowHeight(4), 18);
    EXPECT_EQ(g.cell(3, 4), "");
    // The current row starts at 1, and shrinking the grid to a single row pulls it back to 0.
    g.setRowCount(1);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.row(), 0) << "the current row follows a shrinking grid";
}

TEST(GridModel, HeightZeroHidesARowWithoutRenumbering)
{
    GridModel g(2, 6);
    for (int r = 1; r < 6; ++r)
        g.setCell(1, r, std::to_string(r));
    g.setRowHeight(3, 0);
    EXPECT_FALSE(g.rowVisible(3));
    EXPECT_EQ(g.cell(1, 3), "3");
    EXPECT_EQ(g.cell(1, 4), "4");
    EXPECT_EQ(g.rowCount(), 6);
}

TEST(GridModel, ClearRowsEmptiesTextsColoursAndObjectsButKeepsHeights)
{
    GridModel g(3, 4);
    g.setCell(0, 0, gbk("序号"));
    g.setCell(2, 2, "x");
    g.setCellColor(2, 2, 0x00FF00);
    g.setFontColor(2, 2, 0x0000FF);
    g.setRowObject(2, fakeObject(2));
    g.setRowHeight(2, 0);
    // Clears rows 1 through the last and leaves header row 0. Row 2 keeps its height 0, so it
    // stays hidden.
    g.clearRows(1, g.rowCount() - 1);
    EXPECT_EQ(g.cell(0, 0), gbk("序号")) << "the header stays";
    EXPECT_EQ(g.cell(2, 2), "");
    EXPECT_EQ(g.cellColor(2, 2), clNone);
    EXPECT_EQ(g.fontColor(2, 2), clNone);
    EXPECT_EQ(g.rowObject(2), nullptr);
    EXPECT_EQ(g.rowHeight(2), 0);
}

TEST(GridModel, MovingTheCurrentCellRunsRowChangingThenSelectCell)
{
    GridModel g(4, 6);
    std::vector<std::string> order;
    g.events().OnRowChanging = [&](int from, int to, bool&) { order.push_back("rowChanging " + std::to_string(from) + ">" + std::to_string(to)); };
    g.events().OnSelectCell = [&](int c, int r, bool&) { order.push_back("select " + std::to_string(c) + "," + std::to_string(r)); };
    // Starting from row 1, this fires OnRowChanging(1,3) before OnSelectCell(2,3).
    EXPECT_TRUE(g.setCurrentCell(2, 3));
    EXPECT_TRUE(g.setCol(3)); // same row: no row change
    EXPECT_EQ(order, (std::vector<std::string>{"rowChanging 1>3", "select 2,3", "select 3,3"}));
    EXPECT_FALSE(g.setCurrentCell(1, 99));
}

TEST(GridModel, ARefusedSelectionLeavesTheCurrentCell)
{
    GridModel g(4, 6);
    g.events().OnSelectCell = [](int, int row, bool& ok) { ok = row != 4; };
    g.events().OnRowChanging = [](int, int to, bool& allow) { allow = to != 5; };
    // OnSelectCell vetoes row 4 and OnRowChanging vetoes row 5. Either refusal makes the setter
    // return false and leaves the current row at 1.
    EXPECT_FALSE(g.setRow(4));
    EXPECT_FALSE(g.setRow(5));
    EXPECT_EQ(g.row(), 1);
    EXPECT_TRUE(g.setRow(2));
}

TEST(GridModel, DetachedEventsComeBackAlsoAfterAnError)
{
    GridModel g(4, 6);
    int selects = 0, clicks = 0;
    g.events().OnSelectCell = [&](int, int, bool&) { ++selects; };
    g.events().OnClickCell = [&](int, int) { ++clicks; };
    try {
        // Clears the named events while the guard lives. Its destructor puts them back, also while
        // the exception unwinds the stack. So setRow(3) inside counts no select, but setRow(4)
        // afterwards does.
        ScopedDetach guard(g.events(), &GridEvents::OnSelectCell, &GridEvents::OnRowChanging);
        g.setRow(3);
        EXPECT_TRUE(g.events().OnClickCell) << "events not named stay attached";
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(selects, 0);
    g.setRow(4);
    EXPECT_EQ(selects, 1);
}

TEST(GridModel, AnUpdateReportsOneResetAndNothingElse)
{
    GridModel g(3, 3);
    Recorder rec;
    g.addListener(&rec);
    // Outside an update each change is reported on its own: one cell range and then one row
    // height.
    g.setCell(1, 1, "a");
    g.setRowHeight(2, 0);
    {
        // With nested scopes, the row count, cell and current-cell changes inside give no separate
        // notices. The listener hears only one aboutToReset and reset pair once the scopes are
        // done.
        UpdateScope outer(g);
        UpdateScope inner(g);
        g.setRowCount(30);
        g.setCell(2, 20, "b");
        g.setCurrentCell(2, 20);
    }
    g.removeListener(&rec);
    g.setCell(1, 1, "c");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"cells 1,1-1,1", "height 2", "aboutToReset", "reset"}));
}

TEST(GridModel, DisjunctRowSelectionListsRowsInOrderAndDropsRowsThatGo)
{
    GridModel g(3, 10);
    for (int r : {7, 2, 5})
        g.setRowSelected(r, true);
    // Deselects row 5. selectedRows then lists 2 and 7 in ascending order, not in the order they
    // were picked.
    g.toggleRowSelected(5);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 7}));
    // With six rows, row 7 no longer exists, so its selection is dropped.
    g.setRowCount(6);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2}));
    // The corners are given out of order, and the stored rectangle comes back with left 1 and
    // bottom 4.
    g.setSelection({3, 4, 1, 2});
    EXPECT_EQ(g.selection().left, 1);
    EXPECT_EQ(g.selection().bottom, 4);
}

TEST(GridModel, EditingAnswersFollowTheOptionsAndEvents)
{
    GridModel g(4, 4);
    EXPECT_FALSE(g.canEditCell(1, 1)) << "not editable without the editing option";
    g.options().editing = true;
    EXPECT_TRUE(g.canEditCell(1, 1));
    EXPECT_FALSE(g.canEditCell(0, 1)) << "fixed cells are never edited";
    // Once set, OnCanEditCell has the last word: it turns column 1 down even though the editing
    // option is on.
    g.events().OnCanEditCell = [](int col, int, bool& ok) { ok = col == 3; };
    g.events().OnGetEditorType = [](int col, int, EditorType& t) { t = col == 3 ? EditorType::ComboEdit : EditorType::None; };
    EXPECT_FALSE(g.canEditCell(1, 1));
    EXPECT_TRUE(g.canEditCell(3, 1));
    EXPECT_EQ(g.editorType(3, 1), EditorType::ComboEdit);

    // The handler may rewrite the value, and validateAndSet stores the rewritten text: 米 is stored
    // as 米!. An empty value is refused.
    g.events().OnCellValidate = [](int, int, std::string& value, bool& valid) {
        valid = !value.empty();
        value += "!";
    };
    EXPECT_FALSE(g.validateAndSet(3, 1, ""));
    EXPECT_TRUE(g.validateAndSet(3, 2, gbk("米")));
    EXPECT_EQ(g.cell(3, 2), gbk("米!"));
}

TEST(GridModel, DrawColoursStartFromTheStoredOnes)
{
    GridModel g(3, 3);
    g.setCellColor(1, 1, 0x123456);
    TColor brush = 0, font = 0;
    g.drawColors(1, 1, brush, font);
    EXPECT_EQ(brush, 0x123456u);
    EXPECT_EQ(font, clNone);
    // Runs after the stored colours are loaded and may override them. Row 1 is odd, so the brush
    // becomes 0xABCDEF.
    g.events().OnGetCellColor = [](int, int row, TColor& b, TColor&) {
        if (row % 2)
            b = 0xABCDEF;
    };
    g.drawColors(2, 1, brush, font);
    EXPECT_EQ(brush, 0xABCDEFu);
}

class GridSort : public ::testing::Test {
protected:
    GridModel g{3, 6};
    // Row 0 holds a header and rows 1 onward hold the keys in column 1. Column 2 records each
    // row's original index. Each row also gets its own object, colour and height 20 + i, so a test
    // can see that whole rows move.
    void fill(const std::vector<std::string>& keys)
    {
        g.setRowCount(int(keys.size()) + 1);
        g.setCell(1, 0, "header");
        for (int i = 0; i < int(keys.size()); ++i) {
            g.setCell(1, i + 1, keys[std::size_t(i)]);
            g.setCell(2, i + 1, std::to_string(i));
            g.setRowObject(i + 1, fakeObject(i));
            g.setCellColor(2, i + 1, TColor(i));
            g.setRowHeight(i + 1, 20 + i);
        }
    }
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < g.rowCount(); ++r)
            out.push_back(g.cell(c, r));
        return out;
    }
};

TEST_F(GridSort, NumericColumnsSortAsNumbersAndTextColumnsAsBytes)
{
    fill({"10", "9.5", "", "100", "x", "-1"});
    g.setSortKind(1, SortKind::Numeric);
    // Numeric sort: the non-numeric "" and "x" come first, in their original order, followed by
    // -1, 9.5, 10 and 100 by value.
    g.sortRows(1, true);
    EXPECT_EQ(column(1), (std::vector<std::string>{"", "x", "-1", "9.5", "10", "100"}));
    g.setSortKind(1, SortKind::Text);
    // Text sort compares bytes: "" < "-1" ('-' is below the digits) < "10" < "100" < "9.5" < "x".
    g.sortRows(1, true);
    EXPECT_EQ(column(1), (std::vector<std::string>{"", "-1", "10", "100", "9.5", "x"}));
    EXPECT_EQ(g.cell(1, 0), "header");
}

TEST_F(GridSort, RowsMoveWholeAndEqualKeysKeepTheirOrder)
{
    fill({gbk("砖墙"), "b", gbk("砖墙"), "a"});
    g.sortRows(1, false); // code page 936 bytes sort after ASCII
    // Descending order puts both 砖墙 rows first, in their original order 0 then 2, followed by b
    // and a, so equal keys keep their order.
    EXPECT_EQ(column(2), (std::vector<std::string>{"0", "2", "1", "3"}));
    // Row 2 now holds original row 2, and its object, colour and height 20 + 2 = 22 came with it.
    EXPECT_EQ(g.rowObject(2), fakeObject(2));
    EXPECT_EQ(g.cellColor(2, 2), TColor(2));
    EXPECT_EQ(g.rowHeight(2), 22);
}

TEST_F(GridSort, AHeaderClickSortsAscendingThenDescendingAndReportsAfterwards)
{
    fill({"2", "10", "1"});
    g.setSortKind(1, SortKind::Numeric);
    std::vector<std::string> seen;
    g.events().OnClickSort = [&](int col) { seen.push_back(std::to_string(col) + ":" + g.cell(1, 1)); };
    // The first click sorts ascending (1, 2, 10) and the second descending (10, 2, 1). OnClickSort
    // already sees the sorted row 1 each time, so it fires after the sort.
    g.clickSort(1);
    g.clickSort(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1", "1:10"}));
    EXPECT_FALSE(g.sortAscending());
}

TEST(GridModel, RowsPutInOrTakenOutMoveEverythingBelowWithThem)
{
    GridModel g(3, 6);
    for (int r = 0; r < 6; ++r) {
        g.setCell(1, r, std::to_string(r));
        g.setRowHeight(r, 10 + r);
        g.setRowObject(r, fakeObject(r));
    }
    g.setCellColor(2, 4, 0x00112233);
    g.setRowSelected(4, true);
    Recorder rec;
    g.addListener(&rec);

    // Inserts two empty rows at index 2 with the default height. Old row 4 moves to row 6 with its
    // height 14, object, colour and selection, and the whole change is reported as one reset.
    g.insertRows(2, 2);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"aboutToReset", "reset"}));
    ASSERT_EQ(g.rowCount(), 8);
    EXPECT_EQ(g.cell(1, 1), "1");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.rowObject(3), nullptr);
    EXPECT_EQ(g.rowHeight(2), g.defaultRowHeight());
    EXPECT_EQ(g.cell(1, 6), "4");
    EXPECT_EQ(g.rowHeight(6), 14);
    EXPECT_EQ(g.rowObject(6), fakeObject(4));
    EXPECT_EQ(g.cellColor(2, 6), 0x00112233u);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{6}));

    g.removeRows(2, 2);
    ASSERT_EQ(g.rowCount(), 6);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(g.cell(1, r), std::to_string(r));
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{4}));

    g.removeRows(4, 100); // rows past the end are ignored
    // Rows 4 and 5 go, taking the only selected row with them.
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_TRUE(g.selectedRows().empty());
    // A start past the last row changes nothing, for removal and insertion alike.
    g.removeRows(9, 1);
    g.insertRows(9, 1);
    EXPECT_EQ(g.rowCount(), 4);
    g.removeListener(&rec);
}

TEST(GridModel, ListenersHearOfTheGridsEndOnceAndCopiesDoNotTakeThemAlong)
{
    Recorder first, second, gone;
    {
        GridModel g(3, 3);
        g.addListener(&first);
        g.addListener(&gone);
        g.addListener(&second);
        // One listener's answer detaches another (a view deletes the adapter it owns): that one hears nothing.
        second.grid = &g;
        // gone was added before second yet must hear nothing, so second has to be told of the
        // grid's end before gone is.
        second.alsoDetach = &gone;

        // The copy and the assigned grid take none of g's listeners, and the assignment keeps its
        // own listener, own.
        GridModel copy(g);
        GridModel assigned(1, 1);
        Recorder own;
        assigned.addListener(&own);
        assigned = g;
        copy.setCell(1, 1, "x");
        assigned.setCell(1, 1, "y");
        EXPECT_EQ(first.calls, std::vector<std::string>{}) << "a copy's changes reach no listener of the original";
        EXPECT_EQ(own.calls, std::vector<std::string>{"cells 1,1-1,1"}) << "an assignment keeps the target's";
        assigned.removeListener(&own);
    }
    // first hears of the grid's end once: the copy and the assigned grid also end in that block,
    // yet tell none of g's listeners.
    EXPECT_EQ(first.calls, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(gone.calls, std::vector<std::string>{});
}
