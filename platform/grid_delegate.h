#pragma once
// The grid's own cell editors: a line edit, or the combo box with the grid's list (free typing or list
// only), as the grid model's editor type answers for the cell. What the user typed goes through the model's
// cell validation, as typed: the combo neither completes it from its list nor rewrites it on Enter, and
// opens with its text selected, so that a typed key replaces it.
//
// An edit ends with what the editor holds stored (through the validation) on Enter, on a key that moves the
// grid's cursor (Tab, Up, Down, PgUp, PgDn: the grid then moves), when the focus leaves the editor, on a
// mouse press elsewhere in the window, on a shortcut and when the window closes; Escape ends it with the
// text dropped. An editor is filled from its cell once, when it opens: a redraw of the cell (the grid's
// cursor leaving it, a repaint of the whole grid) leaves what is being typed alone.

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
    // Keys of the editors: Enter ends the edit there (the key goes no further, to the grid); the keys that
    // move the grid's cursor end it and go on to the grid (the combo's Up and Down so do not step through
    // its list); a key typed while the combo's list is down goes into the text.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const;
    // Stores what the editor holds and closes it; once, however many ways it is asked to at the same time
    // (the validation may show a message, which takes the focus).
    void endEdit(QWidget* editor);
    bool editorKey(QWidget& editor, QKeyEvent& key);
    bool listEvent(QObject* list, QEvent* event);
    static void keepWholeSelection(QComboBox& combo, bool listShown);
    static bool typeIntoText(QComboBox& combo, QKeyEvent& key);

    GridTableAdapter& adapter_;
    QWidget* ending_ = nullptr; // the editor whose edit is being ended
};

} // namespace platform
