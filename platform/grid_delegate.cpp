/*
 * Makes and runs the grid's cell editors. createEditor asks the grid model for the cell's editor
 * type, marks the editor with a property and attaches a GridEditorWatch that calls endEdit. As the
 * editors' event filter (installed by the item view), the delegate turns keys into endEdit and
 * forwards keys that move the grid's cursor. Its filter on a combo's list view keeps the
 * whole-text selection and sends typed keys into the text. endEdit commits and closes only once,
 * guarded by ending_.
 */
#include "platform/grid_delegate.h"

#include "platform/grid_editor_watch.h"
#include "platform/grid_table_adapter.h"
#include "platform/one_line_input.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

// Marks an editor made here, so that eventFilter can tell it apart from a combo's list view, the
// other object it filters.
const char* const kEditor = "gridEditor"; // set on the editors this delegate makes
// Set once an editor has been filled, so that later setEditorData calls caused by redraws keep
// what is being typed.
const char* const kFilled = "gridEditorFilled";

bool IsEditor(const QObject& object) { return object.property(kEditor).toBool(); }

} // namespace

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = makeEditor(parent, index);
    if (editor) {
        editor->setProperty(kEditor, true);
        auto* self = const_cast<GridDelegate*>(this);
        new GridEditorWatch(*editor, [self, editor] { self->endEdit(editor); });
    }
    return editor;
}

QWidget* GridDelegate::makeEditor(QWidget* parent, const QModelIndex& index) const
{
    view::GridModel& grid = adapter_.grid();
    const int col = index.column(), row = adapter_.gridRow(index.row());
    switch (grid.editorType(col, row)) {
    case view::EditorType::None:
        return nullptr;
    case view::EditorType::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setObjectName(QStringLiteral("gridEdit"));
        KeepOneLine(*edit); // a cell holds one line, whatever is pasted into it
        return edit;
    }
    case view::EditorType::ComboEdit:
    case view::EditorType::ComboList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(grid.editorType(col, row) == view::EditorType::ComboEdit);
        // The list is the grid's: the validation of the cell adds a new entry to it, not the combo.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable()) {
            combo->setCompleter(nullptr); // what is typed stays as typed
            KeepOneLine(*combo->lineEdit());
        }
        for (const std::string& item : grid.comboItems())
            combo->addItem(fromGbk(item));
        combo->setObjectName(QStringLiteral("gridCombo"));
        // The list view has no kEditor property, so eventFilter passes its events to listEvent.
        combo->view()->installEventFilter(const_cast<GridDelegate*>(this)); // keys typed while the list is down
        return combo;
    }
    }
    return nullptr;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (editor->property(kFilled).toBool())
        return; // typing goes on: the cell was redrawn
    editor->setProperty(kFilled, true);
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int at = combo->findText(text);
        if (combo->isEditable()) {
            // An editable combo takes the text even when it is not in the list, selected whole so
            // that a typed key replaces it. A list-only combo keeps its current entry when the
            // text is not found.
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
    // A second request while one is running (a validation message taking the focus, the watch
    // seeing a click) returns at once.
    if (ending_)
        return;
    ending_ = editor;
    // The QPointer turns null if the editor is deleted during commitData, and closeEditor is then
    // not emitted for it.
    const QPointer<QWidget> alive(editor);
    emit commitData(editor);
    if (alive)
        emit closeEditor(editor);
    ending_ = nullptr;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (!IsEditor(*object))
        return listEvent(object, event);
    auto* editor = static_cast<QWidget*>(object);
    if (ending_ == editor)
        return false; // its edit is being ended: no second commit from a focus change
    if (event->type() == QEvent::KeyPress && editorKey(*editor, *static_cast<QKeyEvent*>(event)))
        return true;
    // Qt's own: Escape drops the edit, a focus that leaves the editor ends it.
    QWidget* const before = ending_;
    // The base filter commits and closes on a focus-out by itself. Marking the editor as ending
    // makes a nested filter call for it pass through and makes the watch's endEdit return at once.
    // The previous value is restored afterwards.
    if (event->type() == QEvent::FocusOut)
        ending_ = editor;
    const bool taken = QStyledItemDelegate::eventFilter(object, event);
    ending_ = before;
    return taken;
}

bool GridDelegate::listEvent(QObject* list, QEvent* event)
{
    // The combo's list view.
    QComboBox* combo = nullptr;
    // The list view sits below the combo in the parent chain, so the parents are searched upward
    // until a combo is found.
    for (QObject* owner = list->parent(); owner && !combo; owner = owner->parent())
        combo = qobject_cast<QComboBox*>(owner);
    if (!combo || !combo->isEditable())
        return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        keepWholeSelection(*combo, event->type() == QEvent::Show);
    return event->type() == QEvent::KeyPress && typeIntoText(*combo, *static_cast<QKeyEvent*>(event));
}

bool GridDelegate::editorKey(QWidget& editor, QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEdit(&editor);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if ((key.modifiers() & Qt::AltModifier) && qobject_cast<QComboBox*>(&editor))
            return false; // Alt+Down drops the list
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        break;
    default:
        return false;
    }
    // For Tab, Backtab, PgUp, PgDn and Up/Down without Alt, the edit ends first. The same key
    // event then goes to the delegate's parent widget, so the grid moves its cursor.
    endEdit(&editor);
    if (auto* grid = qobject_cast<QWidget*>(parent()))
        QCoreApplication::sendEvent(grid, &key);
    return true;
}

void GridDelegate::keepWholeSelection(QComboBox& combo, bool listShown)
{
    // The text the editor opened with stays selected while the list drops down and closes again
    // unchosen, so that what is typed then replaces it.
    QLineEdit& edit = *combo.lineEdit();
    static const char* const kWhole = "wholeTextSelected";
    // On show, the text is remembered only when the whole of it is selected; otherwise an invalid
    // variant is stored. On hide, the text is selected again only if it is unchanged, that is, no
    // entry was chosen.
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
    // The popup is hidden first, so that the combo rather than the list takes the key and puts it
    // into its line edit.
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
    // The style draws background, selection and focus with an empty text. The text is drawn
    // afterwards, clipped rather than elided.
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    if (text.isEmpty())
        return;
    const bool selected = cell.state & QStyle::State_Selected;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor pen = selected ? cell.palette.color(QPalette::HighlightedText) : cell.palette.color(QPalette::Text);
    // A foreground color from the model applies only to unselected cells; selected cells use the
    // palette's highlighted-text color.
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
