#pragma once
// The user's actions as the sheet window handles them: a handler runs inside one action, and the handlers it
// causes (the grid's events when a handler moves the grid, a key passed on to an editor) run inside the same
// action. When the outermost action ends, the window shows its state once. The end comes with the scope, also
// when a handler throws.

#include <functional>
#include <utility>

namespace sheet {

class UserActions {
public:
    // `ended` runs when the outermost action ends.
    explicit UserActions(std::function<void()> ended) : ended_(std::move(ended)) {}

    // Some action is being handled.
    bool Running() const { return depth_ > 0; }

    // One action, or a handler inside one.
    class Scope {
    public:
        explicit Scope(UserActions& actions) : actions_(actions) { ++actions_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope()
        {
            if (--actions_.depth_ == 0 && show_)
                actions_.ended_();
        }
        // The action changed nothing the window shows (a key left to the edit control): its end shows nothing.
        void ChangedNothing() { show_ = false; }

    private:
        UserActions& actions_;
        bool show_ = true;
    };

private:
    std::function<void()> ended_;
    int depth_ = 0;
};

} // namespace sheet
