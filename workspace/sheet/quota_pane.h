#pragma once
// The sheet's quota pane ("定额导航") and the libraries behind it: the project's library group, the current
// quota library with its navigation tree, the keyword search over it, inserting a quota or a bill item as an
// item, and the supplementary library named in "用户设置.ini" with the command that files an item in it.
// The libraries are the session's when the sheet has one, the pane's own otherwise; either way CurDek,
// CurDekIdx and BcDek show them. A library or navigation file that did not load whole is never written back.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/quota_load_messages.h"
#include "workspace/sheet/sheet_part.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSecList;
class TSectionList;
class TMyTreeNode;
namespace view {
class Grid;
}

namespace sheet {

class ItemCommands;
class TotalsPage;
class SheetContext;

// Deletes every line that does not hold the first term (split at the first ","), then narrows by the rest the
// same way. An empty term deletes nothing; a term is matched by whole characters, case-sensitively.
void FilterResultLines(std::string_view terms, std::vector<std::string>& lines);

// The keyword search's result list: the first term searches the library, each term after a "," narrows the
// lines shown at that moment.
class QuotaSearch {
public:
    // The keyword box changed to text. Nothing happens without a library holding chapters.
    void KeywordChange(const TSectionList* library, std::string_view text);
    void Clear() { results_.clear(); }
    const std::vector<std::string>& Results() const { return results_; }

private:
    std::vector<std::string> results_;
};

class QuotaPane : public SheetPart {
public:
    QuotaPane(ItemCommands& itemCmds, TotalsPage& totals, EditedItem& edit, SheetState& state, ports::Prompts& prompts,
              SheetContext& context);
    ~QuotaPane();

    // The library names of the group (both library combos), the name the quota combo shows, the keyword
    // box, the status-bar text and the search's lines.
    const std::vector<std::string>& LibraryNames() const { return libraryNames_; }
    const std::string& ChosenName() const { return chosen_; }
    const std::string& Keyword() const { return keyword_; }
    const std::string& StatusText() const { return status_; }
    const std::vector<std::string>& Results() const { return search_.Results(); }
    // Bumped whenever the names change, so the window refills its combos only then.
    int NamesSerial() const { return namesSerial_; }

    // The sheet's creation: the group without reloading, then its first library, then the supplementary
    // library (its result becomes BcDekLoaded).
    void OpenLibraries();
    // Fills the library names from the project's group file (a project without a group gets "2002定额库");
    // unless noReload, first reloads the library the quota combo names. A group file that cannot be read is
    // told; each combo keeps its choice while the group names it.
    void LoadLibraryGroup(bool noReload);
    // After the libraries were maintained: the group's names again when its file changed, and the current
    // library when its files changed since it was loaded.
    void ReloadChangedLibrary();
    // Makes the named library current: its quotas in the quota grid, its navigation tree in the chapter tree.
    // A library file that is damaged is told once; a missing one leaves the library empty without a word.
    void cmbInfoPriceChange(const std::string& name);
    void edtKeywordChange(const std::string& text);
    // The quota grid's row whose number begins with the node's first quota number, or with the result
    // line's number; nothing when there is none. The window makes it the grid's top and current row.
    std::optional<int> tvSectionChange(TMyTreeNode* node) const;
    std::optional<int> lstResultClick(int index) const;
    // A double click on a data row of the quota grid or of the bill grid: the row's number "|" name as a new
    // item next to the current one.
    void InsertFromGrid(const view::Grid& grid, int row);
    // The chapter tree's pop-up: rename the node, save the navigation file.
    void PmiRenSectionClick(TMyTreeNode* node);
    void PmiSaveSectionClick();

    // The supplementary library from "用户设置.ini" [常规设置] 补充定额: loaded when the file exists, created
    // empty when it does not. Its file is not written back when it did not load whole.
    bool LoadSupplementaryLibrary();
    bool SaveSupplementaryLibrary();
    // "增加到补充定额库": the current item through the filing command; what was filed is saved at close.
    void mniAddByBcDeClick();

private:
    // The project's group file (UTF-8), found without case; empty when there is none.
    std::string GroupFile() const;
    void HoldLibrary(std::unique_ptr<TSectionList> library, std::unique_ptr<TSecList> index);
    void HoldSupplementary(std::unique_ptr<TSectionList> library);

    std::vector<std::string> libraryNames_;
    std::string chosen_;
    std::string keyword_;
    std::string status_;
    // The group file and the current library's files as they were when last read.
    std::string groupStamp_;
    std::string loadedStamp_;
    int namesSerial_ = 0;
    QuotaSearch search_;
    bool indexWritable_ = false;
    bool supplementaryWritable_ = false;
    // Without a session the pane holds the libraries itself.
    std::unique_ptr<TSectionList> ownLibrary_;
    std::unique_ptr<TSecList> ownIndex_;
    std::unique_ptr<TSectionList> ownSupplementary_;
    ItemCommands& itemCmds_;
    TotalsPage& totals_;
    EditedItem& E; // the item being edited (the item store's)
    ports::Prompts& prompts_;
    SheetContext& cx_; // the window's quota pane controls, the session and the filing command
};

} // namespace sheet
