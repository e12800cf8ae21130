#include "platform/grid_delegate.h"

#include "platform/grid_table_adapter.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace platform {

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    view::GridModel& grid = adapter_.grid();
    const int col = index.column(), row = adapter_.gridRow(index.row());
    switch (grid.editorType(col, row)) {
    case view::EditorType::None:
        return nullptr;
    case view::EditorType::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case view::EditorType::ComboEdit:
    case view::EditorType::ComboList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(grid.editorType(col, row) == view::EditorType::ComboEdit);
        // The list is the grid's: the validation of the cell adds a new entry to it, not the combo.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable())
            combo->setCompleter(nullptr); // what is typed stays as typed
        for (const std::string& item : grid.comboItems())
            combo->addItem(fromGbk(item));
        combo->setObjectName(QStringLiteral("gridCombo"));
        combo->view()->installEventFilter(const_cast<GridDelegate*>(this)); // keys typed while the list is down
        return combo;
    }
    }
    return nullptr;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int at = combo->findText(text);
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        } else if (at >= 0) {
            combo->setCurrentIndex(at);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else
        return;
    model->setData(index, text, Qt::EditRole);
}

void GridDelegate::endEdit(QWidget* editor)
{
    emit commitData(editor);
    emit closeEditor(editor);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        if (event->type() == QEvent::KeyPress && comboKey(*combo, *static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // The combo's list view.
    QComboBox* combo = nullptr;
    for (QObject* owner = object->parent(); owner && !combo; owner = owner->parent())
        combo = qobject_cast<QComboBox*>(owner);
    if (!combo || !combo->isEditable())
        return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        keepWholeSelection(*combo, event->type() == QEvent::Show);
    return event->type() == QEvent::KeyPress && typeIntoText(*combo, *static_cast<QKeyEvent*>(event));
}

bool GridDelegate::comboKey(QComboBox& combo, QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEdit(&combo);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (key.modifiers() & Qt::AltModifier)
            return false; // Alt+Down drops the list
        endEdit(&combo);
        if (auto* grid = qobject_cast<QWidget*>(parent()))
            QCoreApplication::sendEvent(grid, &key);
        return true;
    default: return false;
    }
}

void GridDelegate::keepWholeSelection(QComboBox& combo, bool listShown)
{
    // The text the editor opened with stays selected while the list drops down and closes again
    // unchosen, so that what is typed then replaces it.
    QLineEdit& edit = *combo.lineEdit();
    static const char* const kWhole = "wholeTextSelected";
    if (listShown)
        combo.setProperty(kWhole, edit.hasSelectedText() && edit.selectedText() == edit.text() ? edit.text() : QVariant());
    else if (const QVariant whole = combo.property(kWhole); whole.isValid() && whole.toString() == edit.text())
        edit.selectAll();
}

bool GridDelegate::typeIntoText(QComboBox& combo, QKeyEvent& key)
{
    // The list is down: a key that types goes into the text, as the list closes.
    const bool types = !key.text().isEmpty() &&
                       (key.text()[0].isPrint() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete);
    if (!types || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    combo.hidePopup();
    QCoreApplication::sendEvent(&combo, &key);
    return true;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    if (text.isEmpty())
        return;
    const bool selected = cell.state & QStyle::State_Selected;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor pen = selected ? cell.palette.color(QPalette::HighlightedText) : cell.palette.color(QPalette::Text);
    if (!selected && foreground.canConvert<QBrush>())
        pen = foreground.value<QBrush>().color();
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(pen);
    painter->drawText(cell.rect.adjusted(2, 0, -2, 0), int(cell.displayAlignment) | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace platform
