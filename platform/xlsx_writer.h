#pragma once
// Spreadsheet files (.xlsx): a table of texts (code page 936). A cell is written as a string, as a string in the
// text number format "@", or as a number: a numeric cell whose text (blanks around it aside) is a plain
// decimal number becomes that number, shown with as many decimals as the text shows ("12.50" is 12.5 in the
// format "0.00"); any other text stays a string. Rows from firstFramedRow down to the last used row can be
// framed with thin lines on all four sides of every cell of the used columns. Title rows span several
// columns. Columns can be sized to their contents up to a cap; a text wider than the cap wraps in its cell.
// The file is written beside the target under a temporary name and renamed over it only when complete, so a
// failed export never destroys an existing file.

#include "core/view/grid.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class CellKind {
    Plain,  // a string
    Text,   // a string in the number format "@"
    Numeric // a number when the text is one, a string otherwise
};

struct SheetCell {
    std::string text; // code page 936
    CellKind kind = CellKind::Plain;
};

// A row's cells from firstCol to lastCol merged into one, showing the text of its first cell.
struct SheetSpan {
    enum class Style { Title, Line }; // a centred bold heading, or a line from the left
    int row = 0;
    int firstCol = 0;
    int lastCol = 0;
    Style style = Style::Line;
};

class SpreadsheetTable {
public:
    // Row and column from 0 (cell A1 is 0, 0).
    void set(int row, int col, std::string text, CellKind kind = CellKind::Plain);
    const std::map<std::pair<int, int>, SheetCell>& cells() const { return cells_; }

    bool borders = false;   // thin lines around every cell of the used columns, from firstFramedRow down
    int firstFramedRow = 0;
    bool fitColumns = false;       // column widths from the widest text, in characters, up to maxColumnWidth
    double maxColumnWidth = 60;
    std::vector<SheetSpan> spans;  // not counted when columns are fitted
    std::string sheetName = "Sheet1";

private:
    std::map<std::pair<int, int>, SheetCell> cells_;
};

// A numeric cell's number and the decimals its text shows; nothing when the text is not a decimal number
// (optional "-", digits, optionally "." and digits, optionally an exponent "E" or "e" with an optional sign and
// digits, blanks around it) or lies beyond the range of a double. A number with an exponent is shown in the
// scientific form with as many decimals as its text has before the exponent.
struct CellNumber {
    double value = 0;
    int decimals = 0;
    bool scientific = false;
};
std::optional<CellNumber> ParseCellNumber(std::string_view text);

// Every cell of a grid from (startCol, startRow) on, placed from A1, framed.
SpreadsheetTable TableFromGrid(const view::Grid& grid, int startRow = 0, int startCol = 0);

// A workbook that could not be written: what() is the whole message (code page 936) naming the file, the
// cause and that the file on the disk is unchanged; cause is the cause alone (code page 936).
struct XlsxWriteError : std::runtime_error {
    XlsxWriteError(const std::string& causeUtf8, const std::string& path);
    std::string cause;
};

// Writes the table to path (UTF-8), atomically. Throws XlsxWriteError on failure, leaving the file as it was.
void WriteXlsx(const SpreadsheetTable& table, const std::string& path);

} // namespace platform
