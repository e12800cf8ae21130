#pragma once
// The on-screen keyboard: each button presses its key in the control that has the keyboard focus, as the
// keyboard would (number keys and operators as keys of the number block). The buttons never take the focus.

#include "core/view/virtual_keys.h"

#include <QWidget>

class QToolButton;

class TVirtualKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit TVirtualKeyboard(QWidget* parent = nullptr);

    // The button with this caption (UTF-8), or null.
    QToolButton* Button(const char* caption) const;

    // Posts a press and a release of the key to the focused control; they arrive after the caller returns.
    static void SendKey(TVirtualKey key);
};
