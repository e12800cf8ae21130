#pragma once
// The password dialog without its window: the checks of 确定 in their order, the count of wrong old
// passwords, and whether the dialog's outcome changes the password.

#include "core/ports/prompts.h"

#include <string>

class tzqlist;

namespace projectdlg {

class TPasswordCheck {
public:
    enum class Step {
        Mismatch, // new and repeated texts differ: both edits cleared, focus on the new one, stays open
        WrongOld, // wrong old password, told so, stays open
        CloseOK,
        CloseCancel, // the fourth wrong old password closes without a word
    };

    // list: the project whose password changes; null in new mode.
    explicit TPasswordCheck(const tzqlist* list);

    // The old-password edit is enabled only then.
    bool hasOld() const { return hasOld_; }
    int wrongAttempts() const { return wrong_; }

    // 确定 with the three texts (code page 936).
    Step Confirm(ports::Prompts& prompts, const std::string& oldText, const std::string& newText,
                 const std::string& repeatText);

    // The result after the dialog closed: True, with newPassword := newText, when it closed with OK and the
    // new text changes the password.
    bool Result(bool closedOK, const std::string& newText, std::string& newPassword) const;

private:
    const tzqlist* list_;
    bool hasOld_;
    int wrong_ = 0;
};

} // namespace projectdlg
