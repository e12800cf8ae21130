#pragma once
// The current item's lines after a change: wrapped again, grid rows added or taken away as the line
// count changes, the note fitted to the expression, and the editor moved to the line that holds the caret.

#include "workspace/sheet/sheet_part.h"

#include <string>
#include <vector>

namespace sheet {

class ExpressionRewrap : public SheetPart {
public:
    using SheetPart::SheetPart;

    int RewrapAndShow(std::vector<std::string>& lines, int firstRow, bool noteMode);
    int PlaceEditorAtOffset(int firstRow, int offset, const std::vector<std::string>& lines);
    void FitMemoToExpression();
    void MoveEditLine(bool down);
};

} // namespace sheet
