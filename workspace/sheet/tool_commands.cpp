/*
 * Runs the project tools' dialogs from the sheet and records what they changed. The copy saves
 * first and reads the project's own file; the import rebuilds the tree; the wizard re-evaluates
 * and refreshes. Each returns at once when no tools are given or no project list is open.
 */
#include "workspace/sheet/tool_commands.h"

#include "workspace/sheet/item_commands.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/project_tools.h"
#include "workspace/sheet/sheet_lifecycle.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"

namespace sheet {

void ToolCommands::pmMCopyClick()
{
    if (!tools_ || !CurAppList || !CurGcOb)
        return;
    // A failed save was told to the user; a file older than the project on screen is not offered.
    if (!lifecycle_.SaveProject("bak"))
        return;
    // The copy is offered only after a successful save, so it reads the file as the screen shows
    // it.
    if (tools_->MultiCopyGG(lifecycle_.ProjectFilePath(), S.CurPart, E.Item())) {
        RecordItemsChanged(S.CurPart);
        doc_.RowsChanged(true);
    }
}

void ToolCommands::pmInportOtherClick()
{
    if (!tools_ || !CurAppList)
        return;
    if (!tools_->InportFromOther(*CurAppList, S.CurPart))
        return;
    RecordAnyItemsChanged();
    TMyTreeNode* selected = tree_.GetSelected();
    // The node's index is taken before DispTv rebuilds the tree. It is reselected only when that
    // index still exists.
    const int at = selected ? selected->GetAbsoluteIndex() : -1;
    parts_.DispTv();
    if (at >= 0 && at < tree_.GetCount())
        tree_.SetSelected(tree_.GetNodeFromIndex(at));
}

void ToolCommands::RunExpressionWizard()
{
    if (!tools_ || !CurAppList)
        return;
    itemCmds_.RefreshItems(true);
    const int result = tools_->GGJssXD(*CurAppList, S.CurPart, E.Item());
    // A result of 0 or below means nothing changed. A result of 2 also re-evaluates every item
    // before the refresh.
    if (result <= 0)
        return;
    // The wizard may have rewritten items of any part.
    RecordAnyItemsChanged();
    if (result == 2)
        items_.EvaluateAllItems();
    doc_.EditedRewritten();
    itemCmds_.RefreshItems(true);
}

} // namespace sheet
