// Placing the in-place editors on cells: their text, bounds, offsets and colours, and the focus timer.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/text/cp936.h"

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

TEST_F(SheetGrid, PlaceEditorPutsTheEditorOnTheCellWithoutRunningTheSelectEvent)
{
    grid.setCell(calccol::Expression, 3, gbk("说明文字"));
    grid.setCell(calccol::Location, 4, gbk("基础"));
    grid.setCellColor(calccol::Location, 4, QdBkClr);
    int selects = 0;
    // The existing handler is wrapped, so the grid still behaves as before while each select event
    // is counted.
    auto select = grid.events().OnSelectCell;
    grid.events().OnSelectCell = [&](int col, int row, bool& ok) {
        ++selects;
        select(col, row, ok);
    };
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 3);
    // No select event ran, even though the grid's current cell moved to the editor's cell.
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), gbk("说明文字"));
    EXPECT_EQ(c->Cells().Editors().JssEdt.tag, 3);
    EXPECT_EQ(c->Edited().Row(), 3);
    EXPECT_EQ(c->Cells().Editors().JssEdt.bounds, (sheet::CellRect{500, 60, 99, 19}));
    EXPECT_EQ(c->Cells().Editors().JssEdt.color, MemoBKClr);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 5);
    // The row-changing hook is installed here; the row change below relies on it to hide the
    // editors.
    EXPECT_TRUE(grid.events().OnRowChanging);
    EXPECT_EQ(fakeView.focused, EditorId::Jss);
    // Focus is handed to the editor again later by this timer; Timer1Timer is what fires it.
    EXPECT_TRUE(c->Window().FocusTimer.enabled);

    c->Cells().PlaceEditor(EditorId::BuWei, calccol::Location, 4);
    EXPECT_EQ(c->Cells().Editors().BuWeiEdt.color, QdBkClr);
    EXPECT_EQ(c->Cells().Editors().BuWeiEdt.text(), gbk("基础"));
    // Unlike PlaceEditor, moving the current cell fires the select event, so the count becomes 1.
    grid.setCurrentCell(calccol::Location, 6); // a row change hides the editors; the select event runs again
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(c->Cells().Editors().BuWeiEdt.visible);
}

TEST_F(SheetGrid, FocusTimerFocusesTheVisibleEditorOnce)
{
    c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, 2);
    // The focus is cleared first, so the check below only sees the focus the timer itself gives.
    fakeView.focused.reset();
    c->Cells().Timer1Timer();
    // The timer turns itself off on its first tick, which is why it focuses only once.
    EXPECT_FALSE(c->Window().FocusTimer.enabled);
    EXPECT_EQ(fakeView.focused, EditorId::Gg);
}

TEST_F(SheetItems, ExpressionEditorTakesOffsetsAndTheItemsStateColour)
{
    // From this section, the editor on row 4 takes JTop/JLeft (5, 6) and the editor on row 3 takes
    // MTop/MLeft (7, 8), as the checks below show.
    std::ofstream(folder / "调整.ini") << "[9]\nJTop=5\nJLeft=6\nMTop=7\nMLeft=8\n";
    TwoParts();
    SelectNode(1);
    grid.setCurrentCell(calccol::Expression, 4); // the item that failed to evaluate
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 4);
    EXPECT_EQ(c->Cells().Editors().JssEdt.adjustTop, 5);
    EXPECT_EQ(c->Cells().Editors().JssEdt.adjustLeft, 6);
    // The font colour follows the item's state: ErrorClr for the failed item on row 4, DefClr on
    // row 3, and RightClr on row 2.
    EXPECT_EQ(c->Cells().Editors().JssEdt.fontColor, ErrorClr);
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 3);
    EXPECT_EQ(c->Cells().Editors().JssEdt.adjustTop, 7);
    EXPECT_EQ(c->Cells().Editors().JssEdt.adjustLeft, 8);
    EXPECT_EQ(c->Cells().Editors().JssEdt.fontColor, DefClr);
    grid.setCurrentCell(calccol::Expression, 2);
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 2);
    EXPECT_EQ(c->Cells().Editors().JssEdt.fontColor, RightClr);
}

} // namespace
} // namespace sheet_test
