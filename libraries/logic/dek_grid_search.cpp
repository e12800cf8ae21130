/*
 * Checks a search text against the quota grid's number or name column and returns the first
 * matching row after a given one, so that a search can resume from the current row.
 */
#include "libraries/logic/dek_grid_search.h"

#include "core/text/text_helpers.h"
#include "core/view/grid.h"

#include <algorithm>

bool DeCellMatches(std::string_view cell, std::string_view text, bool exact)
{
    if (exact)
        return cell == text;
    return FindSubText(cell, text) != std::string_view::npos;
}

int FindDeRow(const view::Grid& grid, DeSearchField field, std::string_view text, bool exact, int afterRow)
{
    const int col = ColumnOf(field);
    // The scan starts just below `afterRow` but never inside the title rows; afterRow 0 therefore
    // starts at row 1.
    for (int row = std::max(afterRow + 1, grid.fixedRows()); row < grid.rowCount(); ++row)
        if (DeCellMatches(grid.cell(col, row), text, exact))
            return row;
    return -1;
}
