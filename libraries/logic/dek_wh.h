#pragma once
// The quota-library maintenance window's logic ("定额库维护"): the groups of the library folder, the libraries
// the chosen group lists, and the commands that add, delete, import, export and edit them. Every change to
// the list is written to the group file at once. Without a group file the commands that would write one are
// switched off. The group file is read whole or not at all: one too large or unreadable is reported and never
// written. Its lines are kept as read (blank lines and lines that are no valid name too) and written back
// unchanged; a command on a line that is no valid name refuses. Names are code page 936, paths UTF-8.

#include "libraries/logic/dek_groups.h"

#include <functional>
#include <string>
#include <vector>

namespace ports {
class Prompts;
}

class TDekWh {
public:
    explicit TDekWh(ports::Prompts& prompts);

    // Opens the library editor on a ".Dek" file (which need not exist yet); unset, editing does nothing.
    std::function<void(const std::string& path)> EditDek;

    // What the window shows.
    const std::vector<std::string>& Groups() const { return groups_; }
    int GroupIndex() const { return groupIndex_; }
    // Every line of the group file as read (the list shows them all).
    std::vector<std::string> Libraries() const;
    int Selected() const { return selected_; }
    const std::string& GroupFile() const { return groupFile_; }
    // Add, import and delete need a group file to record their change, read as a whole.
    bool CanChangeGroup() const { return !groupFile_.empty() && groupRead_; }
    // Without a group file: which file the window expects and why add, import and delete are off (code page
    // 936). Empty while there is a group.
    std::string MissingGroupText() const;
    bool HasSelection() const { return selected_ >= 0 && selected_ < static_cast<int>(lines_.size()); }

    // The library folder and its groups; the first group chosen when there is one.
    void FormCreate();
    void cbbDekChange(int index);
    void lstDekClick(int index) { selected_ = index; }
    void btnEditDekClick();
    void btnAddDekClick();
    void btnDeleteDekClick();
    void btnCheckInDekClick();
    void btnExportDekClick();
    void btnOpenDekFileClick();

private:
    std::string SelectedName() const { return HasSelection() ? lines_[static_cast<std::size_t>(selected_)].text : std::string(); }
    // True when a line is selected and it is a valid name; a selected line that is none is refused with a
    // message.
    bool SelectedUsable(const std::string& caption);
    bool Listed(const std::string& name) const;
    void ReportUnreadGroup(dekgroups::GroupRead status);
    void WriteGroup();
    void RefuseName(const std::string& caption);
    // Whether name can be added to the group file without making it too large to read; told when not.
    bool RoomFor(const std::string& name, const std::string& caption);

    ports::Prompts& prompts_;
    std::string folder_;
    std::vector<std::string> groups_;
    int groupIndex_ = -1;
    std::string groupFile_;
    bool groupRead_ = true;
    std::vector<dekgroups::GroupLine> lines_;
    int selected_ = -1;
};
