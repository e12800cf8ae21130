#pragma once
// The shape every part of the calculation sheet has: it works on the sheet's shared SheetState through its
// SheetContext, reading all of the state and writing only the fields it owns (the others through their
// owners' operations). Each part is given, when it is made, the other parts it calls and the item being edited or
// the editors' state when it uses them; none reaches the sheet that composes them.

#include "workspace/sheet/sheet_context.h"
#include "workspace/sheet/sheet_state.h"
#include "workspace/sheet/sheet_window_state.h"

namespace sheet {

class SheetPart {
public:
    SheetPart(SheetState& state, SheetContext& context)
        : S(state), cx_(context), grid_(context.grid), tree_(context.tree),
          prompts_(context.prompts), view_(context.view), doc_(context.document)
    {
    }
    SheetPart(const SheetPart&) = delete;
    SheetPart& operator=(const SheetPart&) = delete;

protected:
    ~SheetPart() = default;

    // Runs a step with the grid's cell-selection event detached.
    template <typename F>
    void DoWithoutEvent(F&& step)
    {
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell);
        step();
    }

    SheetState& S;
    SheetContext& cx_;
    view::GridModel& grid_;
    TMyCustomTreeView& tree_;
    ports::Prompts& prompts_;
    SheetView& view_;
    SheetDocument& doc_; // what the parts' commands changed, shown at their end
};

} // namespace sheet
