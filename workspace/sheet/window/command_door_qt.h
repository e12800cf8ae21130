#pragma once
// The sheet window's widgets tied to their handlers through the sheet's command door: the only way the
// window and its panes connect a handler to what the user does.

#include "workspace/sheet/command_door.h"

#include <QObject>
#include <QTimer>

#include <type_traits>
#include <utility>

namespace sheet::door {

namespace detail {

// The handler takes the signal's arguments and the command's transaction, the arguments alone, or nothing.
template <class Handler, class... Args>
void Call(Handler& handler, SheetDocument::Transaction& transaction, const Args&... args)
{
    if constexpr (std::is_invocable_v<Handler&, const Args&..., SheetDocument::Transaction&>)
        handler(args..., transaction);
    else if constexpr (std::is_invocable_v<Handler&, const Args&...>)
        handler(args...);
    else
        handler();
}

} // namespace detail

// The user's command on a signal: the program's own emission reaches no handler.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection OnCommand(CommandDoor& door, Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [&door, handler = std::move(handler)](const auto&... args) mutable {
        door.Command([&](SheetDocument::Transaction& transaction) { detail::Call(handler, transaction, args...); });
    });
}

// What the sheet follows whoever causes it (a menu about to show, also when a command opens it): a step of
// the command open, else a command of its own.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection OnJoin(CommandDoor& door, Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [&door, handler = std::move(handler)](const auto&... args) mutable {
        door.Join([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

// A timer's tick: one falling due inside a command runs after that command's end was told.
template <class Handler>
QMetaObject::Connection OnTick(CommandDoor& door, QTimer* timer, QObject* context, Handler handler)
{
    return QObject::connect(timer, &QTimer::timeout, context,
                            [&door, timer, handler = std::move(handler)] { door.Tick(timer, handler); });
}

// A callback of the user's (a grid's or a tree's event handler, a key handler) wrapped to run as a command.
template <class Callback>
void WrapCommand(CommandDoor& door, Callback& callback)
{
    callback = [&door, inner = std::move(callback)](auto&&... args) {
        door.Command([&] {
            if (inner)
                inner(args...);
        });
    };
}

// A callback the sheet follows whoever causes it (the grid's cursor moving, a tree's node selected).
template <class Callback>
void WrapJoin(CommandDoor& door, Callback& callback)
{
    callback = [&door, inner = std::move(callback)](auto&&... args) {
        door.Join([&] {
            if (inner)
                inner(args...);
        });
    };
}

} // namespace sheet::door
