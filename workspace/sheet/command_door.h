#pragma once
// The sheet window's one door for what the user does. Every handler the window ties to its widgets (menu
// entries, buttons, check boxes, combos and pages, the grids' and trees' events, the key and focus filters,
// the timers) is reached through it, and it alone tells the user's action from the program's own by one rule:
// what arrives while the window shows its state, while the window goes, or inside a command already open
// (a widget's signal the command's own changes raise, a modal prompt's nested event loop) is the program's.
//
// Three kinds of handler pass it:
//   Command - the user's action: run as one command of the sheet's document; the program's own reaches no
//             handler.
//   Join    - what the sheet follows whoever causes it (the grids' cursor and scrolling, the trees'
//             selection, the focus leaving the item grid) and the main window's calls on the sheet: a step of
//             the command open or of the state being shown, else a command of its own; nothing once the
//             window goes.
//   Tick    - a timer's: run as a command when the door is the user's; one that falls due while a command is
//             open or the state shows runs once, after that command's end was told; nothing once the window
//             goes.

#include "workspace/sheet/guard.h"
#include "workspace/sheet/sheet_document.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace sheet {

class CommandDoor {
public:
    explicit CommandDoor(SheetDocument& document) : document_(document) {}
    CommandDoor(const CommandDoor&) = delete;
    CommandDoor& operator=(const CommandDoor&) = delete;

    // True when what arrives now is the user's: no command open, the state not being shown, the window not
    // going.
    bool UsersTurn() const { return !going_ && !showing_.IsLocked() && depth_ == 0 && !document_.InTransaction(); }

    // The user's command: runs `handler` inside one transaction of the document (given to it when it takes
    // one) and then what fell due meanwhile. False when it was the program's and did not run.
    template <class Handler>
    bool Command(Handler&& handler)
    {
        if (!UsersTurn())
            return false;
        {
            const Open open(*this);
            SheetDocument::Transaction transaction(document_);
            if constexpr (std::is_invocable_v<Handler&, SheetDocument::Transaction&>)
                handler(transaction);
            else
                handler();
        }
        RunDue();
        return true;
    }

    // What the sheet follows whoever causes it: a step of what is open, or a command of its own, after which
    // the window shows its state unless told it shows nothing of the change.
    enum class Shows { State, Nothing };
    template <class Handler>
    void Join(Handler&& handler, Shows shows = Shows::State)
    {
        if (going_)
            return;
        if (!UsersTurn()) {
            handler();
            return;
        }
        Command([&](SheetDocument::Transaction& transaction) {
            handler();
            if (shows == Shows::Nothing)
                transaction.ChangedNothing();
        });
    }

    // A timer's tick; `timer` names the timer, so that one falling due twice while a command is open runs once.
    void Tick(const void* timer, std::function<void()> handler);

    // Locked while the window shows its state: what the widgets do meanwhile is the program's.
    Guard& Showing() { return showing_; }
    // The window closes or goes: from now on nothing reaches a handler, and what was due is dropped.
    void Close();
    bool Going() const { return going_; }

private:
    class Open {
    public:
        explicit Open(CommandDoor& door) : door_(door) { ++door_.depth_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        ~Open() { --door_.depth_; }

    private:
        CommandDoor& door_;
    };
    struct Due {
        const void* timer;
        std::function<void()> handler;
    };

    void RunDue();

    SheetDocument& document_;
    Guard showing_;
    int depth_ = 0; // the commands open through the door, until their end was told
    bool going_ = false;
    std::vector<Due> due_; // ticks that fell due inside a command, in the order they did
};

} // namespace sheet
