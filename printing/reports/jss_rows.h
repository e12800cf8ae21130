#pragma once
// The rows of a part's calculation sheet: every item gives as many rows as its wrapped note or expression
// has lines. A first row holds the serial (none on a detail row), the name, the first note and expression
// lines, the unit, the quantity (none on a detail row) and the location or the sort key; a further row holds
// a note line and an expression line only.

#include "printing/reports/print_row.h"

#include <string>

class TPartOb;

namespace printrows {

enum class PaperChoice { A4Landscape, A4Portrait, B5Landscape, ByGrid };

// Fields of a calculation-sheet row, counted from 1.
enum JssField : int { kJssXh = 1, kJssGg, kJssSm, kJssJss, kJssDw, kJssSl, kJssBw };
inline constexpr int kJssFirstRowFields = kJssBw;
inline constexpr int kJssContinuationFields = kJssDw;

struct JssRowOptions {
    bool sort = false;         // order the items by their sort key (or location when it is printed)
    bool withLocation = false; // the location column is printed: rows carry the location, lines are shorter
    PaperChoice paper = PaperChoice::A4Landscape;
    int calcColWidth = 0;      // the sheet's expression column, pixels (paper ByGrid)
    int widthOfA = 0;          // pixels of "a" in the sheet's font at 9 points
    std::string resFormat = "%0.2f";
};

// Line width in bytes of note and expression text: 92, 54, 74 by paper, or the sheet's characters per line
// less 5; with the location 11 less on A4 landscape and by grid, 8 less on the others. By grid without a
// usable width of "a" the A4 landscape width is taken; a width never falls below 2.
int JssLineWidth(const JssRowOptions& options);

// Refreshes the part's row types and head totals, then builds its rows (none for a missing part or one
// without items). Nothing else of the project changes.
PrintRows BuildJssRows(TPartOb* part, const JssRowOptions& options);

} // namespace printrows
