#pragma once
// The user's prompts as the sheet raises them inside a command: before a message box, an input box or a file
// dialog shows, the sheet shows what the command changed so far, so that the prompt stands over the command's
// results and not over the grid as it was before the command.

#include "workspace/sheet/sheet_document.h"

#include "core/ports/prompts.h"

namespace sheet {

class PendingShownPrompts : public ports::Prompts {
public:
    PendingShownPrompts(ports::Prompts& prompts, SheetDocument& document) : prompts_(prompts), document_(document) {}

    ports::MsgResult messageBox(const std::string& text, const std::string& caption, ports::MsgIcon icon,
                                ports::MsgButtons buttons, ports::MsgResult defaultButton) override
    {
        document_.ShowPending();
        return prompts_.messageBox(text, caption, icon, buttons, defaultButton);
    }
    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        document_.ShowPending();
        return prompts_.inputQuery(caption, prompt, value);
    }
    std::optional<std::string> openFile(const ports::FileDialogSpec& spec) override
    {
        document_.ShowPending();
        return prompts_.openFile(spec);
    }
    std::optional<std::string> saveFile(const ports::FileDialogSpec& spec) override
    {
        document_.ShowPending();
        return prompts_.saveFile(spec);
    }

private:
    ports::Prompts& prompts_;
    SheetDocument& document_;
};

} // namespace sheet
