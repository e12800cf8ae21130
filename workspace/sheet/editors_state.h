#pragma once
// The three in-place editors of the item grid as plain state, and the one that AddChar writes into.
// Owned and written by the cell editors alone; the other parts read it and change an editor through the
// cell editors' operations.

#include "workspace/sheet/cell_editor.h"

namespace sheet {

struct EditorsState {
    EditorsState() = default;
    EditorsState(const EditorsState&) = delete;
    EditorsState& operator=(const EditorsState&) = delete;

    CellEditor GgEdt, JssEdt, BuWeiEdt;
    EditorId ActiveEditor = EditorId::Jss;

    CellEditor& Editor(EditorId id)
    {
        switch (id) {
        case EditorId::Gg: return GgEdt;
        case EditorId::BuWei: return BuWeiEdt;
        case EditorId::Jss: break;
        }
        return JssEdt;
    }
    const CellEditor& Editor(EditorId id) const { return const_cast<EditorsState*>(this)->Editor(id); }
};

} // namespace sheet
