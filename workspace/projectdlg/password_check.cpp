/*
 * Decides the outcome of each OK press in the password dialog and whether the closed dialog
 * changes the password, keeping the count of wrong old passwords across presses; TPasswordFrm
 * calls Confirm on each press and Result once after close.
 */
#include "workspace/projectdlg/password_check.h"

#include "core/store/zq_list.h"
#include "core/text/cp936.h"

#include <algorithm>

using cp936::gbk;

namespace projectdlg {

namespace {
bool IsBlank(const std::string& text)
{
    // An empty or all-blank stored password counts as none, so there is no old password to check.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}
} // namespace

TPasswordCheck::TPasswordCheck(const tzqlist* list) : list_(list), hasOld_(list && !IsBlank(list->Password)) {}

TPasswordCheck::Step TPasswordCheck::Confirm(ports::Prompts& prompts, const std::string& oldText,
                                             const std::string& newText, const std::string& repeatText)
{
    if (newText != repeatText) {
        prompts.messageBox(gbk("您前后输入的密码不一致！"), gbk("禾岚提示："), ports::MsgIcon::Information,
                           ports::MsgButtons::OK);
        return Step::Mismatch;
    }
    if (hasOld_ && !list_->CheckPassword(oldText)) {
        // The first three wrong passwords show the message and keep the dialog open; the fourth
        // returns CloseCancel with no message.
        ++wrong_;
        if (wrong_ > 3)
            return Step::CloseCancel;
        prompts.messageBox(gbk("密码不正确！"), gbk("禾岚提示："), ports::MsgIcon::Information, ports::MsgButtons::OK);
        return Step::WrongOld;
    }
    return Step::CloseOK;
}

bool TPasswordCheck::Result(bool closedOK, const std::string& newText, std::string& newPassword) const
{
    if (!closedOK)
        return false;
    // With an old password, retyping that same password is no change; without one, only an empty
    // new text is no change.
    const bool changes = hasOld_ ? !list_->CheckPassword(newText) : !newText.empty();
    if (changes)
        newPassword = newText;
    return changes;
}

} // namespace projectdlg
