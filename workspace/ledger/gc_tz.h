#pragma once
// The project ledger dialog without its window: the grid's rows, the current row and every command on the
// ledger (GcList). Messages and file dialogs go through the prompts port; the new-project dialog, the
// restore dialog and the plug-in are handed in, so that tests can script them.

#include "core/ports/prompts.h"
#include "workspace/ledger/legacy_plugin.h"

#include <functional>
#include <string>
#include <vector>

namespace ledger {

struct LedgerRow {
    std::string name; // code page 936
    std::string created;
};

class TGcTzController {
public:
    // Shows the new-project dialog; true when it closed with OK.
    using NewDialogRunner = std::function<bool()>;
    // Shows the restore dialog for the selected name; true when files were restored (their paths added).
    using RestoreRunner = std::function<bool(const std::string& selectedName, std::vector<std::string>& restored)>;

    explicit TGcTzController(ports::Prompts& prompts);

    // FillGrid: one row per entry, at least one (empty) row.
    std::vector<LedgerRow> Rows() const;
    // The grid's current row, from 1.
    int currentRow() const { return row_; }
    void setCurrentRow(int row);
    // Column 1 of the current row; empty for an empty ledger.
    std::string SelectedName() const;

    // The project file of the current row exists; otherwise told, and the entry (when there is one) goes.
    bool CheckSelectedFile();

    bool Open(); // True: close the dialog with OK
    void New(const NewDialogRunner& runNewDialog);
    void Delete();
    void Rename();
    void Export();
    bool ImportProjectFile();
    bool ImportBackup(const RestoreRunner& runRestore);
    // The legacy import through the plug-in; owner is the dialog's window.
    void ImportLegacy(LegacyPlugin& plugin, void* owner);

private:
    enum class NameChoice { Fresh, Replace, Cancel };
    // Settles the name of an imported project: valid and not in the ledger, or replacing the entry at
    // replaceIndex after the user said so.
    NameChoice ResolveImportName(std::string& name, int& replaceIndex);
    bool AskName(std::string& name);
    // Whether the chosen file reads as a project (without asking for its password); told when not.
    bool ImportableProject(const std::string& file);
    void AddEntryAtTop(const std::string& name, int replaceIndex);
    // Every change to the ledger is written at once; recordCount 0: counted.
    bool SaveLedger(int recordCount = 0);
    void Error(const std::string& text);
    void ClampRow();

    ports::Prompts& prompts_;
    int row_ = 1;
};

} // namespace ledger
