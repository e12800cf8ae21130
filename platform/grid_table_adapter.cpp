/*
 * Shows a view::GridModel as a Qt table model. The grid's first headerRows() rows feed the
 * horizontal header and the rest become table rows, mapped by gridRow and tableRow; column 0 also
 * fills the vertical header. As the grid's listener, it turns gridReset, rowHeightChanged,
 * cellsChanged and currentChanged into Qt's reset, insert, remove and change signals. shownCols_,
 * shownHeaderRows_ and shownHeights_ hold what the view has been told, and toApply_ notes a flag
 * and a row range after each reset.
 */
#include "platform/grid_table_adapter.h"

#include "platform/qt_text.h"
#include "platform/row_heights_diff.h"

#include <QFont>

#include <algorithm>

namespace platform {

namespace {

const QColor kFixedColor(0xF0, 0xF0, 0xF0);

Qt::Alignment toQt(view::Align a)
{
    switch (a) {
    case view::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case view::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case view::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

GridTableAdapter::GridTableAdapter(view::GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shownCols_(grid.colCount()), shownHeaderRows_(headerRows()),
      shownHeights_(tableHeights())
{
    // The same record as after a full reset in gridReset: the flag is set and the range covers all
    // rows.
    toApply_ = {true, 0, static_cast<int>(shownHeights_.size())};
    grid_.addListener(this);
}

GridTableAdapter::~GridTableAdapter() { grid_.removeListener(this); }

int GridTableAdapter::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shownHeights_.size());
}

int GridTableAdapter::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCols_; }

std::vector<int> GridTableAdapter::tableHeights() const
{
    std::vector<int> heights;
    // A grid with fewer rows than header rows yields no table rows; the max keeps the reserve from
    // going negative.
    heights.reserve(static_cast<std::size_t>(std::max(grid_.rowCount() - headerRows(), 0)));
    for (int r = headerRows(); r < grid_.rowCount(); ++r)
        heights.push_back(grid_.rowHeight(r));
    return heights;
}

QVariant GridTableAdapter::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = gridRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fromGbk(grid_.cell(col, row));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        TColor brush = view::clNone, font = view::clNone;
        grid_.drawColors(col, row, brush, font);
        // drawColors fills both colors at once, and the role picks one. clNone means the grid sets
        // no color; fixed cells then fall back to light grey for the background.
        const TColor c = role == Qt::BackgroundRole ? brush : font;
        if (c != view::clNone)
            return toQColor(c);
        if (role == Qt::BackgroundRole && grid_.isFixed(col, row))
            return kFixedColor;
        return {};
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(grid_.alignment(col, row)));
    case Qt::FontRole:
        // The grid's current cell is shown in bold; boldCol_ and boldRow_ hold grid coordinates,
        // not table rows.
        if (col == boldCol_ && row == boldRow_) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant GridTableAdapter::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row header shows the first column (the grid's fixed one) of the row.
        if (section < 0 || section >= rowCount() || grid_.colCount() == 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::TextAlignmentRole:
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
            return data(index(section, 0), role);
        default:
            return {};
        }
    }
    // With no header rows, the horizontal header shows QAbstractTableModel's default numbering.
    if (headerRows() == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return fromGbk(grid_.cell(section, 0));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(grid_.alignment(section, 0)));
    default:
        return {};
    }
}

Qt::ItemFlags GridTableAdapter::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int col = index.column(), row = gridRow(index.row());
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    // Fixed cells stay enabled but cannot be selected; whether a cell is editable is decided by
    // the grid's canEditCell.
    if (!grid_.isFixed(col, row))
        f |= Qt::ItemIsSelectable;
    if (grid_.canEditCell(col, row))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableAdapter::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return grid_.validateAndSet(index.column(), gridRow(index.row()), toGbk(value.toString()));
}

void GridTableAdapter::gridReset()
{
    boldCol_ = grid_.col();
    boldRow_ = grid_.row();
    std::vector<int> heights = tableHeights();
    const int rows = static_cast<int>(heights.size());
    // A full model reset happens when qtReset_ is set or when the column count or the number of
    // header rows changed. Otherwise only the rows by which the count differs are inserted or
    // removed, so the view is not reset.
    if (qtReset_ || grid_.colCount() != shownCols_ || headerRows() != shownHeaderRows_) {
        qtReset_ = false;
        beginResetModel();
        shownCols_ = grid_.colCount();
        shownHeaderRows_ = headerRows();
        shownHeights_ = std::move(heights);
        endResetModel();
        toApply_ = {true, 0, rows};
        return;
    }
    const HeightsChange change = DiffHeights(shownHeights_, heights);
    // When the count grew, rows oldEnd..newEnd-1 are inserted; when it shrank, rows
    // newEnd..oldEnd-1 are removed. Example: oldEnd 3 and newEnd 5 insert table rows 3 and 4.
    if (change.newEnd > change.oldEnd) {
        beginInsertRows({}, change.oldEnd, change.newEnd - 1);
        // shownHeights_ changes between begin and end, so rowCount already gives the new count
        // when endInsertRows or endRemoveRows runs.
        shownHeights_ = std::move(heights);
        endInsertRows();
    } else if (change.newEnd < change.oldEnd) {
        beginRemoveRows({}, change.newEnd, change.oldEnd - 1);
        shownHeights_ = std::move(heights);
        endRemoveRows();
    } else {
        shownHeights_ = std::move(heights);
    }
    toApply_ = {false, change.first, change.newEnd};
    // Any cell's text may have changed, so the whole table is announced as changed, and the column
    // titles as well.
    if (rows > 0 && shownCols_ > 0)
        emit dataChanged(index(0, 0), index(rows - 1, shownCols_ - 1));
    if (shownHeaderRows_ && shownCols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
}

void GridTableAdapter::rowHeightChanged(int row)
{
    const int t = tableRow(row);
    // A grid row outside the table is ignored; only the stored height changes, and no signal is
    // emitted.
    if (t >= 0 && t < rowCount())
        shownHeights_[static_cast<std::size_t>(t)] = grid_.rowHeight(row);
}

void GridTableAdapter::cellsChanged(int col0, int row0, int col1, int row1)
{
    // A range with a negative start, or one running past the shown columns, is ignored.
    if (col0 < 0 || row0 < 0 || col1 >= shownCols_)
        return;
    // With header rows present, grid row 0 supplies the horizontal header's titles.
    if (headerRows() && row0 == 0)
        emit headerDataChanged(Qt::Horizontal, col0, col1);
    // The range is clipped to the table's rows; if it lies wholly outside them, nothing is left to
    // emit.
    const int first = std::max(tableRow(row0), 0), last = std::min(tableRow(row1), rowCount() - 1);
    if (first > last)
        return;
    emit dataChanged(index(first, col0), index(last, col1));
    // Column 0 also supplies the vertical header's text.
    if (col0 == 0)
        emit headerDataChanged(Qt::Vertical, first, last);
}

void GridTableAdapter::currentChanged(int col, int row)
{
    const int oldCol = boldCol_, oldRow = boldRow_;
    boldCol_ = col;
    boldRow_ = row;
    // Both the old and the new current cell are announced as changed, so the old one loses its
    // bold font and the new one gains it.
    cellsChanged(oldCol, oldRow, oldCol, oldRow);
    cellsChanged(col, row, col, row);
}

} // namespace platform
