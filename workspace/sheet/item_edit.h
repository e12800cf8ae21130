#pragma once
// The item being edited: the current item, its lines as the user edits them and where the edit stands.
// Owned by the item store, which alone stores the lines into the item; the parts that place editors on
// the lines or move the caret through them hold it too.

#include <string>
#include <vector>

class TGGOb;

namespace sheet {

inline constexpr int kLineBufferSize = 501;

struct ItemEdit {
    ItemEdit() : JssLines(kLineBufferSize), MemoLines(kLineBufferSize) {}
    ItemEdit(const ItemEdit&) = delete;
    ItemEdit& operator=(const ItemEdit&) = delete;

    // The project's item; every path that frees or replaces it clears it here.
    TGGOb* CurItem = nullptr;
    std::vector<std::string> JssLines;
    std::vector<std::string> MemoLines;
    int EditRow = 1;
    int CaretPos = 0;         // bytes into the joined lines being edited
    int KeyDownLength = 0;    // the editor's text length when its last key went down
    bool OnMemoRow = false;
    bool AtLineStart = false;
    bool LinesEdited = false; // the buffers hold edits the item lacks
};

} // namespace sheet
