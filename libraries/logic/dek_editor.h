#pragma once
// The quota-library editor without its window: one library's chapters and quotas, its three-level
// navigation tree, imports from formatted text, chapter files and other libraries, the quota search and the
// close decision. The form owns the views (the chapter tree, the navigation tree and the two grids, all
// GUI-free here) and forwards its commands; it shows what Commands() says.
//
// The library is edited on a working list. When the caller passed its own list, the editor starts from a
// copy of it and gives the edits to that same list object only when the user saves them on close; "No"
// leaves the caller's list as it was. The current quota is bound by (chapter, row) and looked up when used.
// A library or navigation file that did not load whole is reported at open and is written over only after
// a second, explicit question.

#include "libraries/logic/dek_dialogs.h"

#include "core/ports/prompts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TSectionList;
class tzqlist;
class TSectionOb;
class TSecList;
class TDEList;
class TDEOb;
class TMyCustomTreeView;
class TMyTreeNode;
namespace view {
class GridModel;
}

class TDekEditor {
public:
    // The views the form shows: the chapter tree, the navigation tree, the quota grid of one chapter and the
    // grid of every quota beside the navigation tree.
    struct Views {
        TMyCustomTreeView& tvSection;
        TMyCustomTreeView& tvDEDH;
        view::GridModel& sgDeEdit;
        view::GridModel& grdDEDH;
    };

    // What the form enables and shows.
    struct Commands {
        bool gridEditable = false;    // the quota grid takes edits (else read-only, whole rows)
        bool gridCommands = false;    // add, insert, delete, copy
        bool pasteRow = false;        // paste a quota
        bool chapterCommands = false; // settings, insert, delete, copy, export: a chapter node is selected
        bool pasteSection = false;    // paste a chapter
        bool searchButton = true;     // "查询(&S)"
        bool searchMenu = true;       // "定额查询(&S)" shown
        bool searchNext = false;      // "查找下一条(&N)" shown
    };

    TDekEditor(Views views, ports::Prompts& prompts, DekEditorDialogs& dialogs);
    ~TDekEditor();
    TDekEditor(const TDekEditor&) = delete;
    TDekEditor& operator=(const TDekEditor&) = delete;

    // Adopts the caller's list when given (the editor works on a copy of it), then opens the file: the
    // navigation tree from the ".idx" beside it, the library itself when no list was given.
    void Init(const std::string& fileName, TSectionList* list);

    const Commands& commands() const { return commands_; }
    std::function<void()> OnCommandsChanged;
    // The navigation lookup moved grdDEDH's current row; the form scrolls it to the top.
    std::function<void(int row)> OnNavRowFound;

    // Chapter commands (the chapter tree's menu).
    void pmAddSectionClick();
    void pmInsertSectionClick();
    void pmDelSectionClick();
    void pmCopySectionClick();
    void pmPasteSectionClick();
    void pmRenameClick();
    void pmCheckInClick();
    void pmExportClick();
    void N8Click(); // formatted text import
    void pmiMegDekClick();

    // Quota commands (the grid's buttons and menu).
    void btnAddRowClick();
    void btnInsertRowClick();
    void btnDelRowClick();
    void btnCopyRowClick();
    void btnPasteRowClick();
    void btnSearchClick();
    void pmSearchNextClick();

    // Navigation commands.
    void mmiAddChild_DEDHClick();
    void mmiAdd_DEDHClick();
    void mmiDelete_DEDHClick();
    void mmiSetNode_DEDHClick();

    // The close question and, on Yes, the saving. True when the window may close: nothing changed, "No"
    // (edits dropped) or "Yes" with everything saved. A failed save is reported with its path and keeps the
    // window open with the edits.
    bool FormCloseQuery();

    // The list the editor works on.
    TSectionList& Library() { return *work_; }
    TSecList& Navigation() { return *nav_; }
    bool LibraryChanged() const { return libraryChanged_; }
    bool NavigationChanged() const { return navChanged_; }
    // Whether the caller's list received edits (a "Yes" on close).
    bool CommittedToCaller() const { return committed_; }
    // The current quota: the shown chapter's quota in the current row; nothing when there is none.
    TDEOb* CurrentQuota() const;
    // The chapter shown in the quota grid (the first one while the root is selected); -1 for none.
    int ShownChapter() const { return shownChapter_; }
    const std::string& LibraryName() const { return name_; }

private:
    void LoadDek(const std::string& fileName);
    void ReportLoadProblem(const std::string& path, const std::string& problem);
    bool SaveFile(tzqlist& list, const std::string& path, bool& loadFailed, bool showProgress,
                  const char* whatUtf8);
    bool SaveLibrary();
    bool SaveNavigation();
    bool ConsentToOverwrite(const std::string& path);
    void CommitToCaller();

    void tvSectionChange(TMyTreeNode* node);
    void tvDEDHChange(TMyTreeNode* node);
    void SelectCell(int row);
    void CellValidate(int col, int row, std::string& value, bool& valid);
    void ShowChapterTree();
    void RefreshChapters(); // after an import or a merge: the tree anew, the first chapter shown
    void FillAllQuotas();
    void ChangeCommands(const std::function<void(Commands&)>& change);

    TMyTreeNode* RootNode() const;
    TMyTreeNode* SelectedChapterNode() const; // nothing unless a chapter node is selected
    TSectionOb* SelectedChapter() const;
    TDEList* ShownQuotas() const;
    bool SelectChapter(int index); // selects and shows it; false past the last chapter
    bool FindInShownChapter(int afterRow);
    void ForgetSearch(const char* messageUtf8);
    void AddDHNode(TMyTreeNode* target);
    // The chapter dialog with the proposed name and an empty index: the new chapter, nothing on Cancel.
    std::unique_ptr<TSectionOb> AskNewChapter(const std::string& proposedName);

    Views views_;
    ports::Prompts& prompts_;
    DekEditorDialogs& dialogs_;

    TSectionList* callerList_ = nullptr;
    std::unique_ptr<TSectionList> work_;
    std::unique_ptr<TSecList> nav_;
    std::string filePath_; // UTF-8
    std::string navPath_;  // UTF-8
    std::string name_;     // code page 936
    bool libraryLoadFailed_ = false;
    bool navLoadFailed_ = false;

    bool libraryChanged_ = false;
    bool navChanged_ = false;
    bool committed_ = false;

    int shownChapter_ = -1;
    int currentChapter_ = -1; // the current quota: (chapter, grid row)
    int currentRow_ = -1;
    std::unique_ptr<TDEOb> copiedQuota_;
    std::unique_ptr<TSectionOb> copiedChapter_;
    std::optional<DeSearchRequest> search_;

    Commands commands_;
};
