#pragma once
// One character as a keyboard and input method hand it to an editor: ASCII as a key press (with Shift
// where the US layout needs it), everything else as an input-method commit. A text pasted, dropped or committed whole.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <QString>

namespace testing_support {

// A text an input method commits at once.
inline void CommitText(QWidget* edit, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// A text put on the clipboard and pasted with Ctrl+V.
inline void PasteByKey(QWidget* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(edit, &press);
}

// A text dragged in and dropped behind the last character of a line editor.
inline void DropText(QWidget* edit, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at(edit->width() - 2, edit->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
}

inline void TypeCharacter(QWidget* edit, QChar ch)
{
    if (ch.unicode() >= 0x80 || ch.isSurrogate()) {
        CommitText(edit, QString(ch));
        return;
    }
    const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
    const Qt::KeyboardModifiers mods = QString("(<*+>{\"").contains(ch) ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(ch));
    QApplication::sendEvent(edit, &press);
}

} // namespace testing_support
