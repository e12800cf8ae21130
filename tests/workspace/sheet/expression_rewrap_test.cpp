// The current item's lines re-wrapped as they grow and shrink, and the editor moved between lines.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

#include <vector>

using cp936::gbk;

namespace sheet_test {
namespace {

// At 48 characters per line, 48 ones exactly fill the first line. The 49th character wraps, so
// RowCout goes from 1 to 2. Each line holds a note row and an expression row, so the grid gains
// two rows and the second item's BeRow goes from 4 to 6.
TEST_F(Typing, WrappingPastTheLineAddsRowsAndDeletingBackRemovesThem)
{
    TwoItems();
    ASSERT_EQ(CharsPerLine, 48);
    ASSERT_EQ(Second()->BeRow, 4);
    const int rows = grid.rowCount();
    // Filling the line exactly does not wrap yet, so the editor stays on row 2.
    Type(std::string(48, '1'));
    EXPECT_EQ(First()->RowCout, 1);
    EXPECT_EQ(c->Edited().Row(), 2);
    Type("2");
    EXPECT_EQ(First()->RowCout, 2);
    EXPECT_EQ(Second()->BeRow, 6) << "the next item moves down by the two new rows";
    EXPECT_EQ(grid.rowCount(), rows + 2);
    EXPECT_EQ(grid.cell(calccol::Expression, 2), std::string(48, '1'));
    EXPECT_EQ(grid.cell(calccol::Expression, 4), "2");
    EXPECT_EQ(grid.cell(calccol::Name, 6), gbk("乙")) << "the next item's rows moved with it";
    EXPECT_EQ(c->Edited().Row(), 4) << "the editor follows the caret";
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "2");
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 1);
    EXPECT_EQ(Items()->GetObByRow(6), Second());

    // Removing the "2" leaves exactly 48 characters, so the second line, its two rows and the
    // shift of the next item are all undone. The caret lands at 48, the end of the remaining line.
    Backspace();
    EXPECT_EQ(First()->RowCout, 1);
    EXPECT_EQ(Second()->BeRow, 4);
    EXPECT_EQ(grid.rowCount(), rows);
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("乙"));
    EXPECT_EQ(c->Edited().Row(), 2);
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 48);
    EXPECT_EQ(First()->Jss, std::string(48, '1'));
}

// The re-wrap says what it changed to the sheet's document, as every change does: inside a command the rows
// show it before the editor goes on its line, and the command's end leaves them as a layout from nothing does.
struct RewrapsSeen : sheet::SheetObserver {
    // Appends rather than replaces, so rewraps from every change stay available after the command
    // ends.
    void SheetChanged(const sheet::SheetChange& change) override
    {
        rewraps.insert(rewraps.end(), change.rewraps.begin(), change.rewraps.end());
    }
    std::vector<sheet::SheetChange::Rewrap> rewraps;
};

TEST_F(Typing, TheRewrapIsToldToTheDocumentAndShowsBeforeTheEditorMoves)
{
    TwoItems();
    RewrapsSeen seen;
    c->Document().AddObserver(seen);
    Type(std::string(48, '1'));
    const int rows = grid.rowCount();
    {
        // The transaction keeps the command open, so the checks inside it show that the grid and
        // editor are updated before the command ends.
        const sheet::SheetDocument::Transaction command(c->Document());
        Type("2");
        EXPECT_EQ(grid.rowCount(), rows + 2) << "the rows follow before the command ends";
        EXPECT_EQ(grid.cell(calccol::Expression, 4), "2");
        EXPECT_EQ(c->Cells().Editors().JssEdt.tag, 4);
        EXPECT_EQ(c->Cells().Editors().JssEdt.bounds.top, fakeView.cellRect(calccol::Expression, 4).top);
    }
    ASSERT_FALSE(seen.rewraps.empty());
    const sheet::SheetChange::Rewrap& grown = seen.rewraps.back();
    EXPECT_EQ(grown.item, First());
    // Before growing, the item held rows 1 and 2, so the first row below it was 3.
    EXPECT_EQ(grown.rowBelow, 3) << "the first row below the item as it stood";
    EXPECT_EQ(grown.lineDelta, 1);
    EXPECT_EQ(grown.expression, (std::vector<std::string>{std::string(48, '1'), "2"}));
    EXPECT_EQ(grown.note.size(), 2u);
    // The expression rows and names as a layout from nothing shows them (the note rows it pads).
    const int last = Second()->BeRow;
    std::vector<std::string> shown;
    // Stepping by 2 from row 2 visits only expression rows and skips the note rows that a fresh
    // layout pads.
    for (int r = 2; r <= last; r += 2)
        shown.push_back(grid.cell(calccol::Expression, r) + "|" + grid.cell(calccol::Name, r));
    // Lays out every item from scratch; matching the earlier rows shows that the in-place re-wrap
    // left nothing different.
    DisplayAll(Items(), &grid, &c->Context().Progress(), false);
    std::vector<std::string> laidOut;
    for (int r = 2; r <= last; r += 2)
        laidOut.push_back(grid.cell(calccol::Expression, r) + "|" + grid.cell(calccol::Name, r));
    EXPECT_EQ(shown, laidOut);

    const int before = grid.rowCount();
    Backspace();
    EXPECT_EQ(seen.rewraps.back().lineDelta, -1);
    // After growing, the item held rows 1 to 4, so the row below is 5; lineDelta -1 removes two
    // grid rows.
    EXPECT_EQ(seen.rewraps.back().rowBelow, 5);
    EXPECT_EQ(grid.rowCount(), before - 2);
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("乙"));
    // Detached before seen goes out of scope at the end of the test.
    c->Document().RemoveObserver(seen);
}

TEST_F(Typing, UpAndDownMoveTheEditorBetweenLinesAndItems)
{
    TwoItems();
    Type("12");
    // Leaving the first item's line commits "12", which is why JG already reads 12.
    c->Expression().JssKey(vk::Down, 0, ""); // to the next note row
    EXPECT_EQ(c->Edited().Row(), 3);
    EXPECT_TRUE(c->Edited().OnNoteRow());
    EXPECT_EQ(c->Edited().Item(), Second());
    EXPECT_DOUBLE_EQ(First()->JG, 12);
    c->Expression().JssKey(vk::Down, 0, "");
    EXPECT_EQ(c->Edited().Row(), 4);
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "4");
    // Two steps up pass through the second item's note row, on row 3, back to the first item's
    // expression row.
    c->Expression().JssKey(vk::Up, 0, "");
    c->Expression().JssKey(vk::Up, 0, "");
    EXPECT_EQ(c->Edited().Row(), 2);
    EXPECT_EQ(c->Edited().Item(), First());
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "12");
}

} // namespace
} // namespace sheet_test
