/*
 * Shifts grid rows in place with whole-row copies of text, colours, row object and height, so
 * inserting or removing rows in the middle keeps every row below intact.
 */
#include "workspace/sheet/grid_rows.h"

namespace sheet {

namespace {

void MoveRow(view::GridModel& grid, int from, int to)
{
    for (int c = 0; c < grid.colCount(); ++c) {
        grid.setCell(c, to, grid.cell(c, from));
        grid.setCellColor(c, to, grid.cellColor(c, from));
        grid.setFontColor(c, to, grid.fontColor(c, from));
    }
    grid.setRowObject(to, grid.rowObject(from));
    grid.setRowHeight(to, grid.rowHeight(from));
}

void ClearRow(view::GridModel& grid, int row, int height)
{
    for (int c = 0; c < grid.colCount(); ++c) {
        grid.setCell(c, row, std::string());
        grid.setCellColor(c, row, view::clNone);
        grid.setFontColor(c, row, view::clNone);
    }
    grid.setRowObject(row, nullptr);
    grid.setRowHeight(row, height);
}

} // namespace

void InsertGridRows(view::GridModel& grid, int at, int count)
{
    if (count <= 0 || at < 0 || at > grid.rowCount())
        return;
    view::UpdateScope update(grid);
    const int old = grid.rowCount();
    grid.setRowCount(old + count);
    // Copies run from the bottom up so no row is overwritten before it moves. Example: 10 rows, at
    // 3, count 2: rows 9 to 3 go to 11 to 5, then rows 3 and 4 are cleared to the default height.
    for (int r = old - 1; r >= at; --r)
        MoveRow(grid, r, r + count);
    for (int r = at; r < at + count; ++r)
        ClearRow(grid, r, grid.defaultRowHeight());
}

void RemoveGridRows(view::GridModel& grid, int at, int count)
{
    if (at < 0 || at >= grid.rowCount())
        return;
    // A count reaching past the end is cut: with 10 rows, at 8 and count 5 removes 2.
    if (at + count > grid.rowCount())
        count = grid.rowCount() - at;
    if (count <= 0)
        return;
    view::UpdateScope update(grid);
    for (int r = at + count; r < grid.rowCount(); ++r)
        MoveRow(grid, r, r - count);
    grid.setRowCount(grid.rowCount() - count);
}

} // namespace sheet
