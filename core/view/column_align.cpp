#include "core/view/column_align.h"

namespace view {

// The header row is tested first, so a header cell above the quantity column is centred as well.
Align QuantityColumnAlign(const QuantityColumns& columns, int col, int row)
{
    if (row == 0 || col == columns.number || col == columns.unit)
        return Align::Center;
    if (col == columns.quantity)
        return Align::Right;
    return Align::Left;
}

} // namespace view
