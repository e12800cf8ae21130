/*
 * Declares the Qt SheetPort, bound for its whole life to the main window and the session it is
 * built with.
 */
#pragma once
// SheetPort over the real calculation sheet (TAppLiFrm, held in AppLiFrm).

#include "workspace/mainwin/sheet_port.h"
#include "workspace/mainwin/status_progress_bar.h"

class TMainFrm;
namespace ground {
class Session;
}

namespace mainwin {

class QtSheetPort : public SheetPort {
public:
    // The progress adapter is built over the same window, so the sheet's progress lands in that
    // window's status bar.
    QtSheetPort(TMainFrm& window, ground::Session& session) : window_(window), session_(session), progress_(window) {}
    bool exists() const override;
    void create() override;
    void close() override;
    void hideEditors() override;
    bool saveProject(const std::string& backupExt) override;
    TZqParser* parser() override;
    void showProject(bool hasParts) override;
    void pause(int milliseconds) override;
    void applyAutoSaveTime() override;
    void applyLayout() override;
    void reevaluateAll() override;
    void showCalcMode() override;

private:

    // Held by reference: the window and the session must outlive the port.
    TMainFrm& window_;
    ground::Session& session_;
    StatusProgressBar progress_;
};

} // namespace mainwin
