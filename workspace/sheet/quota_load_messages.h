#pragma once
// What the user is told when a quota library's file cannot be read, whoever reads it.

#include "ground/project_save.h"

#include <string>

namespace sheet {

// What the user is told when a quota library's file cannot be read (code page 936): "定额库文件读取失败："
// with the file and the reason, in an error box; partial (may be empty) when it was read only in part.
projectsave::LoadMessages QuotaLibraryLoadMessages(std::string partial = {});

} // namespace sheet
