#pragma once
// What the views of the sheet window's panes need of the window they sit in.

#include <functional>

class QWidget;

namespace sheet {

struct SheetFormHooks {
    QWidget* form = nullptr;          // the window: parent of the views' menus and dialogs
    std::function<void()> showState;  // shows the sheet's state; every handler of a user action ends with it
    std::function<bool()> showing;    // true while the state is shown: changes to the widgets are no user's
    std::function<bool()> going;      // true once the window closes or goes: focus changes are no user's
};

} // namespace sheet
