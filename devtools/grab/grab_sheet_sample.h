#pragma once
// What every sample sheet of the grab tool starts from: a project open on its ledger entry and the layout
// of the default scheme (widths, colours, result format).

class TGcOb;
class TAppList;

// The sample's program folder (a temporary folder of the tool's own) becomes the program folder.
void UseSampleProgramFolder();
void OpenSampleProject(TGcOb& entry, TAppList& project);

#include <string>

// A sample quota library "土建2002定额库" (.Dek and .idx) in the folder (with a trailing "/"); its ".Dek" path.
std::string WriteSampleLibrary(const std::string& folder);
// The sample library and two library groups in the program folder's "定额库".
void WriteSampleLibraryFolder();
