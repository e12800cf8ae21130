/*
 * Holds a string grid's cells, colours, row objects, heights, column widths and selection state,
 * and reports changes to the attached GridListeners. Setters change the data and then call notify,
 * which stays silent while updateDepth_ is above zero. Shape changes run inside an UpdateScope, so
 * listeners see one gridAboutToReset at the outermost beginUpdate and one gridReset at the
 * matching endUpdate. Moves of the current cell first pass OnRowChanging and OnSelectCell. The
 * editing, colour and alignment queries start from the grid's defaults and hand them to the
 * events.
 */
#include "core/view/grid_model.h"

#include <algorithm>

namespace view {

Grid::~Grid() = default;
GridListener::~GridListener() = default;

namespace {
// Width for each column added by the constructor or by setColCount.
constexpr int kDefaultColWidth = 64;
// cell() returns a reference to this for positions outside the grid.
const std::string kEmpty;
} // namespace

GridModel::GridModel(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(std::max(cols, 0)), fixedCols_(std::max(fixedCols, 0)), fixedRows_(std::max(fixedRows, 0)),
      colWidths_(static_cast<std::size_t>(cols_), kDefaultColWidth),
      sortKinds_(static_cast<std::size_t>(cols_), SortKind::Text), curCol_(fixedCols_), curRow_(fixedRows_)
{
    // rows_ is filled here rather than in the initialiser list because newRow reads
    // defaultRowHeight_, which is declared after rows_. The current cell starts at the first
    // non-fixed cell, and clampCurrent pulls it back on small grids: with 1 row and 1 fixed row,
    // the current row becomes 0.
    rows_.assign(static_cast<std::size_t>(std::max(rows, 0)), newRow());
    clampCurrent();
    selection_ = {curCol_, curRow_, curCol_, curRow_};
}

GridModel::Row GridModel::newRow() const
{
    // A blank row has one empty cell per column and the default height.
    Row r;
    r.cells.resize(static_cast<std::size_t>(cols_));
    r.height = defaultRowHeight_;
    return r;
}

template <typename F>
void GridModel::notify(F&& f)
{
    // Inside an update nothing is reported; the closing endUpdate sends one gridReset instead.
    if (updateDepth_ > 0)
        return;
    const std::vector<GridListener*> copy(listeners_.begin(), listeners_.end()); // a listener may detach itself
    for (GridListener* l : copy)
        f(*l);
}

void GridModel::notifyCells(int col0, int row0, int col1, int row1)
{
    notify([&](GridListener& l) { l.cellsChanged(col0, row0, col1, row1); });
}

GridModel::~GridModel()
{
    // One at a time: a listener's answer may detach others (a view deletes the adapter it owns).
    while (!listeners_.empty()) {
        // Popping before the call means gridDestroyed runs with the listener already out of the
        // list. A listener that removes others during its call only shrinks the list the loop
        // reads next.
        GridListener* l = listeners_.back();
        listeners_.pop_back();
        l->gridDestroyed();
    }
}

void GridModel::addListener(GridListener* listener)
{
    // A listener added twice is held once, so it gets each notification once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void GridModel::removeListener(GridListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void GridModel::beginUpdate()
{
    // Only the outermost beginUpdate announces the reset. It calls the listeners directly, since
    // notify stays silent once the depth is raised.
    if (updateDepth_ == 0) {
        for (GridListener* l : std::vector<GridListener*>(listeners_))
            l->gridAboutToReset();
    }
    ++updateDepth_;
}

void GridModel::endUpdate()
{
    // An unmatched endUpdate is ignored, so the depth never goes below zero.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0)
        notify([](GridListener& l) { l.gridReset(); });
}

void GridModel::setColCount(int count)
{
    count = std::max(count, 0);
    // An unchanged count returns before any reset is sent.
    if (count == cols_)
        return;
    UpdateScope reset(*this); // a change of shape is a reset of its own
    cols_ = count;
    // Rows, widths and sort kinds all follow the new count, and new columns get empty cells, the
    // default width and Text sorting.
    for (Row& r : rows_)
        r.cells.resize(static_cast<std::size_t>(cols_));
    colWidths_.resize(static_cast<std::size_t>(cols_), kDefaultColWidth);
    sortKinds_.resize(static_cast<std::size_t>(cols_), SortKind::Text);
    clampCurrent();
}

void GridModel::setRowCount(int count)
{
    count = std::max(count, 0);
    if (count == rowCount())
        return;
    UpdateScope reset(*this); // a change of shape is a reset of its own
    // New rows are blank with the default height. Row marks at or past the new count are dropped,
    // so count 3 keeps marks 0 to 2.
    rows_.resize(static_cast<std::size_t>(count), newRow());
    selectedRows_.erase(selectedRows_.lower_bound(count), selectedRows_.end());
    clampCurrent();
}

void GridModel::insertRows(int at, int count)
{
    if (count <= 0 || at < 0 || at > rowCount())
        return;
    UpdateScope reset(*this);
    rows_.insert(rows_.begin() + at, static_cast<std::size_t>(count), newRow());
    // Marks at or after `at` move down by count, so they stay on the same rows.
    std::set<int> shifted;
    for (int r : selectedRows_)
        shifted.insert(r >= at ? r + count : r);
    selectedRows_ = std::move(shifted);
    clampCurrent();
}

void GridModel::removeRows(int at, int count)
{
    if (at < 0 || at >= rowCount())
        return;
    // count is cut to the rows that exist: with 10 rows, at 8 and count 5, rows 8 and 9 are
    // removed.
    count = std::min(count, rowCount() - at);
    if (count <= 0)
        return;
    UpdateScope reset(*this);
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    std::set<int> shifted;
    // Marks on removed rows are dropped, and marks below them move up by count.
    for (int r : selectedRows_)
        if (r < at)
            shifted.insert(r);
        else if (r >= at + count)
            shifted.insert(r - count);
    selectedRows_ = std::move(shifted);
    clampCurrent();
}

void GridModel::setFixedCols(int count)
{
    UpdateScope reset(*this); // a change of shape is a reset of its own
    // Unlike setColCount, this sends a reset even when the count is unchanged; clampCurrent then
    // moves the current cell off the fixed area where the grid has room.
    fixedCols_ = std::max(count, 0);
    clampCurrent();
}

void GridModel::setFixedRows(int count)
{
    UpdateScope reset(*this); // a change of shape is a reset of its own
    fixedRows_ = std::max(count, 0);
    clampCurrent();
}

// The current cell stays inside the grid and off the fixed cells as far as the grid allows.
void GridModel::clampCurrent()
{
    // The lower bound is the first non-fixed index unless that lies outside the grid, in which
    // case it is the last index; with no columns or rows both bounds are 0. With 3 columns and 5
    // fixed, the column clamps to 2.
    curCol_ = std::clamp(curCol_, std::min(fixedCols_, std::max(cols_ - 1, 0)), std::max(cols_ - 1, 0));
    curRow_ = std::clamp(curRow_, std::min(fixedRows_, std::max(rowCount() - 1, 0)), std::max(rowCount() - 1, 0));
    // The range selection collapses to the current cell even when the cell did not move.
    selection_ = {curCol_, curRow_, curCol_, curRow_};
}

GridModel::Cell* GridModel::cellAt(int col, int row)
{
    // Null for any position outside the grid; the callers turn that into a no-op or a default
    // value.
    return validCell(col, row) ? &rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)] : nullptr;
}

const GridModel::Cell* GridModel::cellAt(int col, int row) const
{
    return validCell(col, row) ? &rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)] : nullptr;
}

const std::string& GridModel::cell(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? c->text : kEmpty;
}

void GridModel::setCell(int col, int row, std::string text)
{
    // A text that stays as it was changes nothing on screen.
    if (Cell* c = cellAt(col, row); c && c->text != text) {
        c->text = std::move(text);
        notifyCells(col, row, col, row);
    }
}

TColor GridModel::cellColor(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    // clNone is returned outside the grid and is also a new cell's colour.
    return c ? c->color : clNone;
}

void GridModel::setCellColor(int col, int row, TColor color)
{
    if (Cell* c = cellAt(col, row); c && c->color != color) {
        c->color = color;
        notifyCells(col, row, col, row);
    }
}

TColor GridModel::fontColor(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? c->font : clNone;
}

void GridModel::setFontColor(int col, int row, TColor color)
{
    if (Cell* c = cellAt(col, row); c && c->font != color) {
        c->font = color;
        notifyCells(col, row, col, row);
    }
}

TZqOb* GridModel::rowObject(int row) const
{
    // The row only stores the pointer; clearRows sets it to null without freeing it.
    return (row >= 0 && row < rowCount()) ? rows_[static_cast<std::size_t>(row)].object : nullptr;
}

void GridModel::setRowObject(int row, TZqOb* object)
{
    if (row >= 0 && row < rowCount())
        rows_[static_cast<std::size_t>(row)].object = object;
}

int GridModel::rowHeight(int row) const
{
    return (row >= 0 && row < rowCount()) ? rows_[static_cast<std::size_t>(row)].height : 0;
}

void GridModel::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    // Negative heights become 0, which FindInGrid skips as hidden. Listeners are told even when
    // the height did not change.
    rows_[static_cast<std::size_t>(row)].height = std::max(height, 0);
    notify([&](GridListener& l) { l.rowHeightChanged(row); });
}

void GridModel::setDefaultRowHeight(int height)
{
    UpdateScope reset(*this); // a change of shape is a reset of its own
    // Every existing row takes the new height, including rows sized one by one, and the change
    // arrives as a single reset.
    defaultRowHeight_ = std::max(height, 0);
    for (Row& r : rows_)
        r.height = defaultRowHeight_;
}

int GridModel::colWidth(int col) const
{
    return (col >= 0 && col < cols_) ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void GridModel::setColWidth(int col, int width)
{
    if (col < 0 || col >= cols_)
        return;
    // Negative widths become 0.
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
    notify([&](GridListener& l) { l.colWidthChanged(col); });
}

void GridModel::clearRows(int fromRow, int count)
{
    const int first = std::max(fromRow, 0);
    // The range is clipped to existing rows: fromRow -2 with count 5 on 10 rows clears rows 0 to
    // 2. An empty range sends nothing.
    const int last = std::min(fromRow + count, rowCount()); // exclusive
    if (first >= last)
        return;
    for (int r = first; r < last; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        // Text and both colours return to defaults and the object pointer is dropped; row heights
        // stay.
        for (Cell& c : row.cells)
            c = Cell{};
        row.object = nullptr;
    }
    notifyCells(0, first, cols_ - 1, last - 1);
}

void GridModel::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    notify([&](GridListener& l) { l.enabledChanged(enabled); });
}

std::vector<std::string> GridModel::rowTexts(int row) const
{
    std::vector<std::string> out;
    // One entry per column; for a row outside the grid, each entry is empty.
    for (int c = 0; c < cols_; ++c)
        out.push_back(cell(c, row));
    return out;
}

bool GridModel::setCurrentCell(int col, int row)
{
    // A target outside the grid is refused before any event runs.
    if (!validCell(col, row))
        return false;
    // OnRowChanging runs only when the row differs, and before OnSelectCell. A refusal from either
    // leaves the current cell and the selection untouched.
    if (row != curRow_ && events_.OnRowChanging) {
        bool allow = true;
        events_.OnRowChanging(curRow_, row, allow);
        if (!allow)
            return false;
    }
    if (events_.OnSelectCell) {
        bool canSelect = true;
        events_.OnSelectCell(col, row, canSelect);
        if (!canSelect)
            return false;
    }
    // The selection collapses to the new cell, and listeners get currentChanged and then
    // selectionChanged, even when the cell was already current.
    curCol_ = col;
    curRow_ = row;
    selection_ = {col, row, col, row};
    notify([&](GridListener& l) { l.currentChanged(col, row); });
    notify([](GridListener& l) { l.selectionChanged(); });
    return true;
}

void GridModel::setSelection(GridRect rect)
{
    // Corners given in any order are put in order, so left 5, right 2 becomes 2 to 5; the
    // rectangle is not clipped to the grid.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    selection_ = rect;
    notify([](GridListener& l) { l.selectionChanged(); });
}

void GridModel::setRowSelected(int row, bool selected)
{
    // Rows outside the grid are ignored. selectionChanged is sent even when the mark was already
    // in that state.
    if (row < 0 || row >= rowCount())
        return;
    if (selected)
        selectedRows_.insert(row);
    else
        selectedRows_.erase(row);
    notify([](GridListener& l) { l.selectionChanged(); });
}

void GridModel::clearRowSelection()
{
    selectedRows_.clear();
    notify([](GridListener& l) { l.selectionChanged(); });
}

EditorType GridModel::editorType(int col, int row)
{
    // Edit is the answer when no OnGetEditorType is attached.
    EditorType type = EditorType::Edit;
    if (events_.OnGetEditorType)
        events_.OnGetEditorType(col, row, type);
    return type;
}

bool GridModel::canEditCell(int col, int row)
{
    // A disabled grid, a position outside the grid or a fixed cell is never editable, whatever the
    // events say. Otherwise options_.editing is the default handed to OnCanEditCell, and an editor
    // type of None vetoes editing.
    if (!enabled_ || !validCell(col, row) || isFixed(col, row))
        return false;
    bool canEdit = options_.editing;
    if (events_.OnCanEditCell)
        events_.OnCanEditCell(col, row, canEdit);
    return canEdit && editorType(col, row) != EditorType::None;
}

bool GridModel::validateAndSet(int col, int row, std::string value)
{
    bool valid = true;
    if (events_.OnCellValidate)
        events_.OnCellValidate(col, row, value, valid);
    // A refused value is not stored and sends nothing.
    if (!valid)
        return false;
    setCell(col, row, std::move(value));
    return true;
}

void GridModel::drawColors(int col, int row, TColor& brush, TColor& font)
{
    // The stored colours are filled in first and then handed to OnGetCellColor.
    brush = cellColor(col, row);
    font = fontColor(col, row);
    if (events_.OnGetCellColor)
        events_.OnGetCellColor(col, row, brush, font);
}

Align GridModel::alignment(int col, int row)
{
    // Left is the answer when no OnGetAlignment is attached.
    Align align = Align::Left;
    if (events_.OnGetAlignment)
        events_.OnGetAlignment(col, row, align);
    return align;
}

} // namespace view
