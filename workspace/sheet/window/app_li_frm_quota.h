#pragma once
// The sheet window's quota pane ("定额导航") at the Qt edge: the chapter tree and the search list beside the
// library combo, the library's quota grid, the bill grid's double click and the bill pane's search box tied
// to the quota pane's logic, and that logic's state shown on them.

#include "workspace/sheet/window/app_li_frm_hooks.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class TMyTreeView;
namespace platform {
class TStringGrid;
}
namespace ports {
class Prompts;
}

namespace sheet {

class TSheetController;

class QuotaPaneView : public QObject {
public:
    struct Widgets {
        TMyTreeView* tvSection;
        QListWidget* lstResult;
        QLineEdit* edtKeyword;
        QLineEdit* edtQdKeyword;
        QComboBox* cbbDek;
        QComboBox* cmbInfoPrice; // the totals page's library choice
        platform::TStringGrid* asgDek;
        platform::TStringGrid* sgQdk;
        QAction* mniAddByBcDe;
    };
    // Ties the widgets to the sheet's quota pane. The chapter tree's pop-up menu is made only when Ctrl is
    // held while the sheet opens.
    QuotaPaneView(const Widgets& widgets, TSheetController& sheet, ports::Prompts& prompts, SheetFormHooks hooks);

    QMenu* SectionMenu() const { return sectionMenu_; }
    // The quota search on the pane's condition, for a command that typed into a search box: what a command
    // changes in a box reaches no handler.
    void SearchKeyword();
    // Shows the pane's state; the status text goes to showLibraryStatus when it changed.
    void Apply(const std::function<void(const QString&)>& showLibraryStatus);

private:
    Widgets w_;
    TSheetController& sheet_;
    SheetFormHooks hooks_;
    QMenu* sectionMenu_ = nullptr;
    int appliedNamesSerial_ = -1;
    std::vector<std::string> shownResults_;
    std::string appliedStatus_;
};

} // namespace sheet
