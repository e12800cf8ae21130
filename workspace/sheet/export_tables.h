#pragma once
// What the sheet's exports write, made from the grids' texts as they are shown (code page 936): workbooks as
// tables of text cells, the rows the pricing program takes from the clipboard, and the quantity file's bytes.

#include <initializer_list>
#include <string>
#include <vector>

class TSectionList;

namespace view {
class Grid;
}

namespace sheet {

struct WorkbookCell {
    int row = 0; // from 0: A1 is row 0, column 0
    int col = 0;
    std::string text;
    bool asText = false;  // number format "@"
    bool numeric = false; // a number when the text is one, shown with the decimals the text shows
};

struct Workbook {
    std::vector<WorkbookCell> cells;
    bool borders = false;    // thin lines around every cell
    bool fitColumns = false; // columns as wide as their texts (up to a cap), longer texts wrapped
};

// Every cell of the grid down to its last row with a text, the header row and the number column included,
// framed, the columns fitted to their texts; the cells of numericCols below the header row are numeric.
Workbook GridWorkbook(const view::Grid& grid, std::initializer_list<int> numericCols);

// The workbooks of the totals grid (05 form) and of the item grid: numbers and quantities as numbers.
Workbook TotalsWorkbook(const view::Grid& totals);
Workbook ItemsWorkbook(const view::Grid& items);

// The totals in the fixed cell plan of the 04 form: headers "编号", "名称", "单位", "工程量" in B2:E2, data row r of
// the grid in row r + 2 with its number (as text), name, unit and quantity (as text, as displayed); the columns
// fitted to their texts as in GridWorkbook.
Workbook Form04Workbook(const view::Grid& totals);

// The clipboard text for the pricing program: an empty first row of five cells, then the totals rows whose
// trimmed number holds "-" (number, name, unit, quantity, an empty fifth cell, each without blanks and control
// characters at its ends), cells joined by tabs, every row ended by CR LF when there is more than one row.
std::string PricingClipboardText(const view::Grid& totals);

// The quantity file's name of the building library whose aggregate types field 6 gives.
inline constexpr const char* kGckLibraryName = "建筑1998定额库"; // UTF-8 source literal

// The quantity file: one line per data row, "number","name","unit",quantity,,"aggregate type" ended by CR LF;
// the aggregate type is the Sx of the quota of that number in the library (none: empty).
std::string GckFileBytes(const view::Grid& totals, TSectionList* library);

} // namespace sheet
