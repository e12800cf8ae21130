#pragma once
// Shows a core grid model to Qt's item views: the grid's fixed row 0 becomes the horizontal header, every
// other row a table row (table row = grid row - 1). Texts convert from code page 936 here and nowhere else.
//
// The adapter keeps the shape Qt knows: its row and column counts and the row heights the view was given.
// A reset of the grid that keeps the columns and the header reaches Qt as the rows put in or taken out
// where the heights changed, and a repaint; only a change of columns or header (or a view that asks for it,
// as one with an open editor does) is a reset for Qt, after which the view sets every row again.

#include "core/view/grid_model.h"

#include <QAbstractTableModel>

#include <vector>

namespace platform {

class GridTableAdapter : public QAbstractTableModel, public view::GridListener {
    Q_OBJECT
public:
    explicit GridTableAdapter(view::GridModel& grid, QObject* parent = nullptr);
    ~GridTableAdapter() override;

    view::GridModel& grid() const { return grid_; }
    int headerRows() const { return grid_.fixedRows() > 0 ? 1 : 0; }
    int gridRow(int tableRow) const { return tableRow + headerRows(); }
    int tableRow(int gridRow) const { return gridRow - headerRows(); }
    QModelIndex indexOf(int col, int gridRow) const { return index(tableRow(gridRow), col); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The table rows whose heights the view sets after the last reset: [first, end). Fresh: Qt forgot every
    // height (all rows are at the default size and shown); otherwise the rows outside keep theirs.
    struct RowsToApply {
        bool fresh = true;
        int first = 0;
        int end = 0;
    };
    const RowsToApply& rowsToApply() const { return toApply_; }
    // The next reset of the grid reaches Qt as a reset.
    void requireQtReset() { qtReset_ = true; }

    // GridListener
    void gridReset() override;
    void cellsChanged(int col0, int row0, int col1, int row1) override;
    void rowHeightChanged(int row) override;
    void currentChanged(int col, int row) override;

private:
    std::vector<int> tableHeights() const;

    view::GridModel& grid_;
    int boldCol_ = -1, boldRow_ = -1;
    // What Qt knows.
    int shownCols_ = 0;
    int shownHeaderRows_ = 0;
    std::vector<int> shownHeights_; // one per table row
    RowsToApply toApply_;
    bool qtReset_ = false;
};

} // namespace platform
