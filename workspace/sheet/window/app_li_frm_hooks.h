#pragma once
// What the views of the sheet window's panes need of the window they sit in.

class QWidget;

namespace sheet {

class CommandDoor;

struct SheetFormHooks {
    QWidget* form = nullptr;     // the window: parent of the views' menus and dialogs
    CommandDoor* door = nullptr; // every handler of a user action is reached through it (command_door_qt.h)
};

} // namespace sheet
