#include "workspace/sheet/sheet_state.h"

#include "core/model/model.h"

namespace sheet {

SheetState::SheetState() : JssLines(kLineBufferSize), MemoLines(kLineBufferSize) {}

SheetState::~SheetState() = default;

TGGList* SheetState::CurList() const { return CurPart ? CurPart->GetGgList() : nullptr; }

CellEditor& SheetState::Editor(EditorId id)
{
    switch (id) {
    case EditorId::Gg: return GgEdt;
    case EditorId::BuWei: return BuWeiEdt;
    case EditorId::Jss: break;
    }
    return JssEdt;
}

const CellEditor& SheetState::Editor(EditorId id) const { return const_cast<SheetState*>(this)->Editor(id); }

} // namespace sheet
