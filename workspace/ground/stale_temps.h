#pragma once
// What a killed save or copy leaves behind, and its removal at start. Only the one running instance of the
// program writes into its project folder, so at start every temporary file there is stale: the object
// store's "~Zq????.tmp", the file copy's ".copy-<number>.tmp" and the backup copy's ".~<name>.tmp".

#include <string>
#include <string_view>

namespace stale {

// A file name (without folder) of one of the three temporary forms.
bool IsStaleTempName(std::string_view fileName);

// Removes every file (or symbolic link, never what it points at) of the folder, not below it, whose name
// is a temporary one; the number removed.
int RemoveStaleTemps(const std::string& folder);

} // namespace stale
