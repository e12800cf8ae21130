/*
 * Drives the full library editor. It keeps a working copy of the library (work_), its chapter
 * tree, a per-chapter editable grid, a grid of every quota and the navigation tree. Init copies a
 * caller's chapters into work_, or LoadDek reads the library file. Edits touch only work_ and set
 * libraryChanged_. On close, FormCloseQuery asks, SaveLibrary writes the file and CommitToCaller
 * replaces the caller's chapters with copies. The commands_ flags, always changed through
 * ChangeCommands, tell the form what to enable. shownChapter_ is the chapter in the grid;
 * currentChapter_ and currentRow_ are the last selected quota.
 */
#include "libraries/logic/dek_editor.h"
#include "libraries/logic/dek_groups.h"
#include "libraries/logic/library_load.h"

#include "core/model/nav_tree.h"
#include "core/model/section_list.h"
#include "core/store/store_error.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"
#include "ground/project_files.h"
#include "libraries/logic/dek_grid_search.h"

#include <filesystem>

using cp936::gbk;

namespace {

constexpr int kSaveProgressMax = 10000;
// The index DisplayGrid takes for "no chapter": it leaves the grid cleared (-1 would show every chapter).
constexpr int kNoChapter = -2;

// The column titles; the title row and the number column are centred.
void SetHeaders(view::GridModel& grid)
{
    grid.setColCount(kDeGridCols);
    for (int c = 0; c < kDeGridCols; ++c)
        grid.setCell(c, 0, gbk(kDeGridHeaders[c]));
    grid.events().OnGetAlignment = [](int col, int row, view::Align& align) {
        if (row == 0 || col == kDeNumberCol)
            align = view::Align::Center;
    };
}

} // namespace

TDekEditor::TDekEditor(Views views, ports::Prompts& prompts, DekEditorDialogs& dialogs)
    : views_(views), prompts_(prompts), dialogs_(dialogs), work_(std::make_unique<TSectionList>()),
      nav_(std::make_unique<TSecList>())
{
    SetHeaders(views_.sgDeEdit);
    SetHeaders(views_.grdDEDH);
    // The all-quota grid reuses the headers but retitles the number column.
    views_.grdDEDH.setCell(kDeBhCol, 0, gbk("编号"));
    views_.tvSection.OnChange = [this](TMyTreeNode* node) { tvSectionChange(node); };
    views_.tvDEDH.OnChange = [this](TMyTreeNode* node) { tvDEDHChange(node); };
    view::GridEvents& events = views_.sgDeEdit.events();
    // Only the row is tracked; the column is ignored.
    events.OnSelectCell = [this](int, int row, bool&) { SelectCell(row); };
    events.OnCellValidate = [this](int col, int row, std::string& value, bool& valid) {
        CellValidate(col, row, value, valid);
    };
    // Column 0 is never editable, and no column is editable unless a chapter is shown.
    events.OnCanEditCell = [this](int col, int, bool& canEdit) { canEdit = commands_.gridEditable && col > 0; };
}

TDekEditor::~TDekEditor()
{
    // Clearing every handler keeps a destroyed editor from being called back.
    views_.tvSection.OnChange = nullptr;
    views_.tvDEDH.OnChange = nullptr;
    views_.sgDeEdit.events() = {};
    views_.grdDEDH.events() = {};
}

void TDekEditor::Init(const std::string& fileName, TSectionList* list)
{
    callerList_ = list;
    if (list) {
        // Chapters are copied with CopyObject, so edits reach the caller only through
        // CommitToCaller.
        work_->Password = list->Password;
        work_->FileVersion = list->FileVersion;
        for (int i = 0; i < list->Count(); ++i)
            if (const TSectionOb* chapter = list->GetObject(i))
                work_->AddOb(list->CopyObject(chapter));
    }
    // With a caller's list set, LoadDek then skips reading the library file.
    LoadDek(fileName);
}

void TDekEditor::LoadDek(const std::string& fileName)
{
    namespace fs = std::filesystem;
    filePath_ = fileName;
    // The stem is converted from UTF-8 to code page 936; it titles the tree root and names the
    // index file.
    name_ = cp936::fromUtf8Lossy(fs::path(fileName).stem().string());
    // The navigation file beside the library, found whatever the case of its name (".idx"/".IDX").
    navPath_ = fileName.empty() ? std::string()
                                : dekgroups::FilePath(fs::path(fileName).parent_path().string() + "/", name_,
                                                      dekgroups::kIndexExt);
    // If FilePath finds no index file, the path falls back to the library's path with ".idx".
    if (navPath_.empty() && !fileName.empty())
        navPath_ = fs::path(fileName).replace_extension(".idx").string();

    std::error_code ec;
    // A missing file is not an error: the list stays empty. A partial load sets the flag that
    // makes saving ask first.
    if (!navPath_.empty() && fs::exists(navPath_, ec))
        if (auto problem = LoadWholeLibraryFile(*nav_, navPath_, false)) {
            navLoadFailed_ = true;
            ReportLoadProblem(navPath_, *problem);
        }
    if (!callerList_ && !filePath_.empty() && fs::exists(filePath_, ec))
        if (auto problem = LoadWholeLibraryFile(*work_, filePath_, true)) {
            libraryLoadFailed_ = true;
            ReportLoadProblem(filePath_, *problem);
        }
    // This runs after either source, so copied and loaded chapters alike get initials.
    work_->SetMissingPinyin();

    ShowChapterTree();
    DisplayTv(nav_.get(), views_.tvDEDH);
    FillAllQuotas();
    // An empty library disables search, and SelectCell(-1) leaves no current quota.
    if (work_->Count() == 0) {
        ChangeCommands([](Commands& c) {
            c.searchButton = false;
            c.searchMenu = false;
        });
        SelectCell(-1);
        return;
    }
    // Selecting chapter 0 runs tvSectionChange, which fills the grid and the commands.
    SelectChapter(0);
}

void TDekEditor::ReportLoadProblem(const std::string& path, const std::string& problem)
{
    prompts_.messageBox(gbk("文件") + QuotedPath(path) + gbk("没有完整读出：") + problem +
                            gbk("\r\r窗口中只有已读出的内容；保存时会先征得您的同意才覆盖该文件。"),
                        gbk("错误"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
}

void TDekEditor::ChangeCommands(const std::function<void(Commands&)>& change)
{
    // The form is told once per change, after all flags are set.
    change(commands_);
    if (OnCommandsChanged)
        OnCommandsChanged();
}

void TDekEditor::ShowChapterTree()
{
    work_->DisplayTV(views_.tvSection, name_);
}

void TDekEditor::FillAllQuotas()
{
    view::GridModel& grid = views_.grdDEDH;
    // The update scope holds repaints until the function returns. The total is counted first so
    // the rows are sized once.
    view::UpdateScope update(grid);
    int total = 0;
    for (int i = 0; i < work_->Count(); ++i)
        if (const TDEList* quotas = GetDeList(work_->GetObject(i)))
            total += quotas->Count();
    grid.clearRows(1, grid.rowCount() - 1);
    // Rows are numbered across chapters. Example: chapters of 3 and 2 quotas give rows 1 to 5
    // numbered "1" to "5". An empty library still gets 2 rows, with row 1 blank.
    grid.setRowCount(std::max(total + 1, 2));
    int row = 1;
    for (int i = 0; i < work_->Count(); ++i) {
        const TDEList* quotas = GetDeList(work_->GetObject(i));
        for (int k = 0; quotas && k < quotas->Count(); ++k, ++row) {
            const TDEOb* quota = quotas->GetObject(k);
            grid.setCell(kDeNumberCol, row, std::to_string(row));
            grid.setCell(kDeBhCol, row, quota->DEBH);
            grid.setCell(kDeMcCol, row, quota->DEMC);
            grid.setCell(kDeDwCol, row, quota->DW);
        }
    }
}

TMyTreeNode* TDekEditor::RootNode() const
{
    return views_.tvSection.Items().GetFirstNode();
}

TMyTreeNode* TDekEditor::SelectedChapterNode() const
{
    TMyTreeNode* node = views_.tvSection.GetSelected();
    return node && node->GetLevel() == 1 ? node : nullptr;
}

TSectionOb* TDekEditor::SelectedChapter() const
{
    TMyTreeNode* node = SelectedChapterNode();
    // This relies on a chapter node's index under the root equalling the chapter's index in work_.
    return node ? work_->GetObject(node->GetIndex()) : nullptr;
}

TDEList* TDekEditor::ShownQuotas() const
{
    return GetDeList(work_->GetObject(shownChapter_));
}

TDEOb* TDekEditor::CurrentQuota() const
{
    const TDEList* quotas = GetDeList(work_->GetObject(currentChapter_));
    // Grid row 1 is quota 0; a row of 0 or -1 gives no quota.
    return quotas && currentRow_ >= 1 ? quotas->GetObject(currentRow_ - 1) : nullptr;
}

bool TDekEditor::SelectChapter(int index)
{
    TMyTreeNode* root = RootNode();
    TMyTreeNode* node = root && index >= 0 && index < root->GetCount() ? root->GetItem(index) : nullptr;
    if (!node)
        return false;
    // Selecting the node already selected fires no change, so the handler is called directly to
    // refresh.
    if (views_.tvSection.GetSelected() == node)
        tvSectionChange(node);
    else
        views_.tvSection.SetSelected(node);
    return true;
}

void TDekEditor::tvSectionChange(TMyTreeNode* node)
{
    if (!node)
        return;
    view::GridModel& grid = views_.sgDeEdit;
    const bool chapter = node->GetLevel() == 1;
    // The root or any non-chapter node shows chapter 0 read-only. If there is no chapter, -1 makes
    // DisplayGrid get kNoChapter, which leaves the grid cleared.
    shownChapter_ = chapter ? node->GetIndex() : 0;
    if (!work_->GetObject(shownChapter_))
        shownChapter_ = -1;
    work_->DisplayGrid(grid, shownChapter_ >= 0 ? shownChapter_ : kNoChapter);
    ChangeCommands([&](Commands& c) {
        c.gridEditable = chapter;
        c.gridCommands = chapter;
        // Paste is offered only for a chapter and after a quota has been copied.
        c.pasteRow = chapter && copiedQuota_;
        c.chapterCommands = chapter;
        c.searchMenu = work_->Count() > 0;
    });
    grid.setCurrentCell(kDeBhCol, grid.fixedRows());
}

void TDekEditor::SelectCell(int row)
{
    // A selected non-chapter node freezes the current quota; with nothing selected in the tree,
    // rows are still tracked.
    if (views_.tvSection.GetSelected() && !SelectedChapterNode())
        return; // while the root is selected the current quota stays
    currentChapter_ = shownChapter_;
    currentRow_ = row;
}

void TDekEditor::CellValidate(int col, int row, std::string& value, bool& valid)
{
    // Setting valid to false rejects the typed value when no chapter is editable.
    if (!commands_.gridEditable) {
        valid = false;
        return;
    }
    TDEList* quotas = ShownQuotas();
    // Grid row 1 maps to quota 0. A row past the list changes nothing and leaves valid as it came.
    TDEOb* quota = quotas && row >= 1 ? quotas->GetObject(row - 1) : nullptr;
    if (!quota)
        return;
    if (col == kDeBhCol)
        quota->DEBH = value;
    else if (col == kDeMcCol)
        quota->DEMC = value;
    else if (col == kDeDwCol)
        quota->DW = value;
    // Any cell validated in a shown chapter marks the library changed, even a column not stored in
    // the quota.
    libraryChanged_ = true;
}

void TDekEditor::RefreshChapters()
{
    // Every index is reset, so none can point at a chapter from before the refresh.
    currentChapter_ = currentRow_ = shownChapter_ = -1;
    ShowChapterTree();
    if (work_->Count() == 0) {
        work_->DisplayGrid(views_.sgDeEdit, kNoChapter);
        views_.sgDeEdit.setEnabled(false);
        ChangeCommands([](Commands& c) {
            // All commands go back to their defaults, and then search is turned off.
            c = Commands{};
            c.searchButton = false;
            c.searchMenu = false;
        });
        return;
    }
    SelectChapter(0);
}

bool TDekEditor::FormCloseQuery()
{
    if (!libraryChanged_ && !navChanged_)
        return true;
    const ports::MsgResult answer =
        prompts_.messageBox(gbk("是否退出并保存所做修改吗？"), gbk("提示"), ports::MsgIcon::Information,
                            ports::MsgButtons::YesNoCancel);
    // A dialog closed without an answer (None) counts as Cancel and keeps the window open.
    if (answer == ports::MsgResult::Cancel || answer == ports::MsgResult::None)
        return false;
    if (answer == ports::MsgResult::No) {
        // No discards the changes: the flags are cleared and the caller's list stays as it was.
        libraryChanged_ = navChanged_ = false;
        return true;
    }
    // The library is saved first; if that fails, navigation is not tried and the close is refused
    // with the changes kept.
    return SaveLibrary() && SaveNavigation();
}

bool TDekEditor::ConsentToOverwrite(const std::string& path)
{
    // Cancel is the default answer, so declining is the easy path.
    return prompts_.messageBox(gbk("文件") + QuotedPath(path) +
                                   gbk("打开时没有完整读出，保存将用窗口中的内容覆盖它，未读出的部分将丢失。\r\r确实要覆盖吗？"),
                               gbk("警告"), ports::MsgIcon::Warning, ports::MsgButtons::OKCancel,
                               ports::MsgResult::Cancel) == ports::MsgResult::OK;
}

bool TDekEditor::SaveFile(tzqlist& list, const std::string& path, bool& loadFailed, bool showProgress,
                          const char* whatUtf8)
{
    // loadFailed is passed by reference and cleared only after a successful save, so later saves
    // do not ask again.
    if (loadFailed && !ConsentToOverwrite(path))
        return false;
    bool saved = false;
    try {
        saved = list.SaveToFile(path, kSaveProgressMax, showProgress).Saved;
    } catch (const StoreError&) {
    }
    if (!saved) {
        prompts_.messageBox(gbk(whatUtf8) + gbk("未能保存到") + QuotedPath(path) + gbk("！修改仍在窗口中。"), gbk("错误"),
                            ports::MsgIcon::Warning, ports::MsgButtons::OK);
        return false;
    }
    loadFailed = false;
    return true;
}

bool TDekEditor::SaveLibrary()
{
    if (!libraryChanged_)
        return true;
    // An empty file path skips the write but still commits to the caller's list.
    if (!filePath_.empty() && !SaveFile(*work_, filePath_, libraryLoadFailed_, true, "定额库"))
        return false;
    CommitToCaller();
    libraryChanged_ = false;
    return true;
}

bool TDekEditor::SaveNavigation()
{
    // Without a navigation path nothing is written, and this still counts as success.
    if (!navChanged_ || navPath_.empty())
        return true;
    if (!SaveFile(*nav_, navPath_, navLoadFailed_, false, "定额导航"))
        return false;
    navChanged_ = false;
    return true;
}

void TDekEditor::CommitToCaller()
{
    if (!callerList_)
        return;
    // Deleting from the end empties the caller's list before fresh copies go in, so later edits of
    // work_ do not reach it until the next commit.
    while (callerList_->Count() > 0)
        callerList_->DeleteAt(callerList_->Count() - 1);
    for (int i = 0; i < work_->Count(); ++i)
        if (const TSectionOb* chapter = work_->GetObject(i))
            callerList_->AddOb(work_->CopyObject(chapter));
    committed_ = true;
}
