#pragma once
// A scripted stand-in for the prompts port: answers are queued before the code under test runs, and every
// message, input box and file dialog is recorded with its texts exactly as they were passed. A call with no
// queued answer gets the neutral one (the default button or the first of the set, Cancel for input boxes
// and file dialogs).

#include "core/ports/prompts.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedMessage {
    std::string text;
    std::string caption;
    ports::MsgIcon icon;
    ports::MsgButtons buttons;
    ports::MsgResult defaultButton;
};

struct RecordedInput {
    std::string caption;
    std::string prompt;
    std::string proposal;
};

struct RecordedFileDialog {
    bool save;
    ports::FileDialogSpec spec;
};

class FakePrompts : public ports::Prompts {
public:
    std::deque<ports::MsgResult> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers; // nothing = Cancel
    std::deque<std::optional<std::string>> fileAnswers;  // nothing = Cancel

    std::vector<RecordedMessage> messages;
    // Runs as a message box is raised, before it is answered (what the user sees behind it).
    std::function<void(const RecordedMessage&)> onMessage;
    std::vector<RecordedInput> inputs;
    std::vector<RecordedFileDialog> fileDialogs;

    ports::MsgResult messageBox(const std::string& text, const std::string& caption, ports::MsgIcon icon,
                                ports::MsgButtons buttons, ports::MsgResult defaultButton) override
    {
        messages.push_back({text, caption, icon, buttons, defaultButton});
        if (onMessage)
            onMessage(messages.back());
        if (!messageAnswers.empty()) {
            const ports::MsgResult answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return defaultButton != ports::MsgResult::None ? defaultButton : firstButton(buttons);
    }

    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        inputs.push_back({caption, prompt, value});
        std::optional<std::string> answer;
        if (!inputAnswers.empty()) {
            answer = inputAnswers.front();
            inputAnswers.pop_front();
        }
        if (!answer)
            return false;
        value = *answer;
        return true;
    }

    std::optional<std::string> openFile(const ports::FileDialogSpec& spec) override { return file(false, spec); }
    std::optional<std::string> saveFile(const ports::FileDialogSpec& spec) override { return file(true, spec); }

    static ports::MsgResult firstButton(ports::MsgButtons buttons)
    {
        switch (buttons) {
        case ports::MsgButtons::OK:
        case ports::MsgButtons::OKCancel:
            return ports::MsgResult::OK;
        case ports::MsgButtons::YesNo:
        case ports::MsgButtons::YesNoCancel:
            return ports::MsgResult::Yes;
        case ports::MsgButtons::RetryCancel:
            return ports::MsgResult::Retry;
        case ports::MsgButtons::AbortRetryIgnore:
            return ports::MsgResult::Abort;
        }
        return ports::MsgResult::None;
    }

private:
    std::optional<std::string> file(bool save, const ports::FileDialogSpec& spec)
    {
        fileDialogs.push_back({save, spec});
        if (fileAnswers.empty())
            return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace testing_support
