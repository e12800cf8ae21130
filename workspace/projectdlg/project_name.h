#pragma once
// The check every project name passes before it names a file in the project folder, and the ledger lookup
// by name. Names are code page 936.

#include <string>
#include <string_view>

class TGcList;

namespace projectdlg {

// Not empty after trimming blanks, none of \ / : * ? < > | and no control character in it, and all of it
// code page 936 text. Every name that becomes a file name passes it, typed or read from a file.
bool IsValidProjectName(std::string_view name);

// The name without leading and trailing blanks.
std::string TrimName(std::string_view name);

// Index of the first ledger entry of that name, single-byte letters compared without case (as project
// files are found); -1 when there is none or no list.
int FindGcIndex(std::string_view name, const TGcList* list);

} // namespace projectdlg
