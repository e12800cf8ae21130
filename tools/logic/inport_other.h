#pragma once
// Copying parts and items out of a project file into the open project: the state of the import dialog
// without its window. The file is read into a project list of its own; a check tree mirrors it (root: the
// file name; level 1 the parts; level 2 the items; level 3 the details under a summary head) and the
// ticked nodes decide what is copied. The open project only ever receives deep copies.
//
// A node counts as ticked when its state picture is checked or grayed (StateIndex above 1).

#include "core/ports/prompts.h"

#include <memory>
#include <string>

class TAppList;
class TGGList;
class TGGOb;
class TMyCustomTreeView;
class TMyTreeNode;
class TPartOb;

namespace inport {

// Picture indexes the dialog sets directly on its nodes (nothing passed down or up).
inline constexpr int kUncheckedIndex = 1;
inline constexpr int kCheckedIndex = 2;

bool IsTicked(const TMyTreeNode* node);

// Copies the data of the ticked children of node into list, in order: appended when position is -1,
// otherwise inserted at position, which then moves on by one. With recursive set the children's own
// children follow each child, sharing the running position.
void CopyCheckedNodes(const TMyTreeNode* node, TGGList& list, int& position, bool recursive);

enum class LoadOutcome { Loaded, NotLoaded, Damaged };

class TInportOther {
public:
    TInportOther(TMyCustomTreeView& tree, ports::Prompts& prompts);
    ~TInportOther();
    TInportOther(const TInportOther&) = delete;
    TInportOther& operator=(const TInportOther&) = delete;

    // Where the copies go: a project (whole parts, or a new part for the items), a part, the item after
    // which items are inserted. Any may be absent.
    TAppList* Target = nullptr;
    TPartOb* TargetPart = nullptr;
    TGGOb* CurrentItem = nullptr;
    bool KeepEmptyPart = false; // "保留空分部"
    bool InportToAPart = false; // "导入到分部"

    // "工程文件：" and the name of the file read last (code page 936).
    const std::string& PanelText() const { return panelText_; }
    const TAppList* ReadProject() const { return read_.get(); }

    // Reads the project file (UTF-8 path) and fills the tree. The file is only read, never written. A file
    // that cannot be read whole (damaged data, a list cut short, bytes that are no project at all) is Damaged and
    // nothing of it is kept; a refused password leaves the tree empty as NotLoaded (the password prompt has
    // already told the user).
    LoadOutcome LoadProjectFile(const std::string& fileName);
    // "打开": the open-file dialog in "工程文件/", then the read; a damaged file is told to the user.
    void btnOpenClick();
    // Copies what is ticked; false when there is nothing to copy from or to.
    bool DoInport();

private:
    bool InportIntoPart();
    bool InportParts();

    TMyCustomTreeView& tree_;
    ports::Prompts& prompts_;
    std::unique_ptr<TAppList> read_;
    std::string panelText_;
};

// The message for a project file that cannot be read whole.
void ShowDamagedFile(ports::Prompts& prompts);

} // namespace inport
