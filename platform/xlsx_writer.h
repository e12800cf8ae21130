#pragma once
// Spreadsheet files (.xlsx): a table of texts, each cell written as a string, optionally with the text
// number format "@", optionally framed with thin lines on all four sides. The file is written beside the
// target under a temporary name and renamed over it only when complete, so a failed export never destroys
// an existing file.

#include "core/view/grid.h"

#include <map>
#include <string>
#include <utility>

namespace platform {

struct SheetCell {
    std::string text;    // code page 936
    bool asText = false; // number format "@"
};

class SpreadsheetTable {
public:
    // Row and column from 0 (cell A1 is 0, 0).
    void set(int row, int col, std::string text, bool asText = false);
    const std::map<std::pair<int, int>, SheetCell>& cells() const { return cells_; }

    bool borders = false; // thin lines around every cell of the table's used rectangle
    std::string sheetName = "Sheet1";

private:
    std::map<std::pair<int, int>, SheetCell> cells_;
};

// Every cell of a grid from (startCol, startRow) on, placed from A1, framed.
SpreadsheetTable TableFromGrid(const view::Grid& grid, int startRow = 0, int startCol = 0);

// Writes the table to path (UTF-8). Throws std::runtime_error with a code page 936 message on failure.
void WriteXlsx(const SpreadsheetTable& table, const std::string& path);

} // namespace platform
