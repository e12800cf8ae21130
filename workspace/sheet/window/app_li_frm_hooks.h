#pragma once
// What the views of the sheet window's panes need of the window they sit in.

#include <functional>

class QWidget;

namespace sheet {

class SheetDocument;

struct SheetFormHooks {
    QWidget* form = nullptr;          // the window: parent of the views' menus and dialogs
    // The sheet's document: every handler of a user action runs as one of its transactions, whose end shows
    // the sheet's state.
    std::function<SheetDocument&()> document;
    std::function<bool()> showing;    // true while the state is shown: changes to the widgets are no user's
    std::function<bool()> going;      // true once the window closes or goes: focus changes are no user's
};

} // namespace sheet
