/*
 * Holds the sheet's shared state; CurList is null without a current part.
 */
#include "workspace/sheet/sheet_state.h"

#include "core/model/model.h"

namespace sheet {

SheetState::SheetState() = default;

SheetState::~SheetState() = default;

TGGList* SheetState::CurList() const { return CurPart ? CurPart->GetGgList() : nullptr; }

} // namespace sheet
