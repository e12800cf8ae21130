#pragma once
// The shape every part of the calculation sheet has: it works on the sheet's one SheetState through its
// SheetContext, and reaches the other parts through the sheet that composes them.

#include "workspace/sheet/sheet_context.h"
#include "workspace/sheet/sheet_state.h"
#include "workspace/sheet/sheet_window_state.h"

namespace sheet {

class TSheetController;

class SheetPart {
public:
    SheetPart(TSheetController& sheet, SheetState& state, SheetContext& context)
        : sheet_(sheet), S(state), cx_(context), grid_(context.grid), tree_(context.tree),
          prompts_(context.prompts), view_(context.view)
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

    TSheetController& sheet_;
    SheetState& S;
    SheetContext& cx_;
    view::GridModel& grid_;
    TMyCustomTreeView& tree_;
    ports::Prompts& prompts_;
    SheetView& view_;
};

} // namespace sheet
