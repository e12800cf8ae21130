#include "workspace/sheet/tool_commands.h"

#include "workspace/sheet/project_tools.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"

namespace sheet {

void ToolCommands::pmMCopyClick()
{
    if (!cx_.tools || !CurAppList || !CurGcOb)
        return;
    // A failed save was told to the user; a file older than the project on screen is not offered.
    if (!sheet_.Lifecycle().SaveProject("bak"))
        return;
    if (cx_.tools->MultiCopyGG(sheet_.Lifecycle().ProjectFilePath(), S.CurPart, S.CurItem))
        sheet_.Display().RedisplayPart(true);
}

void ToolCommands::pmInportOtherClick()
{
    if (!cx_.tools || !CurAppList)
        return;
    if (!cx_.tools->InportFromOther(*CurAppList, S.CurPart))
        return;
    TMyTreeNode* selected = tree_.GetSelected();
    const int at = selected ? selected->GetAbsoluteIndex() : -1;
    sheet_.Parts().DispTv();
    if (at >= 0 && at < tree_.GetCount())
        tree_.SetSelected(tree_.GetNodeFromIndex(at));
}

void ToolCommands::RunExpressionWizard()
{
    if (!cx_.tools || !CurAppList)
        return;
    sheet_.ItemCmds().RefreshItems(true);
    const int result = cx_.tools->GGJssXD(*CurAppList, S.CurPart, S.CurItem);
    if (result <= 0)
        return;
    if (result == 2)
        sheet_.Items().EvaluateAllItems();
    sheet_.Display().LoadItemLines(S.CurItem);
    sheet_.ItemCmds().RefreshItems(true);
}

} // namespace sheet
