#pragma once
// The dialogs of the project tools that the sheet opens: copying items from a project file, importing
// parts from another project, and the expression wizard. The tools fill this in; until they do, the
// sheet's entries for them stay switched off.

#include <string>

class TAppList;
class TGGOb;
class TPartOb;

namespace sheet {

class ProjectTools {
public:
    virtual ~ProjectTools() = default;

    // Items of the project file (UTF-8 path) copied into the part at the item; true when something was.
    virtual bool MultiCopyGG(const std::string& projectFile, TPartOb* part, TGGOb* item) = 0;
    // Parts of another project imported into the project; true when something was.
    virtual bool InportFromOther(TAppList& project, TPartOb* part) = 0;
    // The wizard on the part and item: 0 or less nothing done, 1 the item changed, 2 expressions changed.
    virtual int GGJssXD(TAppList& project, TPartOb* part, TGGOb* item) = 0;
};

} // namespace sheet
