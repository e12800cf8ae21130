#pragma once
// The refusals and questions of the item commands, with the caption and icon every one of them shows.

#include "core/ports/prompts.h"

#include <string>

namespace sheet {
namespace msg {

// Texts in UTF-8; they reach the user in code page 936.
inline constexpr const char* Caption = "禾岚提示";
inline constexpr const char* NoPart = "您还没有选择分部";
inline constexpr const char* NothingToDelete = "您还没有选择项目或没有项目可删除";
inline constexpr const char* NoSingleCopiedProject = "您还没有复制项目或复制的项目已被清空";
inline constexpr const char* NoItemToReplace = "您还没有选择项目或没有项目可加计算式";
inline constexpr const char* NothingCopied = "您还没有复制子目或复制的子目已被清空";
inline constexpr const char* NoItemToAppend = "您还没有选择子目或没有子目可加计算式";

} // namespace msg

// An error box with the commands' caption.
void ShowRefusal(ports::Prompts& prompts, const char* utf8Text);
// An OK/Cancel box with the commands' caption: true for OK.
bool AskOkCancel(ports::Prompts& prompts, const std::string& text, ports::MsgIcon icon);

} // namespace sheet
