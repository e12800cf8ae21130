/*
 * Ends a grid editor's edit on events seen across the whole application. It filters every event
 * through the application object and removes that filter in its destructor. Because it is the
 * editor's child, it is destroyed with the editor. Every event is passed on unchanged (the filter
 * returns false), after endEdit_ has run where it applies.
 */
#include "platform/grid_editor_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

GridEditorWatch::GridEditorWatch(QWidget& editor, std::function<void()> endEdit)
    : QObject(&editor), editor_(editor), endEdit_(std::move(endEdit))
{
    QCoreApplication::instance()->installEventFilter(this);
}

GridEditorWatch::~GridEditorWatch() { QCoreApplication::instance()->removeEventFilter(this); }

bool GridEditorWatch::inEditor(const QObject* object) const
{
    // Along the objects' parents, which lead from a list the editor drops down to the editor too.
    for (; object; object = object->parent()) {
        if (object == &editor_)
            return true;
    }
    return false;
}

bool GridEditorWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // A press in another window (a message box, a dialog) or inside the editor or its dropped
        // list does not end the edit.
        if (!widget || widget->window() != editor_.window() || inEditor(widget))
            return false;
        break;
    }
    case QEvent::Shortcut:
        if (inEditor(watched))
            return false;
        break;
    case QEvent::Close:
        if (watched != editor_.window())
            return false;
        break;
    default:
        return false;
    }
    // An editor that is already hidden has closed its edit, so endEdit_ is not called again.
    if (editor_.isVisible())
        endEdit_();
    return false;
}

} // namespace platform
