#pragma once
// The grid's own cell editors: a line edit, or the combo box with the grid's list (free typing or list
// only), as the grid model's editor type answers for the cell. What the user typed goes through the model's
// cell validation, as typed: the combo neither completes it from its list nor rewrites it on Enter, and
// opens with its text selected, so that a typed key replaces it.

#include "core/view/grid_model.h"

#include <QStyledItemDelegate>

class QComboBox;
class QKeyEvent;

namespace platform {

class GridTableAdapter;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridTableAdapter& adapter, QObject* parent) : QStyledItemDelegate(parent), adapter_(adapter) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Cell text sits 2 pixels from the cell's edge and is clipped, never shortened with "…": the column
    // widths of the sheet are made for text that fills them.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Keys of the combo editor: Enter ends the edit there (the key goes no further, to the grid), Up, Down,
    // Tab and Shift+Tab end it and go on to the grid (Up and Down move its cursor instead of stepping through
    // the list), and a key typed while the list is down goes into the text.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void endEdit(QWidget* editor);
    bool comboKey(QComboBox& combo, QKeyEvent& key);
    static void keepWholeSelection(QComboBox& combo, bool listShown);
    static bool typeIntoText(QComboBox& combo, QKeyEvent& key);

    GridTableAdapter& adapter_;
};

} // namespace platform
