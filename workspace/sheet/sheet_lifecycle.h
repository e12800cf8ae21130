#pragma once
// The sheet's life: the show reads the units and the calculation mode, the auto-save timer saves the
// project with a backup, the close saves when asked and frees what the sheet owns.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/sheet_busy.h"
#include "workspace/sheet/sheet_part.h"

#include <string>

namespace sheet {

class CellEditors;
class GridLayout;
class ItemClipboard;
class PartsTree;
class QuotaPane;
class SheetEvaluator;

class SheetLifecycle : public SheetPart, public SheetBusy {
public:
    SheetLifecycle(CellEditors& cells, GridLayout& layout, QuotaPane& quota, ItemClipboard& clipboard, PartsTree& parts,
            EditedItem& edit, SheetState& state, SheetWindowState& window, view::GridModel& grid,
            ports::Prompts& prompts, SheetEvaluator& evaluator)
        : SheetPart(state), W(window), cells_(cells), layout_(layout), quota_(quota), clipboard_(clipboard),
          parts_(parts), E(edit), grid_(grid), prompts_(prompts), evaluator_(evaluator)
    {
    }

    // The show: units from "系统设置.ini", the calculation mode, first layout and the auto-save timer.
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void SetAutoSaveTime();
    // The auto-save tick: saves the project with a "~qx" backup unless busy. A failed save is reported and
    // the timer runs on.
    void timerAutoSaveTimer();
    // The close: saves with a "bak" backup when SaveOnExit is set (a failure is reported), frees what the
    // sheet owns and clears every pointer that referred to it. Returns whether the project reached its file
    // (true when no save was asked for).
    bool FormClose();
    // An action the auto-save must not interrupt begins (they nest) and ends.
    void BeginBusy() override;
    void EndBusy() override;
    // The open project's file.
    std::string ProjectFilePath() const;
    // The project's one save, whatever asks for it (保存工程, closing the project or the program, the
    // auto-save, 复制(导入)): what the file stores is brought up to date first (the variables' values after
    // edits, every stored totals list that no longer totals its part), then the file is written after a
    // backup with that extension. The same project gives the same file whichever way it was saved. A failed
    // save is reported and gives false; nothing open gives false.
    bool SaveProject(const std::string& backupExt);

private:
    void FreeLibraries();
    SheetWindowState& W; // what the window shows that this part decides
    CellEditors& cells_;
    GridLayout& layout_;
    QuotaPane& quota_;
    ItemClipboard& clipboard_;
    PartsTree& parts_;
    EditedItem& E; // the item being edited (the item store's)
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
    SheetEvaluator& evaluator_; // the evaluator
};

} // namespace sheet
