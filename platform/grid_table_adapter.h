#pragma once
// Shows a core grid model to Qt's item views: the grid's fixed row 0 becomes the horizontal header, every
// other row a table row (table row = grid row - 1). Texts convert from code page 936 here and nowhere else.

#include "core/view/grid_model.h"

#include <QAbstractTableModel>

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

    // GridListener
    void gridAboutToReset() override;
    void gridReset() override;
    void cellsChanged(int col0, int row0, int col1, int row1) override;
    void currentChanged(int col, int row) override;

private:
    view::GridModel& grid_;
    int boldCol_ = -1, boldRow_ = -1;
};

} // namespace platform
