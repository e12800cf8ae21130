#include "workspace/sheet/sheet_context.h"

namespace sheet {

SheetContext::SheetContext(view::GridModel& grid_, TMyCustomTreeView& tree_, ports::Prompts& prompts_, SheetView& view_)
    : grid(grid_), tree(tree_), prompts(prompts_), view(view_)
{
}

SheetContext::~SheetContext() = default;

} // namespace sheet
