#pragma once
// The sheet window's totals page at the Qt edge: its buttons, export choice and pop-up menu tied to the
// totals page's logic, and the exports' ties to the spreadsheet writer, the clipboard and the desktop.

#include "workspace/sheet/window/app_li_frm_hooks.h"

#include <QObject>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QWidget;
namespace platform {
class TStringGrid;
}

namespace sheet {

class TSheetController;

class TotalsPageView : public QObject {
public:
    struct Widgets {
        QWidget* pnlHZOperation;
        QComboBox* cmbInfoPrice;
        QPushButton* btnReTotal;
        QPushButton* btnMarge;
        QComboBox* cbExportSelect;
        QPushButton* btnExportTj;
        QAction* PmiExport;
        platform::TStringGrid* sgTatol;
    };
    // Ties the widgets to the sheet's totals page and exports, and makes the grid's pop-up menu.
    TotalsPageView(const Widgets& widgets, TSheetController& sheet, SheetFormHooks hooks);

    QMenu* ExportMenu() const { return exportMenu_; }
    void Apply();

private:
    Widgets w_;
    TSheetController& sheet_;
    SheetFormHooks hooks_;
    QMenu* exportMenu_ = nullptr;
};

} // namespace sheet
