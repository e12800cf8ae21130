#pragma once
// What the parts of the calculation sheet work through: the item grid (a plain grid model), the parts
// tree, the user prompts, the window's view port, the evaluator (SheetEvaluator), the redisplay's progress
// bar (SheetProgress), the totals grid, the bill-item library and the quota pane's controls when the window
// gives them, and the commands the window provides. One instance per sheet, owned by TSheetController; each
// part is given only the pieces of it that it uses.

#include "workspace/sheet/pending_prompts.h"
#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_evaluator.h"
#include "workspace/sheet/sheet_progress.h"
#include "workspace/sheet/sheet_view.h"

#include "core/view/grid_model.h"

#include <functional>
#include <string>

class TGGOb;
class TMyCustomTreeView;
class TQdDbClass;
class TSectionList;
namespace ground {
class Session;
}
namespace sheet {
class ProjectTools;
}

namespace sheet {

class SheetContext : public SheetEvaluator, public SheetProgress {
    // The prompts given, each raised over what the command changed so far.
    PendingShownPrompts shownPrompts_;

public:
    SheetContext(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts, SheetView& view);
    ~SheetContext();
    SheetContext(const SheetContext&) = delete;
    SheetContext& operator=(const SheetContext&) = delete;

    view::GridModel& grid;
    TMyCustomTreeView& tree;
    // The user's prompts: before one shows inside a command, the command's changes so far are shown.
    ports::Prompts& prompts;
    SheetView& view;
    // The project's items as the views follow them: the parts say there what their commands changed.
    SheetDocument document;

    // The totals grid whose name header the layout also sets; none until the window gives one.
    view::GridModel* totals = nullptr;
    // The bill-item library the name lookup ends with; none until the window gives one.
    TQdDbClass* BillDb = nullptr;
    // The project tools' dialogs; none until they are given, and their commands do nothing.
    ProjectTools* tools = nullptr;
    // What holds the quota libraries; without one the quota pane holds them itself.
    ground::Session* session = nullptr;
    // The quota pane's grid and chapter tree; none until the window gives them.
    view::GridModel* dekGrid = nullptr;
    TMyCustomTreeView* sectionTree = nullptr;

    // Commands that the window provides; an unset one does nothing.
    std::function<void()> OpenFindDialog; // Ctrl+F in the grid
    // Files the quota (number, name) of the item in the supplementary library; true when it was filed.
    std::function<bool(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item)>
        AddSupplementaryQuota;
};

} // namespace sheet
