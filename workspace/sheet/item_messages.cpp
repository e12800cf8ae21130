/*
 * Turns the item commands' refusals and questions into message boxes with the shared caption;
 * refusal texts arrive in UTF-8 and are converted here, question texts arrive already converted.
 */
#include "workspace/sheet/item_messages.h"

#include "core/text/cp936.h"

namespace sheet {

void ShowRefusal(ports::Prompts& prompts, const char* utf8Text)
{
    prompts.messageBox(cp936::gbk(utf8Text), cp936::gbk(msg::Caption), ports::MsgIcon::Error, ports::MsgButtons::OK);
}

bool AskOkCancel(ports::Prompts& prompts, const std::string& text, ports::MsgIcon icon)
{
    return prompts.messageBox(text, cp936::gbk(msg::Caption), icon, ports::MsgButtons::OKCancel) ==
           ports::MsgResult::OK;
}

} // namespace sheet
