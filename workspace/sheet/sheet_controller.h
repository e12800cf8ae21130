#pragma once
// The calculation sheet free of widgets, composed of its parts, one per concern (editors, grid input, layout,
// item display, the current item, moving between items, expression editing and re-wrapping, the name
// cells, the parts tree, the sheet's life, the commands, the panes). Each part is given the parts it calls
// when it is made, and a part called back by a part below it is reached through a hook set here. The item
// being edited is one EditedItem, which the parts change through its operations and which tells the item
// store, the rows and the expression editor of each change; the in-place editors are the cell editors'. One
// SheetState is read by all parts, each of its fields written by one part alone; of the one SheetContext each
// part is given only the pieces it works through, and one SheetWindowState is held only by the parts that
// decide what the window shows. The Qt window calls the parts' handlers and then shows the states once per
// user action.

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/expression_editing.h"
#include "workspace/sheet/expression_rewrap.h"
#include "workspace/sheet/grid_input.h"
#include "workspace/sheet/grid_layout.h"
#include "workspace/sheet/item_clipboard.h"
#include "workspace/sheet/item_commands.h"
#include "workspace/sheet/item_display.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_paste.h"
#include "workspace/sheet/item_search.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/name_cells.h"
#include "workspace/sheet/part_commands.h"
#include "workspace/sheet/parts_tree.h"
#include "workspace/sheet/quota_pane.h"
#include "workspace/sheet/sheet_context.h"
#include "workspace/sheet/sheet_exports.h"
#include "workspace/sheet/sheet_lifecycle.h"
#include "workspace/sheet/sheet_state.h"
#include "workspace/sheet/sheet_window_state.h"
#include "workspace/sheet/token_commands.h"
#include "workspace/sheet/tool_commands.h"
#include "workspace/sheet/totals_page.h"

#include <string>
#include <vector>

namespace sheet {

class TSheetController {
public:
    TSheetController(view::GridModel& grid, TMyCustomTreeView& tree, ports::Prompts& prompts, SheetView& view);
    ~TSheetController();
    TSheetController(const TSheetController&) = delete;
    TSheetController& operator=(const TSheetController&) = delete;

    // The shared state, read only: each field changes through the operations of the part that writes it.
    const SheetState& State() const { return state_; }
    EditedItem& Edited() { return edited_; }
    const EditedItem& Edited() const { return edited_; }
    SheetWindowState& Window() { return window_; }
    const SheetWindowState& Window() const { return window_; }
    SheetContext& Context() { return context_; }
    view::GridModel& Grid() { return context_.grid; }
    TMyCustomTreeView& Tree() { return context_.tree; }
    SheetView& View() { return context_.view; }

    // The parts.
    CellEditors& Cells() { return cells_; }
    GridInput& Input() { return input_; }
    GridLayout& Layout() { return layout_; }
    ItemStore& Items() { return items_; }
    ItemNavigation& Navigation() { return navigation_; }
    ExpressionEditing& Expression() { return expression_; }
    ExpressionRewrap& Rewrap() { return rewrap_; }
    NameCells& Names() { return names_; }
    PartsTree& Parts() { return parts_; }
    SheetLifecycle& Lifecycle() { return lifecycle_; }
    ItemClipboard& Clipboard() { return clipboard_; }
    ItemCommands& ItemCmds() { return itemCmds_; }
    ItemPaste& Paste() { return paste_; }
    PartCommands& PartCmds() { return partCmds_; }
    ToolCommands& Tools() { return tools_; }
    TotalsPage& Totals() { return totals_; }
    SheetExports& Exports() { return exports_; }
    QuotaPane& Quota() { return quota_; }
    ItemSearch& Search() { return search_; }
    TokenCommands& Tokens() { return tokens_; }

    // The project's items as the views follow them; a command runs inside one of its transactions.
    SheetDocument& Document() { return context_.document; }
    // The end of a user's command, as a transaction of its own: what is derived from the project's items
    // (the variables' values, head totals, the totals lists and the totals page) is brought up to date from
    // what the command changed, then the views are told.
    void CommandEnded();

    // The totals grid whose name header SetNameHeaders also sets; none until the window gives one.
    void SetTotalsGrid(view::GridModel* totals)
    {
        context_.totals = totals;
        if (totals)
            totals_.AttachTo(*totals);
    }
    // The bar the redisplay moves (the main window's); none shows no progress.
    void SetProgressBar(view::ProgressBar* bar) { context_.SetProgressBar(bar); }
    void SetParser(TZqParser* parser) { context_.SetParser(parser); }
    // The project tools' dialogs; none leaves their commands switched off.
    void SetProjectTools(ProjectTools* tools) { context_.tools = tools; }

private:
    void AttachGridEvents();
    // What is derived from the items, at the end of each command before anything shows or reads it: what the
    // command changed in them and what settling the part shown changed go with the change told.
    void DeriveFromItems(SheetChange& change);
    // The rows of the part shown, laid out when the change asks for them or they show another list: its
    // variables settled and each item's rows derived, for the grid's observer to show.
    void LayOutShownPart(SheetChange& change);

    SheetState state_;
    EditedItem edited_;
    SheetWindowState window_;
    SheetContext context_;
    CellEditors cells_{edited_, state_, window_, context_.grid, context_.view, context_.document};
    ItemStore items_{cells_, edited_, cells_.Editors(), state_, context_.prompts, context_.view, context_.document,
                     context_};
    GridInput input_{cells_, items_, names_, edited_, cells_.Editors(), state_, context_.grid, context_.tree,
                     context_.prompts, context_.view, context_.document, context_.OpenFindDialog};
    GridLayout layout_{cells_, cells_.Editors(), state_, window_, context_.grid, context_.view, context_.document,
                       context_.totals};
    ItemDisplay display_{state_, context_.grid, context_.view, context_.document, context_, context_};
    ItemNavigation navigation_{cells_, items_, edited_, state_, context_.grid, context_.view, context_.document};
    ExpressionEditing expression_{cells_, items_, navigation_, rewrap_, edited_, cells_.Editors(), state_,
                                  context_.grid, context_.prompts, context_.view, context_};
    ExpressionRewrap rewrap_{cells_, items_, edited_, cells_.Editors(), state_, context_.grid, context_.document,
                             context_};
    NameCells names_{cells_, items_, edited_, cells_.Editors(), state_, window_, context_.grid, context_.prompts,
                     context_.view, context_.document, context_.BillDb};
    // Made before the parts tree, which is given it as the count of busy actions.
    SheetLifecycle lifecycle_{cells_, layout_, quota_, clipboard_, parts_, edited_, state_, window_, context_.grid,
                              context_.prompts, context_};
    PartsTree parts_{cells_, items_, navigation_, search_, lifecycle_, edited_, cells_.Editors(), state_, window_,
                     context_.grid, context_.tree, context_.view, context_.document};
    ItemClipboard clipboard_{cells_, input_, edited_, state_, context_.grid, context_.prompts};
    ItemCommands itemCmds_{cells_, input_, items_, expression_, names_, clipboard_, edited_, cells_.Editors(), state_,
                           context_.grid, context_.prompts, context_.view, context_.document};
    ItemPaste paste_{cells_, items_, clipboard_, itemCmds_, edited_, cells_.Editors(), state_, context_.prompts,
                     context_.document};
    PartCommands partCmds_{items_, parts_, clipboard_, state_, window_, context_.grid, context_.tree, context_.prompts,
                           context_.totals, context_.document};
    ToolCommands tools_{items_, parts_, lifecycle_, itemCmds_, edited_, state_, context_.tree, context_.document,
                        context_.tools};
    TotalsPage totals_{parts_, search_, state_, window_, context_.tree, context_, context_.totals};
    SheetExports exports_{totals_, state_, context_.grid, context_.prompts, context_, context_.totals};
    QuotaPane quota_{itemCmds_, totals_, edited_, state_, context_.prompts, context_};
    ItemSearch search_{cells_, items_, edited_, state_, context_.grid, context_.view, context_.document};
    TokenCommands tokens_{cells_, expression_, cells_.Editors(), state_};
};

} // namespace sheet
