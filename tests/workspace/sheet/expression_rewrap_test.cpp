// The current item's lines re-wrapped as they grow and shrink, and the editor moved between lines.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;

namespace sheet_test {
namespace {

TEST_F(Typing, WrappingPastTheLineAddsRowsAndDeletingBackRemovesThem)
{
    TwoItems();
    ASSERT_EQ(CharsPerLine, 48);
    ASSERT_EQ(Second()->BeRow, 4);
    const int rows = grid.rowCount();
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

    Backspace();
    EXPECT_EQ(First()->RowCout, 1);
    EXPECT_EQ(Second()->BeRow, 4);
    EXPECT_EQ(grid.rowCount(), rows);
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("乙"));
    EXPECT_EQ(c->Edited().Row(), 2);
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 48);
    EXPECT_EQ(First()->Jss, std::string(48, '1'));
}

TEST_F(Typing, UpAndDownMoveTheEditorBetweenLinesAndItems)
{
    TwoItems();
    Type("12");
    c->Expression().JssKey(vk::Down, 0, ""); // to the next note row
    EXPECT_EQ(c->Edited().Row(), 3);
    EXPECT_TRUE(c->Edited().OnNoteRow());
    EXPECT_EQ(c->Edited().Item(), Second());
    EXPECT_DOUBLE_EQ(First()->JG, 12);
    c->Expression().JssKey(vk::Down, 0, "");
    EXPECT_EQ(c->Edited().Row(), 4);
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "4");
    c->Expression().JssKey(vk::Up, 0, "");
    c->Expression().JssKey(vk::Up, 0, "");
    EXPECT_EQ(c->Edited().Row(), 2);
    EXPECT_EQ(c->Edited().Item(), First());
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "12");
}

} // namespace
} // namespace sheet_test
