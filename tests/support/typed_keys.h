#pragma once
// One character as a keyboard and input method hand it to an editor: ASCII as a key press (with Shift
// where the US layout needs it), everything else as an input-method commit.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>

namespace testing_support {

inline void TypeCharacter(QWidget* edit, QChar ch)
{
    if (ch.unicode() >= 0x80 || ch.isSurrogate()) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(edit, &commit);
        return;
    }
    const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
    const Qt::KeyboardModifiers mods = QString("(<*+>{\"").contains(ch) ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(ch));
    QApplication::sendEvent(edit, &press);
}

} // namespace testing_support
