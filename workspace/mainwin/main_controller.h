#pragma once
// The main window's project-level commands without the window: start-up (ledger and settings), open, new,
// save and close, and clearing backups. Messages go through the prompts port; the sheet through SheetPort.

#include "core/ports/prompts.h"
#include "workspace/mainwin/sheet_port.h"

#include <functional>
#include <string>
#include <utility>

class TAppAttob;
class TAppList;

namespace ground {
class Session;
}

namespace mainwin {

class TMainController {
public:
    // The session holds what the commands open and close: the ledger, the project, the current entry.
    TMainController(ports::Prompts& prompts, SheetPort& sheet, ground::Session& session);

    // Start-up: creates the program's data folders when missing, removes the temporary files killed saves
    // and copies left in the project folders, loads the ledger (GcList) and reads the display settings at
    // the screen's pixels per inch. Runs only in the one instance of the program.
    void Start(int pixelsPerInch);

    // Open through the ledger: runLedger shows the ledger dialog and gives the grid row chosen with OK
    // (1 = first entry), 0 for anything else. True when a sheet was opened.
    bool Open(const std::function<int()>& runLedger);
    // New project: runNewDialog shows the new-project dialog and says whether it closed with OK (it then has
    // written the file and put the entry at index 0). It is given the close of the open sheet, which it runs
    // before it writes a file of the open project's name. True when a sheet was opened.
    using NewDialogRunner = std::function<bool(const std::function<bool()>& closeOpenProject)>;
    bool New(const NewDialogRunner& runNewDialog);
    // Project properties: runPropertiesDialog shows the properties dialog of the open project. False (and
    // told) when nothing is open.
    bool Properties(const std::function<void()>& runPropertiesDialog);
    // Save with backup; false (and told) when nothing is open or the save failed.
    bool Save();
    // Closing the main window: the sheet (saved when SaveOnExit is set) and the ledger. False when a save
    // failed and the user chose to stay in the program.
    bool Close();

    // The calculation-method dialog for the project's attributes (nil when it has none): True when it closed
    // with OK and changed the delimiters. Opening a project shows it when the settings ask for it.
    using CalcMethodDialog = std::function<bool(TAppAttob* att)>;
    void SetCalcMethodDialog(CalcMethodDialog dialog) { calcMethodDialog_ = std::move(dialog); }
    // The calculation-method command: the dialog, on changed delimiters the evaluator takes them and every
    // item is evaluated again; the mode is shown in any case. False (and told) when nothing is open.
    bool CalcMethod();
    // The layout command: runDialog shows the layout dialog and says whether it closed with OK; the sheet
    // then takes the auto-save interval, and its grid the widths in force whatever the answer.
    bool PageSet(const std::function<bool()>& runDialog);

    // "您还没有选择工程" when no sheet is open.
    bool RequireSheet();
    // The question of re-evaluating everything; True on OK.
    bool AskRecalculateAll();
    // The question, then the deletion of backup copies: the rotation copies in "工程文件/备份" and the
    // open-time copies in "工程文件". Fragment files stay: 导入备份 recovers from them. The number deleted.
    int ClearBackups();

    // The project file of the current entry.
    static std::string CurrentProjectFile();

private:
    bool SaveLedger();
    // Closes an open sheet after a checked save (when SaveOnExit is set). False when the save failed and the
    // user chose to keep the sheet.
    bool CloseSheet(bool atExit);
    void ReplaceCurAppList();
    bool LoadForOpen(const std::string& file);
    // What a failed load read, saved as the fragment file beside the project file, and the user told.
    void SaveFragment(const std::string& file);
    // The project's delimiters, empty pairs set to their defaults, into the sheet's evaluator; the
    // calculation-method dialog in between when asked for.
    void PrepareDelimiters(bool showCalcMethod = false);

    ports::Prompts& prompts_;
    SheetPort& sheet_;
    CalcMethodDialog calcMethodDialog_;
    ground::Session& session_;
};

} // namespace mainwin
