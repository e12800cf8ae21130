#pragma once
// The supplementary-library editor without its window: the library's navigation tree shown under a root
// titled with the library's name, the node commands on it, the grid of every quota of the library, the
// number search and the close. The form owns the tree view and the grid model and forwards its commands.
//
// The library and navigation files sit in the program's "定额库/" folder and are found there whatever the
// letter case of their names (".Dek"/".dek", ".idx"/".IDX"). The navigation file is written at every close,
// unless it did not load whole at open: a damaged file is never saved over. The library file is written only
// when the editor, opened without a list, finds none and creates it empty.

#include "core/ports/prompts.h"
#include "libraries/logic/dek_dialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TSectionList;
class TSecList;
class TMyCustomTreeView;
class TMyTreeNode;
class tzqlist;
class TDeBaseOb;
namespace view {
class Grid;
class GridModel;
}

// The levels of the editor's tree: the root (the library's name, no object), then one level per level of
// the navigation tree.
enum BcTreeLevel { kBcRootLevel = 0, kBcSecLevel = 1, kBcSubLevel = 2, kBcNodeLevel = 3 };

// The first row below the title row whose number (column 1), upper-cased and cut to the length of prefix,
// equals prefix; -1 when none does.
int FindRowByNumberPrefix(const view::Grid& grid, std::string_view prefix);

class TBcDekEditor {
public:
    struct Views {
        TMyCustomTreeView& TvBcDe;
        view::GridModel& sgBcDe;
    };
    // The node-property dialog: true on "确定" with the three fields taken back.
    using OptionDialog = std::function<bool(TDHNodeParams& params)>;

    TBcDekEditor(Views views, ports::Prompts& prompts, OptionDialog optionDialog);
    ~TBcDekEditor();
    TBcDekEditor(const TBcDekEditor&) = delete;
    TBcDekEditor& operator=(const TBcDekEditor&) = delete;

    // Opens the navigation tree and, without a caller's list, the library of that name (code page 936);
    // creates either file when it is missing. False, after a message, when the name cannot name a file.
    bool Init(TSectionList* list, const std::string& name);

    // A row was found for a node or a search: the form scrolls it to the top (node) or selects it whole.
    std::function<void(int row)> OnNodeRowFound;
    std::function<void(int row)> OnSearchRowFound;

    void TvBcDeChange(TMyTreeNode* node);
    void pmAddNodeClick();
    void pmInsertNodeClick();
    void pmDelNodeClick();
    void pmRenNodeClick();
    void PmiSetOptionClick();
    void S1Click();
    void BtnreshedDEClick();
    // Saves the navigation tree (unless it did not load whole); false when it was not written.
    bool FormClose();

    TSecList& Navigation() { return *nav_; }
    // The library the editor loaded itself; nothing while it works with a caller's list and has not reloaded.
    TSectionList* OwnLibrary() const { return own_.get(); }
    const std::string& LibraryPath() const { return libraryPath_; }
    const std::string& NavigationPath() const { return navPath_; }

private:
    void DisplayTree();
    void LoadOwnLibrary();
    void FillGrid();
    // Loads the list; false (after telling the user) when the file did not load whole.
    bool LoadWhole(tzqlist& list, const std::string& path);
    void SaveEmpty(tzqlist& list, const std::string& path);
    TMyTreeNode* SelectedBelowRoot() const;
    // The list that holds the node's object: the navigation tree for level 1, the parent's list below.
    tzqlist* OwnerList(TMyTreeNode* node) const;
    // A new object of the given level named so.
    static std::unique_ptr<TDeBaseOb> NewNode(int level, const std::string& name);

    Views views_;
    ports::Prompts& prompts_;
    OptionDialog optionDialog_;

    TSectionList* callerList_ = nullptr;
    std::unique_ptr<TSectionList> own_;
    std::unique_ptr<TSecList> nav_;
    std::string name_;        // code page 936
    std::string libraryPath_; // UTF-8
    std::string navPath_;     // UTF-8
    bool navLoadFailed_ = false;
};
