#pragma once
// Finding a text in the cells of a grid, as the grid's find dialog does it. Texts are code page 936 and are
// compared by characters, so that a match never starts or ends inside a double-byte character; letter case
// folds ASCII letters only.

#include "core/view/grid_model.h"

#include <optional>
#include <string>

namespace view {

enum class FindDirection { ForwardRows, ForwardCols, BackwardRows, BackwardCols };
enum class FindScope { Grid, CurrentRow, CurrentCol, Selection };

struct FindOptions {
    std::string text;
    FindDirection direction = FindDirection::ForwardRows;
    FindScope scope = FindScope::Grid;
    bool matchCase = false;
    bool wholeCell = false;   // the cell must equal the text
    bool matchStart = false;  // the text must stand at the start of the cell
    bool ignoreHtml = false;  // tags <...> of the cell are not searched
    bool fixedCells = false;  // the fixed rows and columns are searched too
    bool wildcards = false;   // '*' any characters, '?' one character
};

struct CellPos {
    int col = 0;
    int row = 0;
    bool operator==(const CellPos&) const = default;
};

// Whether one cell text matches.
bool CellMatches(const std::string& cellText, const FindOptions& options);

// The next matching cell in the search order after `after`, or from the start of the order when there is
// none. Rows of height 0 are not searched, since a hidden cell cannot be shown.
std::optional<CellPos> FindInGrid(const GridModel& grid, const FindOptions& options, std::optional<CellPos> after);

} // namespace view
