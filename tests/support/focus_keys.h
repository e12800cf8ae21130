#pragma once
// Keys and checks for tests that drive a window's grid through the widget that has the keyboard focus.

#include "platform/string_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testing_support {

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
