#pragma once
// Actions the auto-save must not interrupt: each begins and ends (they nest); the sheet's life counts them.

namespace sheet {

class SheetBusy {
public:
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

protected:
    ~SheetBusy() = default;
};

} // namespace sheet
