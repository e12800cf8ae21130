#pragma once
// What the parts of the calculation sheet work through: the item grid (a plain grid model), the parts
// tree, the user prompts, the window's view port, the totals grid and progress bar when the window gives
// them, the evaluator and the bill-item library, and the commands the window provides. One instance per
// sheet, owned by TSheetController.

#include "workspace/sheet/pending_prompts.h"
#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/sheet_view.h"

#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TGGOb;
class TMyCustomTreeView;
class TQdDbClass;
class TSectionList;
class TZqParser;
namespace ground {
class Session;
}
namespace sheet {
class ProjectTools;
}

namespace sheet {

class SheetContext {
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

    // The bar the redisplay moves: the window's, or the sheet's own when it gives none.
    void SetProgressBar(view::ProgressBar* bar) { progress_ = bar; }
    view::ProgressBar& Progress() { return progress_ ? *progress_ : ownBar_; }

    // The evaluator: the window's CalcParser when it gives one, the sheet's own otherwise. Its variable
    // event is the lookup given here while the sheet uses it.
    using VariableLookup = std::function<void(std::string_view name, long double& value, bool& found)>;
    void SetVariableLookup(VariableLookup lookup) { lookup_ = std::move(lookup); }
    void SetParser(TZqParser* parser);
    TZqParser& Parser();

    // Commands that the window provides; an unset one does nothing.
    std::function<void()> OpenFindDialog; // Ctrl+F in the grid
    // Files the quota (number, name) of the item in the supplementary library; true when it was filed.
    std::function<bool(const std::string& deBh, const std::string& deMc, TSectionList* list, TGGOb* item)>
        AddSupplementaryQuota;

private:
    view::ProgressBar* progress_ = nullptr;
    view::ProgressBarModel ownBar_;
    std::unique_ptr<TZqParser> ownParser_;
    TZqParser* parser_ = nullptr;
    VariableLookup lookup_;
};

} // namespace sheet
