#pragma once
// Moving between items by number: the next item's expression editor, or past the last item the name
// editor on the row below it.

#include "workspace/sheet/sheet_part.h"

namespace sheet {

class ItemNavigation : public SheetPart {
public:
    using SheetPart::SheetPart;

    // The item after the current one: its expression editor; after the last item the name editor on the
    // row below it. False when there was no next item.
    bool PosNextGG();
    bool PosByNo(int no);
    int GetCurNo() const;
    void GotoPGGjssRow();
};

} // namespace sheet
