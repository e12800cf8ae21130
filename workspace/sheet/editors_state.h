#pragma once
// The three in-place editors of the item grid as plain state, and the one that AddChar writes into.
// Owned by the cell editors, which place and hide them; the parts that read or change an editor's text
// hold it too.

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
