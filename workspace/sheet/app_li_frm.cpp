/*
 * Holds the sheet window's global pointer AppLiFrm and the evaluator pointer CalcParser. The
 * constructor creates the evaluator and the destructor frees it. CloseSheet clears CurGcOb, clears
 * AppLiFrm if it names this window, and schedules the window's deletion.
 */
#include "workspace/sheet/app_li_frm.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"

// A placeholder until the real sheet lands: it owns the evaluator and honours the close contract.

TAppLiFrm* AppLiFrm = nullptr;
TZqParser* CalcParser = nullptr;

TAppLiFrm::TAppLiFrm(QWidget* owner) : QWidget(owner)
{
    CalcParser = new TZqParser;
    SaveOnExit = true;
}

TAppLiFrm::~TAppLiFrm()
{
    // Reset to null after the delete, so later readers of the global see no pointer to freed
    // memory.
    delete CalcParser;
    CalcParser = nullptr;
}

void TAppLiFrm::DispTv() {}
int TAppLiFrm::TreeNodeCount() const { return 0; }
void TAppLiFrm::SelectTreeNode(int) {}
void TAppLiFrm::ClearGridRows() {}
void TAppLiFrm::HideEditors() {}

void TAppLiFrm::CloseSheet()
{
    CurGcOb = nullptr;
    // The global is cleared only when it still names this window, so closing any other sheet
    // leaves AppLiFrm alone.
    if (AppLiFrm == this)
        AppLiFrm = nullptr;
    // deleteLater defers destruction to the event loop, so a caller running inside one of this
    // widget's slots can still return through it; the destructor then frees CalcParser.
    deleteLater();
}

void TAppLiFrm::SetAutoSaveTime() {}
void TAppLiFrm::SetGrid(bool) {}
void TAppLiFrm::SetGridFontSize(const std::string&) {}
void TAppLiFrm::SetNameHeaders() {}
void TAppLiFrm::SetProjectNodeText(const std::string&) {}
void TAppLiFrm::sbRefushClick() {}
void TAppLiFrm::EvaluateAllItems() {}
void TAppLiFrm::RecalculateAll() {}
void TAppLiFrm::RunExpressionWizard() {}
void TAppLiFrm::pmiGetTotalClick() {}
void TAppLiFrm::ReloadLibraries() {}
void TAppLiFrm::LoadSupplementaryLibrary() {}
