/*
 * Installs the Qt progress and password ports and a sink that shows each store notice as an OK
 * box, with an error icon only for Error notices.
 */
#include "platform/program_ports.h"

#include "core/ports/password_port.h"
#include "core/ports/progress_port.h"
#include "core/store/store_notice.h"

namespace platform {

ProgramPorts::ProgramPorts(QWidget* owner) : prompts_(owner)
{
    InstallProgressPort(&progress_);
    InstallPasswordPort(&password_);
    SetStoreNoticeSink([this](const TStoreNotice& notice) {
        const auto icon = notice.Icon == TStoreNoticeIcon::Error ? ports::MsgIcon::Error : ports::MsgIcon::Information;
        prompts_.messageBox(notice.Text, notice.Caption, icon, ports::MsgButtons::OK, ports::MsgResult::OK);
    });
}

ProgramPorts::~ProgramPorts()
{
    // Removed before the members die, because the sink captures this and the ports point at
    // progress_ and password_.
    SetStoreNoticeSink({});
    InstallPasswordPort(nullptr);
    InstallProgressPort(nullptr);
}

void ProgramPorts::setOwner(QWidget* owner) { prompts_.setOwner(owner); }

} // namespace platform
