// A part's items in the grid: note and expression rows, the first item current, results in view.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

using cp936::gbk;

namespace sheet_test {
namespace {

// With the part's items one, two and one expression lines long, each line takes a note row with
// its expression row below it, so BeRow is the expression row of an item's first line: 2, then 2 +
// 2×1 = 4, then 4 + 2×2 = 8.
TEST_F(SheetItems, SelectingAPartLaysOutNoteAndExpressionRowsAndMakesTheFirstItemCurrent)
{
    TwoParts();
    SelectNode(1);
    TPartOb* part = project.GetObject(0);
    TGGList* items = part->GetGgList();
    EXPECT_EQ(c->State().CurPart, part);
    EXPECT_EQ(TreeSelOb, part);
    EXPECT_EQ(items->GetObject(0)->BeRow, 2);
    EXPECT_EQ(items->GetObject(1)->BeRow, 4);
    EXPECT_EQ(items->GetObject(1)->RowCout, 2);
    EXPECT_EQ(items->GetObject(2)->BeRow, 8);
    EXPECT_EQ(grid.rowCount(), 27);
    EXPECT_EQ(grid.cell(calccol::Number, 4), "2");
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("回填土"));
    EXPECT_EQ(grid.cell(calccol::Expression, 3).substr(0, 8), gbk("基础回填"));
    // The second item's expression fills row 4 with 48 characters and puts the remaining 12 on row
    // 6, its second expression line.
    EXPECT_EQ(grid.cell(calccol::Expression, 4), std::string(48, '1'));
    EXPECT_EQ(grid.cell(calccol::Expression, 6), std::string(12, '1'));
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "6.00");
    // Odd rows are note rows and even rows are expression rows, which the alternating heights
    // check for rows 1 to 9.
    for (int row = 1; row < 10; ++row)
        EXPECT_EQ(grid.rowHeight(row), row % 2 ? MemoRowHeight : JssRowHeight) << row;
    EXPECT_EQ(c->Edited().Item(), items->GetObject(0));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Expression, 0), gbk("２×３"));
    EXPECT_EQ(c->Window().ActivePage, sheet::SheetPage::Items);

    grid.setCurrentCell(calccol::Expression, 6); // a later line of the second item
    EXPECT_EQ(c->Edited().Item(), items->GetObject(1));
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Expression, 1), std::string(12, '1'));
    EXPECT_EQ(c->Edited().Line(sheet::TextKind::Note, 0).substr(0, 8), gbk("基础回填"));
}

TEST_F(SheetItems, EnteringThePageMarksTheFirstItemAndPutsTheNameEditorOnItsName)
{
    TwoParts();
    AddPart("空分部"); // a part without items
    c->Parts().DispTv();
    struct Case {
        int node;
        bool hasItems;
    } const cases[] = {{1, true}, {3, false}};
    for (const Case& k : cases) {
        // The focus is cleared for each case so the check on the focused editor sees only what
        // this selection did.
        fakeView.focused.reset();
        SelectNode(k.node);
        const sheet::EditedItem& e = c->Edited();
        const sheet::EditorsState& ed = c->Cells().Editors();
        TGGList* items = project.GetObject(k.node - 1)->GetGgList();
        // The part without items may have no list at all, so the list is tested before use; either
        // way no item is current then.
        TGGOb* first = items ? items->GetObject(0) : nullptr;
        EXPECT_EQ(e.Item(), first) << k.node;
        EXPECT_EQ(first != nullptr, k.hasItems) << k.node;
        if (first) {
            EXPECT_TRUE(sheet::EditedItem::IsEdited(first));
            EXPECT_EQ(grid.row(), first->BeRow);
        }
        // The name editor on column 2 of row 2, with the focus.
        EXPECT_TRUE(ed.GgEdt.visible) << k.node;
        EXPECT_FALSE(ed.JssEdt.visible) << k.node;
        EXPECT_EQ(ed.GgEdt.tag, 2) << k.node;
        // Both cases end on row 2: the first item's expression row in the first part, and the
        // first row of the empty part in the second.
        EXPECT_EQ(e.Row(), 2) << k.node;
        EXPECT_EQ(ed.GgEdt.bounds.left, fakeView.cellRect(calccol::Name, 2).left) << k.node;
        EXPECT_EQ(ed.GgEdt.text(), grid.cell(calccol::Name, 2)) << k.node;
        EXPECT_EQ(fakeView.focused, std::optional<sheet::EditorId>(sheet::EditorId::Gg)) << k.node;
        EXPECT_FALSE(e.OnNoteRow());
    }
}

TEST_F(SheetItems, ResultsComeBackAsRowsScrollIntoView)
{
    TwoParts();
    SelectNode(1);
    TGGOb* third = project.GetObject(0)->GetGgList()->GetObject(2);
    third->JG = 12.5;
    // Rows 7 to 11 are in view, which takes in row 8, the third item's expression row, so the
    // scroll refresh writes its 12.5 as 12.50.
    fakeView.top = 7;
    fakeView.rows = 5;
    grid.events().OnTopLeftChanged();
    EXPECT_EQ(grid.cell(calccol::Quantity, 8), "12.50");
    third->JG = 1;
    c->Edited().MarkEdited(project.GetObject(0)->GetGgList(), third); // the item being edited keeps what it shows
    // Once the item is marked as edited, its result change to 1 is not drawn, and row 8 keeps
    // 12.50.
    c->Document().ResultChanged(third);
    EXPECT_EQ(grid.cell(calccol::Quantity, 8), "12.50");
}

} // namespace
} // namespace sheet_test
