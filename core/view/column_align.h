#pragma once
// Where the text of a quantity grid's cell sits, for the grids that list items with a number, a unit and a
// quantity column (the calculation sheet, the totals page).

#include "core/view/grid.h"

namespace view {

struct QuantityColumns {
    int number;
    int unit;
    int quantity;
};

// Centred in the header row and in the number and unit columns, to the right in the quantity column, to the
// left in every other column.
Align QuantityColumnAlign(const QuantityColumns& columns, int col, int row);

} // namespace view
