/*
 * Turns the grids' shown texts into export data: workbook cell lists, the pricing clipboard text,
 * and the quantity file's bytes. GridWorkbook serves both the totals and the item grids; the other
 * builders read fixed totals columns by hzcol.
 */
#include "workspace/sheet/export_tables.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"

#include <algorithm>
#include <array>

namespace sheet {

namespace {

// The cells of a clipboard row: carriage returns taken out, and then the cell quoted.
std::string ClipboardCell(const std::string& text)
{
    // A cell without a carriage return is kept as is; otherwise its carriage returns are removed
    // and the cell is wrapped in quotes.
    if (text.find('\r') == std::string::npos)
        return text;
    std::string cell = "\"";
    for (char ch : text)
        if (ch != '\r')
            cell += ch;
    cell += '"';
    return cell;
}

inline constexpr int kPricingColumns = 5;

} // namespace

Workbook GridWorkbook(const view::Grid& grid, std::initializer_list<int> numericCols)
{
    const auto rowHasText = [&](int r) {
        for (int c = 0; c < grid.colCount(); ++c)
            if (!grid.cell(c, r).empty())
                return true;
        return false;
    };
    int rows = grid.rowCount();
    // Trailing rows without any text are dropped; row 0 is always kept.
    while (rows > 1 && !rowHasText(rows - 1))
        --rows;
    Workbook book;
    book.borders = true;
    book.fitColumns = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.colCount(); ++c) {
            // The header row is never numeric.
            const bool numeric = r > 0 && std::find(numericCols.begin(), numericCols.end(), c) != numericCols.end();
            book.cells.push_back({r, c, grid.cell(c, r), false, numeric});
        }
    return book;
}

Workbook TotalsWorkbook(const view::Grid& totals) { return GridWorkbook(totals, {hzcol::Number, hzcol::Quantity}); }

Workbook ItemsWorkbook(const view::Grid& items) { return GridWorkbook(items, {calccol::Number, calccol::Quantity}); }

Workbook Form04Workbook(const view::Grid& totals)
{
    // Columns B to E of the sheet; the header row is row 2.
    constexpr int colCode = 1, colName = 2, colUnit = 3, colQuantity = 4;
    constexpr int headerRow = 1;
    Workbook book;
    book.fitColumns = true;
    const char* const headers[] = {"编号", "名称", "单位", "工程量"};
    // Row index 1 and column indexes 1 to 4, that is B2:E2.
    for (int i = 0; i < 4; ++i)
        book.cells.push_back({headerRow, colCode + i, cp936::gbk(headers[i]), false});
    for (int r = 1; r < totals.rowCount(); ++r) {
        // Data row 1 goes to row index 2, the sheet's third row. The number and the quantity are
        // written as text.
        const int row = headerRow + r;
        book.cells.push_back({row, colCode, totals.cell(hzcol::Code, r), true});
        book.cells.push_back({row, colName, totals.cell(hzcol::Name, r), false});
        book.cells.push_back({row, colUnit, totals.cell(hzcol::Unit, r), false});
        book.cells.push_back({row, colQuantity, totals.cell(hzcol::Quantity, r), true});
    }
    return book;
}

std::string PricingClipboardText(const view::Grid& totals)
{
    // The table starts with one empty row.
    std::vector<std::array<std::string, kPricingColumns>> table(1);
    for (int r = 1; r < totals.rowCount(); ++r) {
        std::string code = TrimControls(totals.cell(hzcol::Code, r));
        // Rows whose number holds no "-" are skipped.
        if (code.find('-') == std::string::npos)
            continue;
        table.push_back({std::move(code), TrimControls(totals.cell(hzcol::Name, r)),
                         TrimControls(totals.cell(hzcol::Unit, r)), TrimControls(totals.cell(hzcol::Quantity, r)),
                         std::string()});
    }
    std::string text;
    for (const auto& row : table) {
        for (int c = 0; c < kPricingColumns; ++c) {
            if (c > 0)
                text += '\t';
            text += ClipboardCell(row[c]);
        }
        // With only the empty row, the text is four tabs and no CR LF.
        if (table.size() > 1)
            text += "\r\n";
    }
    return text;
}

std::string GckFileBytes(const view::Grid& totals, TSectionList* library)
{
    // The library name is converted to code page 936 and given the ".Dek" extension for the
    // lookup.
    const std::string libraryName = cp936::gbk(kGckLibraryName) + ".Dek";
    std::string bytes;
    for (int r = 1; r < totals.rowCount(); ++r) {
        const std::string& code = totals.cell(hzcol::Code, r);
        const TDEOb* quota = FindDe(library, code, libraryName);
        // The quantity goes unquoted and is followed by an empty field. A number that the library
        // lacks gives an empty last field.
        bytes += '"' + code + "\",\"" + totals.cell(hzcol::Name, r) + "\",\"" + totals.cell(hzcol::Unit, r) + "\"," +
                 totals.cell(hzcol::Quantity, r) + ",,\"" + (quota ? quota->Sx : std::string()) + "\"\r\n";
    }
    return bytes;
}

} // namespace sheet
