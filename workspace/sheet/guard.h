#pragma once
// A guard with a name: locked while a scope that holds it runs (nested scopes too, and also when the scope
// throws). What the program causes while it is locked, a widget's signal as the window shows its state, is told
// apart from what the user does by asking it.

namespace sheet {

class Guard {
public:
    Guard() = default;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    bool IsLocked() const { return locks_ > 0; }

    class Lock {
    public:
        explicit Lock(Guard& guard) : guard_(guard) { ++guard_.locks_; }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { --guard_.locks_; }

    private:
        Guard& guard_;
    };

private:
    int locks_ = 0;
};

} // namespace sheet
