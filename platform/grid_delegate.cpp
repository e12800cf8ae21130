#include "platform/grid_delegate.h"

#include "platform/grid_table_adapter.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QLineEdit>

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
        for (const std::string& item : grid.comboItems())
            combo->addItem(fromGbk(item));
        combo->setObjectName(QStringLiteral("gridCombo"));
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
        if (combo->isEditable())
            combo->setEditText(text);
        else if (at >= 0)
            combo->setCurrentIndex(at);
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
