#pragma once
// The sheet window's positioning combo "项目定位：" at the Qt edge: its list dropping down while the user
// types, Enter, the button and F3 ("模糊查询") running the fuzzy search, and the search state shown on it.
// Only the user's own typing and choosing reach the combo's change handling, never the program filling or
// setting it.

#include "workspace/sheet/window/app_li_frm_hooks.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QPushButton;
namespace platform {
class TDropList;
}

namespace sheet {

class TSheetController;

class SearchBoxView : public QObject {
public:
    struct Widgets {
        QComboBox* SearchCob;
        QPushButton* btnQuery;
        QAction* QryAcion;
    };
    SearchBoxView(const Widgets& widgets, TSheetController& sheet, SheetFormHooks hooks);

    void Apply();

private:
    Widgets w_;
    TSheetController& sheet_;
    SheetFormHooks hooks_;
    platform::TDropList* drop_ = nullptr;   // the combo's list while typing
    std::vector<std::string> shownEntries_; // the combo's list as last shown
};

} // namespace sheet
