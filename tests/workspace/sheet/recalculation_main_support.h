#pragma once
// The main window's side of the model-based test: the sheet as the main window's commands reach it (its
// SheetPort), doing over the sheet's controller what the window's port does over the sheet window, so that
// 保存工程, closing, the calculation method and the layout dialog run through the main window's own code.

#include "workspace/mainwin/sheet_port.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/variable_settling.h"

#include "core/calc/zq_parser.h"

#include <memory>
#include <string>

namespace sheet_test::recalc {

class MainWindowSheet final : public mainwin::SheetPort {
public:
    MainWindowSheet(std::unique_ptr<sheet::TSheetController>& sheet, std::unique_ptr<TZqParser>& parser)
        : sheet_(sheet), parser_(parser)
    {
    }

    // The sheet is made and shown by the session, as opening a project makes it.
    bool exists() const override { return sheet_ != nullptr && !closed_; }
    void create() override { closed_ = false; }
    void showProject(bool) override {}
    void pause(int) override {}

    // The window's close: the sheet's own close, which saves only when SaveOnExit is set.
    void close() override
    {
        if (!exists())
            return;
        closed_ = true;
        sheet_->Lifecycle().FormClose();
    }

    // The cell editors hidden, and the whole project settled for what reads it next (printing, saving).
    void hideEditors() override
    {
        if (!exists())
            return;
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        sheet_->Cells().HideCellEditors();
        SettleWholeProject(sheet_->State(), sheet_->Context());
    }

    bool saveProject(const std::string& backupExt) override
    {
        if (!exists())
            return false;
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        return sheet_->Lifecycle().SaveProject(backupExt);
    }

    TZqParser* parser() override { return exists() ? parser_.get() : nullptr; }

    void applyAutoSaveTime() override
    {
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        sheet_->Lifecycle().SetAutoSaveTime();
    }

    void applyLayout() override
    {
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        sheet_->Layout().SetGrid(false);
    }

    // Every item evaluated again, then the sheet refreshed ("刷新"), each a command of the window.
    void reevaluateAll() override
    {
        {
            const sheet::SheetDocument::Transaction transaction(sheet_->Document());
            sheet_->Items().EvaluateAllItems();
        }
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        sheet_->ItemCmds().RefreshItems(true);
    }

    void showCalcMode() override
    {
        const sheet::SheetDocument::Transaction transaction(sheet_->Document());
        sheet_->Layout().SetNameHeaders();
    }

private:
    std::unique_ptr<sheet::TSheetController>& sheet_;
    std::unique_ptr<TZqParser>& parser_;
    bool closed_ = false;
};

} // namespace sheet_test::recalc
