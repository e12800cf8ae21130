/*
 * Queues ticks that arrive outside the user's turn, at most once per timer. RunDue replays them in
 * order after a command ends, stopping as soon as the turn is no longer the user's.
 */
#include "workspace/sheet/command_door.h"

#include <algorithm>

namespace sheet {

void CommandDoor::Tick(const void* timer, std::function<void()> handler)
{
    if (going_)
        return;
    if (UsersTurn()) {
        Command(handler);
        return;
    }
    // A timer already waiting is not queued again, so two ticks during one command run once.
    const bool waiting = std::any_of(due_.begin(), due_.end(), [timer](const Due& d) { return d.timer == timer; });
    if (!waiting)
        due_.push_back({timer, std::move(handler)});
}

void CommandDoor::Close()
{
    going_ = true;
    due_.clear();
}

void CommandDoor::RunDue()
{
    while (!due_.empty() && UsersTurn()) {
        // Taken off the queue before it runs, so a tick queued by the handler itself lands behind
        // the rest.
        Due due = std::move(due_.front());
        due_.erase(due_.begin());
        Command(due.handler);
    }
}

} // namespace sheet
