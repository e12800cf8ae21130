#pragma once
// The sheet's exports: the totals grid as a workbook (05), in the 04 cell plan, as clipboard rows for the
// pricing program and as a quantity file; the item grid as a workbook opened afterwards. Every file is
// written beside its target under a temporary name and renamed over it, so a failed export leaves the old file
// as it was and says which path failed, why, and that the file on the disk is unchanged.

#include "workspace/sheet/export_tables.h"
#include "workspace/sheet/sheet_part.h"

#include <functional>
#include <string>

namespace sheet {

class SheetEvaluator;

// The exports of the totals page's choice, in its order.
enum class TotalsExport { Form05 = 0, Form04 = 1, PricingClipboard = 2, QuantityFile = 3 };

class TotalsPage;

class SheetExports : public SheetPart {
public:
    SheetExports(TotalsPage& totals, SheetState& state, view::GridModel& grid, ports::Prompts& prompts,
            SheetEvaluator& evaluator, view::GridModel* const& totalsGrid)
        : SheetPart(state), totals_(totals), grid_(grid), prompts_(prompts), evaluator_(evaluator),
          totalsGrid_(totalsGrid)
    {
    }

    // What the window gives. A workbook writer throws std::runtime_error (code page 936 message) on failure.
    std::function<void(const Workbook& book, const std::string& path)> WriteWorkbook;
    std::function<void(const std::string& textGbk)> SetClipboardText;
    std::function<void(const std::string& path)> OpenDocument; // the desktop's viewer
    // Writes bytes to a file (atomically); false with a UTF-8 reason on failure.
    std::function<bool(const std::string& path, const std::string& bytes, std::string* error)> WriteFile;

    void btnExportTjClick(TotalsExport choice);
    void pmiExport05QDClick();
    void pmiExport04QDClick();
    void pmiExportZHBClick();
    void pmiExport98Click();
    void PmiExportClick();

private:
    // Asks for the file and writes the workbook; the chosen path, or empty when cancelled or failed.
    std::string SaveWorkbook(const Workbook& book, const char* filter);
    void ReportFailure(const std::string& path, const std::string& reasonGbk);
    // The totals grid as the exports read it: built again when the items changed since it was built; the
    // parts' totals lists brought up to date with it.
    view::GridModel* CurrentTotals();

    TotalsPage& totals_;
    view::GridModel& grid_; // the item grid
    ports::Prompts& prompts_;
    SheetEvaluator& evaluator_; // the evaluator
    view::GridModel* const& totalsGrid_; // the totals grid, none until the window gives one
};

} // namespace sheet
