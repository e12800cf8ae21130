#include "workspace/sheet/sheet_context.h"

#include "core/calc/zq_parser.h"

namespace sheet {

SheetContext::SheetContext(view::GridModel& grid_, TMyCustomTreeView& tree_, ports::Prompts& prompts_, SheetView& view_)
    : shownPrompts_(prompts_, document), grid(grid_), tree(tree_), prompts(shownPrompts_), view(view_)
{
}

SheetContext::~SheetContext() = default;

void SheetContext::SetParser(TZqParser* parser)
{
    parser_ = parser;
    Parser(); // attach the variable event
}

TZqParser& SheetContext::Parser()
{
    TZqParser* p = parser_;
    if (!p) {
        if (!ownParser_)
            ownParser_ = std::make_unique<TZqParser>();
        p = ownParser_.get();
    }
    if (!p->OnGetVar && lookup_)
        p->OnGetVar = [this](TZqParser&, std::string_view name, long double& value, bool& found) {
            lookup_(name, value, found);
        };
    return *p;
}

} // namespace sheet
