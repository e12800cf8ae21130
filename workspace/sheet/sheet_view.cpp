#include "workspace/sheet/sheet_view.h"

namespace sheet {

SheetView::~SheetView() = default;

CellRect SheetView::cellRect(int col, int row) const
{
    // A plain layout for views without pixels: the design widths and the rows' own heights.
    return CellRect{col * 80, row * 21, 80, 21};
}

} // namespace sheet
