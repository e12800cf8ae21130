/*
 * Supplies the parser the sheet evaluates with: the one set from outside when there is one,
 * otherwise one it creates on first use. Each call also hooks the variable lookup into that
 * parser.
 */
#include "workspace/sheet/sheet_evaluator.h"

#include "core/calc/zq_parser.h"

namespace sheet {

SheetEvaluator::SheetEvaluator() = default;

SheetEvaluator::~SheetEvaluator() = default;

void SheetEvaluator::SetParser(TZqParser* parser)
{
    parser_ = parser;
    Parser(); // attach the variable event
}

TZqParser& SheetEvaluator::Parser()
{
    TZqParser* p = parser_;
    if (!p) {
        if (!ownParser_)
            ownParser_ = std::make_unique<TZqParser>();
        p = ownParser_.get();
    }
    // The event is set only while it is empty, so a handler already on a shared parser is kept.
    // With no lookup given, nothing is attached. The lambda captures this, so the parser calls
    // back into this evaluator.
    if (!p->OnGetVar && lookup_)
        p->OnGetVar = [this](TZqParser&, std::string_view name, long double& value, bool& found) {
            lookup_(name, value, found);
        };
    return *p;
}

} // namespace sheet
