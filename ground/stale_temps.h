#pragma once
// What a killed save or copy leaves behind, and its removal at start. Only the one running instance of the
// program writes into its folders, so at start every temporary file there is stale: the object store's
// "~Zq????.tmp", the file copy's ".copy-<number>.tmp", the backup copy's ".~<name>.tmp" and the whole-file
// save's "<name>.tmp<process>-<number>-<attempt>".

#include <string>
#include <string_view>
#include <vector>

namespace stale {

// A file name (without folder) of one of the temporary forms.
bool IsStaleTempName(std::string_view fileName);

// Removes every file (or symbolic link, never what it points at) of the folder, not below it, whose name
// is a temporary one; the number removed.
int RemoveStaleTemps(const std::string& folder);

// The folders below the program folder the program writes into (with a trailing '/'), the program folder
// itself (""), where the settings files live, among them.
const std::vector<std::string>& WrittenFolders();

// RemoveStaleTemps over every written folder of the program folder appPath (ending in '/'); the number removed.
int RemoveStaleTempsAtStart(const std::string& appPath);

} // namespace stale
