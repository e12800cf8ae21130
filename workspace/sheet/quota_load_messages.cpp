#include "workspace/sheet/quota_load_messages.h"

#include "core/ports/prompts.h"
#include "core/text/cp936.h"

using cp936::gbk;

namespace sheet {

projectsave::LoadMessages QuotaLibraryLoadMessages(std::string partial)
{
    return {.damaged = gbk("定额库文件读取失败："),
            .withFileAndReason = true,
            .tellRejected = true, // an empty file or one of another kind is no library either
            .partial = std::move(partial),
            .caption = gbk("禾岚提示"),
            .icon = ports::MsgIcon::Error};
}

} // namespace sheet
