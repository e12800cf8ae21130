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
class ProjectTools;

class ToolCommands : public SheetPart {
public:
    ToolCommands(ItemStore& items, PartsTree& parts, SheetLifecycle& lifecycle, ItemCommands& itemCmds,
            EditedItem& edit, SheetState& state, TMyCustomTreeView& tree, SheetDocument& document,
            ProjectTools* const& tools)
        : SheetPart(state), items_(items), parts_(parts), lifecycle_(lifecycle), itemCmds_(itemCmds), E(edit),
          tree_(tree), doc_(document), tools_(tools)
    {
    }

    bool Available() const { return tools_ != nullptr; }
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
    TMyCustomTreeView& tree_; // the parts tree
    SheetDocument& doc_; // what the part's commands changed, shown at their end
    ProjectTools* const& tools_; // the project tools' dialogs, none until they are given
};

} // namespace sheet
