#pragma once
// How logic without widgets talks to the user: message boxes, questions, the input box and file choice.
// Texts and captions are code page 936 and reach the user exactly as given; file paths are UTF-8, as every
// path of the program is. The application window owns the Qt implementation; tests script a fake.

#include <optional>
#include <string>

namespace ports {

enum class MsgIcon { None, Information, Warning, Error, Question };

// Button sets as the message box offers them.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MsgResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore };

// A file dialog. Filter is the class library's filter text: description and pattern alternate, separated by
// "|" ("筹录工程文件|*.qx|所有文件|*.*"; several patterns of one entry separated by ";"). DefaultExt, without
// the dot, is added to a name typed without extension.
struct FileDialogSpec {
    std::string title;      // code page 936; empty for the dialog's own
    std::string filter;     // code page 936
    std::string defaultExt; // ASCII
    std::string initialDir; // UTF-8 path
    std::string fileName;   // UTF-8, proposed name
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal message box. defaultButton None leaves the first button of the set as the default.
    virtual MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                 MsgButtons buttons, MsgResult defaultButton = MsgResult::None) = 0;

    // The input box: returns whether the user confirmed with OK; value holds the proposal on entry and the
    // answer after OK (it is left unchanged on Cancel).
    virtual bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

    // The path chosen, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> openFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogSpec& spec) = 0;

    // A question with Yes and No (and Cancel when asked); the question icon.
    MsgResult question(const std::string& text, const std::string& caption, bool withCancel = false,
                       MsgResult defaultButton = MsgResult::None)
    {
        return messageBox(text, caption, MsgIcon::Question, withCancel ? MsgButtons::YesNoCancel : MsgButtons::YesNo,
                          defaultButton);
    }

    // The class library's InputBox: the answer after OK, the proposal itself after Cancel.
    std::string inputBox(const std::string& caption, const std::string& prompt, const std::string& proposal)
    {
        std::string value = proposal;
        return inputQuery(caption, prompt, value) ? value : proposal;
    }
};

} // namespace ports
