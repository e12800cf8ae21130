#pragma once
// File-name masks as the platform the file formats come from matches them: letters without case, "*" any
// run of characters, "?" one character or, once the name is used up, none. Every other character of
// the mask ("[" and "]" among them) stands for itself. Names and masks are UTF-8; a byte that starts
// no UTF-8 character counts as one character.

#include <string_view>

bool MatchesMask(std::string_view name, std::string_view mask);
