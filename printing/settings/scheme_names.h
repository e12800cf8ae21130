#pragma once
// Names of layout schemes as the user types them for "方案另存为". A name is a section of the settings file
// and an item of its comma list, so only a name that both store and read back unchanged is taken.

#include "core/ports/prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layoutscheme {

// The message that refuses a name (code page 936), or nothing when it can be stored: not empty, no ",",
// quote, "[", "]", "=" or control character (a line break), only characters of code page 936.
std::optional<std::string> SchemeNameProblem(std::string_view name);

// Whether names holds name, compared without regard to case (as the settings file compares sections).
bool ListsName(const std::vector<std::string>& names, std::string_view name);

// Asks for the name of a new scheme (blanks around it dropped) and refuses, with a message, one that cannot be
// stored or that is listed already. The name to add and save, or nothing (Cancel or refused).
std::optional<std::string> AskNewSchemeName(ports::Prompts& prompts, const std::vector<std::string>& listed);

} // namespace layoutscheme
