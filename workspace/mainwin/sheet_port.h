#pragma once
// What the main window's commands need of the calculation sheet, so that they run without a window in
// tests. The Qt main window implements it over TAppLiFrm.

#include <string>

class TZqParser;

namespace mainwin {

class SheetPort {
public:
    virtual ~SheetPort() = default;
    virtual bool exists() const = 0;
    // Creates the sheet on CurAppList (AppLiFrm set, its evaluator created).
    virtual void create() = 0;
    // The sheet's close: saves when SaveOnExit is set, sets CurGcOb and AppLiFrm to nil.
    virtual void close() = 0;
    virtual void hideEditors() = 0;
    // The one save of the open project, whatever asks for it: what derives from the items brought up to date
    // (the variables' values, every stored totals list), then the file written after a backup with that
    // extension. False when it failed, which the save has told.
    virtual bool saveProject(const std::string& backupExt) = 0;
    // The evaluator of the open sheet, or nothing.
    virtual TZqParser* parser() = 0;
    // Fills the parts tree, clears the grid below the header, selects the first part when the project has
    // parts, and shows the sheet.
    virtual void showProject(bool hasParts) = 0;
    // Blocks the GUI thread for a moment after a close, as the sheet's teardown expects.
    virtual void pause(int milliseconds) = 0;
    // After the layout dialog: the auto-save interval in force, and the grid laid out with the widths in force.
    virtual void applyAutoSaveTime() = 0;
    virtual void applyLayout() = 0;
    // Every item evaluated again with the evaluator's delimiters, and the sheet refreshed.
    virtual void reevaluateAll() = 0;
    // The calculation mode (IsZtde) in the status bar and in the name headers.
    virtual void showCalcMode() = 0;
};

} // namespace mainwin
