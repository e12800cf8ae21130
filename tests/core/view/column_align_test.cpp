/*
 * Checks which alignment QuantityColumnAlign gives a cell from the column layout, its column and
 * its row, by walking a table of cells and their expected alignment.
 */
#include "core/view/column_align.h"

#include <gtest/gtest.h>

using namespace view;

TEST(QuantityColumnAlign, HeaderAndNumberAndUnitCentredQuantityRightRestLeft)
{
    // Going by the case comments, column 0 is the number column, column 5 the unit column and
    // column 4 the quantity column.
    constexpr QuantityColumns columns{0, 5, 4};
    struct Case {
        int col, row;
        Align expected;
    };
    const Case cases[] = {
        {0, 0, Align::Center}, {3, 0, Align::Center}, {4, 0, Align::Center}, // header row
        {0, 1, Align::Center}, {5, 2, Align::Center},                         // number, unit
        {4, 1, Align::Right},                                                 // quantity
        {1, 1, Align::Left},   {3, 2, Align::Left},   {6, 1, Align::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        EXPECT_EQ(QuantityColumnAlign(columns, c.col, c.row), c.expected);
    }
}
