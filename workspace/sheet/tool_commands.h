#pragma once
// The sheet's commands that open the project tools: items copied from the project's own file, parts
// imported from another project, and the expression wizard. Each does nothing until the tools are given.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_part.h"

namespace sheet {

class ItemStore;
class PartsTree;
class SheetLifecycle;
class ItemCommands;

class ToolCommands : public SheetPart {
public:
    ToolCommands(ItemStore& items, PartsTree& parts, SheetLifecycle& lifecycle,
            ItemCommands& itemCmds, EditedItem& edit, SheetState& state, SheetContext& context)
        : SheetPart(state, context), items_(items), parts_(parts), lifecycle_(lifecycle),
          itemCmds_(itemCmds), E(edit)
    {
    }

    bool Available() const { return cx_.tools != nullptr; }
    // "复制(导入)": saves the project first; a failed save ends the command.
    void pmMCopyClick();
    // "导入": the tree rebuilt with the same node selected when something was imported.
    void pmInportOtherClick();
    void RunExpressionWizard();

private:
    ItemStore& items_;
    PartsTree& parts_;
    SheetLifecycle& lifecycle_;
    ItemCommands& itemCmds_;
    EditedItem& E; // the item being edited (the item store's)
};

} // namespace sheet
