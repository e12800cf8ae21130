#pragma once
// The totals of the calculation sheet without widgets: building the totals grid from a project's items and
// the parts' totals lists from the grid, carrying the codes the user gave over a rebuild, merging rows,
// storing an edited code, and bringing a list into the grid's order. The grid is the totals grid's model
// (columns as hzcol names them, row 0 the header); texts are code page 936.

#include "core/globals/global_var.h"
#include "core/model/hz_build.h"
#include "core/model/hz_rows.h"

#include <memory>
#include <string_view>

class TAppList;
class THZList;
class THZOb;
class TSectionList;

namespace view {
class Grid;
}

namespace sheet {

struct TotalsOptions {
    bool quotaDirect = false;    // codes come from the items (IsZtde)
    std::string_view resFormat;  // ResFormat
    // The parts built get new totals lists, with the grid rows linked to them. Off, the grid shows the totals
    // and every stored list stays as it is.
    bool rebuildLists = true;
};

// Fills the grid with one row per non-detail item of the part at partIndex (-1: of every part, one running
// number) and, with rebuildLists, gives each part built (one with items) a new totals list of those rows.
void GetTotal(TAppList* project, view::Grid& grid, int partIndex, const TotalsOptions& options);

using ::CarryOver;
using ::MergeSameRows;

// The list's rows in the grid, each grid row linked to its totals row; in quota-direct mode each stored number
// loses its library code as the display shows it in front (DropLibCode).
void ShowTotals(THZList& list, view::Grid& grid, const TotalsOptions& options);

// Where an edited code is looked up: the current library (none without one) and the supplementary library.
struct CodeLibraries {
    TSectionList* current = nullptr;
    std::string_view currentName;
    TSectionList* supplementary = nullptr;
    bool supplementaryLoaded = false;
};

// The code typed into a totals row (trimmed): found in a library, the row takes the quota's number, name and
// type, and grid row r shows the name and type; not found (or with no library), the row keeps the code as
// typed with an empty quota name, and the grid's name cell is emptied.
void StoreTotalsCode(THZOb& row, std::string_view typed, const CodeLibraries& libraries, view::Grid& grid, int r);

// The font colour of a cell of the totals grid: ErrorClr for the quantity of a data row linked to a row of the
// list whose quantity failed (HzQuantityFailed), as the item grid shows a failed item; font stays as given for
// every other cell. A row object is looked for among the list's rows before it is read, so a grid row linked
// to another list, or to a row since freed, keeps its colour. No list: nothing changes.
void TotalsCellFont(const THZList* list, const view::Grid& grid, int col, int row, TColor& font);

// Column 0 numbered 1, 2, 3 ... from the first data row.
void RenumberTotals(view::Grid& grid);

// The list's rows that data rows of the grid link to, taken out and appended again in the grid's order; the
// other rows keep their places in front.
void ReorderLikeGrid(THZList& list, const view::Grid& grid);

} // namespace sheet
