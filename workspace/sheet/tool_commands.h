#pragma once
// The sheet's commands that open the project tools: items copied from the project's own file, parts
// imported from another project, and the expression wizard. Each does nothing until the tools are given.

#include "workspace/sheet/sheet_part.h"

namespace sheet {

class ToolCommands : public SheetPart {
public:
    using SheetPart::SheetPart;

    bool Available() const { return cx_.tools != nullptr; }
    // "复制(导入)": saves the project first; a failed save ends the command.
    void pmMCopyClick();
    // "导入": the tree rebuilt with the same node selected when something was imported.
    void pmInportOtherClick();
    void RunExpressionWizard();
};

} // namespace sheet
