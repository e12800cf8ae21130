/*
 * Builds the sheet's shared context, passing the given prompts through a wrapper that is tied to
 * the context's document.
 */
#include "workspace/sheet/sheet_context.h"

namespace sheet {

// The public prompts member refers to shownPrompts_, not to the prompts given, so every prompt a
// part raises goes through the wrapper.
SheetContext::SheetContext(view::GridModel& grid_, TMyCustomTreeView& tree_, ports::Prompts& prompts_, SheetView& view_)
    : shownPrompts_(prompts_, document), grid(grid_), tree(tree_), prompts(shownPrompts_), view(view_)
{
}

SheetContext::~SheetContext() = default;

} // namespace sheet
