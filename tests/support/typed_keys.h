#pragma once
// One character as a keyboard and input method hand it to an editor: ASCII as a key press (with Shift
// where the US layout needs it), everything else as an input-method commit.

#include "platform/string_grid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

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

// Keys as the keyboard gives them: each to the widget that has the focus when it is pressed (a character
// beyond ASCII as a key of its own, as a keyboard map that holds it gives it).
inline void TypeIntoFocus(const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
}

inline void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Whether one of the grid's line editors is open.
inline bool GridLineEditorShown(const platform::TStringGrid& grid)
{
    for (const QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return true;
    return false;
}

} // namespace testing_support
