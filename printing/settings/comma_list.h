#pragma once
// The comma lists of the settings files ("A4,B5", the common units): code page 936 text split at ",".
// Empty items are skipped, line-break characters at the start of an item are dropped, and a part in single
// or double quotes stays together even when it holds a comma (the quotes stay part of the item).

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitCommaList(std::string_view text);
