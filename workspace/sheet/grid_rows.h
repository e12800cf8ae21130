#pragma once
// Rows put into or taken out of the middle of the item grid, moving everything below with its texts,
// colours, heights and row objects, so that a growing or shrinking item leaves the rest of the grid as is.

#include "core/view/grid_model.h"

namespace sheet {

// Inserts count empty rows before row at (at may equal the row count).
void InsertGridRows(view::GridModel& grid, int at, int count);
// Removes count rows starting at row at; rows past the end are ignored.
void RemoveGridRows(view::GridModel& grid, int at, int count);

} // namespace sheet
