#pragma once
// The quota-library maintenance window's logic ("定额库维护"): the groups of the library folder, the libraries
// the chosen group lists, and the commands that add, delete, import, export and edit them. Every change to
// the list is written to the group file at once. Without a group file the commands that would write one are
// switched off. Names are code page 936, paths UTF-8.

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
    const std::vector<std::string>& Libraries() const { return libraries_; }
    int Selected() const { return selected_; }
    const std::string& GroupFile() const { return groupFile_; }
    // Add, import and delete need a group file to record their change.
    bool CanChangeGroup() const { return !groupFile_.empty(); }
    // Without a group file: which file the window expects and why add, import and delete are off (code page
    // 936). Empty while there is a group.
    std::string MissingGroupText() const;
    bool HasSelection() const { return selected_ >= 0 && selected_ < static_cast<int>(libraries_.size()); }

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
    std::string SelectedName() const { return HasSelection() ? libraries_[static_cast<std::size_t>(selected_)] : std::string(); }
    bool Listed(const std::string& name) const;
    void WriteGroup();
    void RefuseName(const std::string& caption);

    ports::Prompts& prompts_;
    std::string folder_;
    std::vector<std::string> groups_;
    int groupIndex_ = -1;
    std::string groupFile_;
    std::vector<std::string> libraries_;
    int selected_ = -1;
};
