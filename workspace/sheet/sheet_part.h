#pragma once
// The shape every part of the calculation sheet has: it works on the sheet's shared SheetState, reading all of
// the state and writing only the fields it owns (the others through their owners' operations). Each part is
// given, when it is made, only what it works through of the sheet's context (the item grid, the parts tree,
// the prompts, the window's view port, the document, the evaluator...), the other parts it calls and the
// item being edited or the editors' state when it uses them; none reaches the sheet that composes them.

#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_state.h"
#include "workspace/sheet/sheet_view.h"
#include "workspace/sheet/sheet_window_state.h"

#include "core/view/grid_model.h"

class TMyCustomTreeView;
namespace ports {
class Prompts;
}

namespace sheet {

class SheetPart {
public:
    explicit SheetPart(SheetState& state) : S(state) {}
    SheetPart(const SheetPart&) = delete;
    SheetPart& operator=(const SheetPart&) = delete;

protected:
    ~SheetPart() = default;

    // Runs a step with the grid's cell-selection event detached.
    template <typename F>
    static void DoWithoutEvent(view::GridModel& grid, F&& step)
    {
        view::ScopedDetach guard(grid.events(), &view::GridEvents::OnSelectCell);
        step();
    }

    SheetState& S;
};

} // namespace sheet
