/*
 * Drives the supplementary-library editor. Init checks the name, derives both file paths in the
 * program's library folder, loads or creates the navigation file and shows it in the tree. Without
 * a caller's list, Init also loads the library into the grid. Tree nodes hold pointers to the
 * navigation objects, so each node command updates the navigation list and the tree together.
 * Selecting a node moves the grid to the first quota starting with the node's begin number.
 * navLoadFailed_, set at open, stops FormClose from writing a navigation file that did not load
 * whole.
 */
#include "libraries/logic/bc_edit_dek.h"
#include "libraries/logic/dek_groups.h"
#include "libraries/logic/dek_grid_search.h"
#include "libraries/logic/library_load.h"

#include "core/globals/global_var.h"
#include "core/model/nav_tree.h"
#include "core/model/section_list.h"
#include "core/store/store_error.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "core/view/grid_model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"
#include "ground/project_files.h"

#include <filesystem>

using cp936::gbk;
namespace fs = std::filesystem;

namespace {

constexpr int kCreateProgressMax = 1000;
constexpr int kCloseProgressMax = 10000;
// DisplayGrid's index for every chapter of the library.
constexpr int kAllChapters = -1;
// The grid column that FindRowByNumberPrefix searches for quota numbers.
constexpr int kNumberCol = 1;

bool IsFile(const std::string& path)
{
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

} // namespace

int FindRowByNumberPrefix(const view::Grid& grid, std::string_view prefix)
{
    // Only the cell is upper-cased, so callers must pass an upper-case prefix to match letters.
    // Example: cell "tj1-12" with prefix "TJ1-1" gives "TJ1-12".substr(0, 5) == "TJ1-1", a match.
    // A cell shorter than the prefix never matches, and an empty prefix matches the first data
    // row.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (cp936::toUpperAscii(grid.cell(kNumberCol, row)).substr(0, prefix.size()) == prefix)
            return row;
    return -1;
}

TBcDekEditor::TBcDekEditor(Views views, ports::Prompts& prompts, OptionDialog optionDialog)
    : views_(views), prompts_(prompts), optionDialog_(std::move(optionDialog)), nav_(std::make_unique<TSecList>())
{
    view::GridModel& grid = views_.sgBcDe;
    // Row 0 holds the titles, one column per entry of kDeGridHeaders.
    grid.setColCount(std::size(kDeGridHeaders));
    for (int c = 0; c < static_cast<int>(std::size(kDeGridHeaders)); ++c)
        grid.setCell(c, 0, gbk(kDeGridHeaders[c]));
    grid.events().OnGetAlignment = [](int col, int row, view::Align& align) {
        if (row == 0 || col == 0)
            align = view::Align::Center;
    };
    // The handler captures this, which is why the destructor clears it first.
    views_.TvBcDe.OnChange = [this](TMyTreeNode* node) { TvBcDeChange(node); };
}

TBcDekEditor::~TBcDekEditor()
{
    // The handler is cleared before the tree is emptied, so clearing cannot call back into an
    // editor being destroyed.
    views_.TvBcDe.OnChange = nullptr;
    views_.TvBcDe.Clear(); // the nodes point into the navigation tree
    // Resetting the events drops the alignment lambda installed by the constructor.
    views_.sgBcDe.events() = {};
}

bool TBcDekEditor::Init(TSectionList* list, const std::string& name)
{
    // The name is checked before any member changes, so a refused Init leaves the paths empty.
    if (!dekgroups::IsValidLibraryName(name)) {
        prompts_.messageBox(gbk("“") + name + gbk("”不能用作定额库的名称。"), gbk("错误"), ports::MsgIcon::Warning,
                            ports::MsgButtons::OK);
        return false;
    }
    callerList_ = list;
    name_ = name;
    const std::string folder = AppPath + "定额库/";
    std::error_code ec;
    // A failure here is ignored; it shows up as a missing or uncreatable file below.
    fs::create_directories(fs::path(folder), ec);
    navPath_ = dekgroups::FilePath(folder, name, dekgroups::kIndexExt);
    libraryPath_ = dekgroups::FilePath(folder, name, dekgroups::kLibraryExt);

    // A partial load sets navLoadFailed_, which later makes FormClose refuse to save. A missing
    // file is created empty right away.
    if (IsFile(navPath_))
        navLoadFailed_ = !LoadWhole(*nav_, navPath_);
    else
        SaveEmpty(*nav_, navPath_);
    DisplayTree();
    // With a caller's list, own_ stays null and the grid stays empty until BtnreshedDEClick
    // reloads.
    if (!callerList_)
        LoadOwnLibrary();
    return true;
}

bool TBcDekEditor::LoadWhole(tzqlist& list, const std::string& path)
{
    const std::optional<std::string> problem = LoadWholeLibraryFile(list, path, true);
    // nullopt means the whole file was read; otherwise the list keeps what was read and the user
    // is told why.
    if (!problem)
        return true;
    prompts_.messageBox(gbk("文件") + QuotedPath(path) + gbk("没有完整读出：") + *problem +
                            gbk("\r\r窗口中只有已读出的内容，该文件不会被覆盖。"),
                        gbk("错误"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
    return false;
}

void TBcDekEditor::SaveEmpty(tzqlist& list, const std::string& path)
{
    // Only StoreError is swallowed; any other exception still reaches the caller.
    try {
        list.SaveToFile(path, kCreateProgressMax, true);
    } catch (const StoreError&) {
        // the file stays missing; the store has said why
    }
}

void TBcDekEditor::LoadOwnLibrary()
{
    // own_ is replaced on every call, so a reload discards the earlier list. A partial load is
    // still shown, because LoadWhole's result is ignored.
    own_ = std::make_unique<TSectionList>();
    if (IsFile(libraryPath_))
        LoadWhole(*own_, libraryPath_);
    else
        SaveEmpty(*own_, libraryPath_);
    FillGrid();
}

void TBcDekEditor::FillGrid()
{
    view::GridModel& grid = views_.sgBcDe;
    // The data rows are cleared and one blank data row is left, which is what remains if
    // DisplayGrid adds nothing.
    grid.clearRows(grid.fixedRows(), grid.rowCount() - grid.fixedRows());
    grid.setRowCount(grid.fixedRows() + 1);
    if (own_)
        own_->DisplayGrid(grid, kAllChapters);
}

void TBcDekEditor::DisplayTree()
{
    TMyCustomTreeView& tree = views_.TvBcDe;
    tree.BeginUpdate();
    // Clearing first removes the nodes that point at objects of the previous tree.
    tree.Clear();
    // The root carries no data, which is how SelectedBelowRoot and TvBcDeChange tell it apart.
    TMyTreeNode* root = tree.AddChildObject(nullptr, name_, nullptr);
    for (int i = 0; i < nav_->Count(); ++i) {
        TSecNode* sec = nav_->GetObject(i);
        TMyTreeNode* secNode = tree.AddChildObject(root, sec->Mc, sec);
        // A null SubList or NodeList just means no children; the check sits in the loop condition.
        for (int j = 0; sec->SubList && j < sec->SubList->Count(); ++j) {
            TSubNode* sub = sec->SubList->GetObject(j);
            TMyTreeNode* subNode = tree.AddChildObject(secNode, sub->Mc, sub);
            for (int k = 0; sub->NodeList && k < sub->NodeList->Count(); ++k) {
                TNodeOb* node = sub->NodeList->GetObject(k);
                tree.AddChildObject(subNode, node->Mc, node);
            }
        }
    }
    tree.EndUpdate();
    tree.Expand(root, false); // the chapters show at open
}

void TBcDekEditor::TvBcDeChange(TMyTreeNode* node)
{
    // dynamic_cast lets only objects with a number range move the grid; the root and other data
    // are ignored.
    const auto* range = node && node->GetLevel() > kBcRootLevel ? dynamic_cast<const TDeBaseOb*>(node->Data) : nullptr;
    if (!range)
        return;
    // If the begin number starts no row, the grid stays where it was.
    const int row = FindRowByNumberPrefix(views_.sgBcDe, range->BeginDeBh);
    if (row < 0)
        return;
    views_.sgBcDe.setRow(row);
    if (OnNodeRowFound)
        OnNodeRowFound(row);
}

TMyTreeNode* TBcDekEditor::SelectedBelowRoot() const
{
    TMyTreeNode* node = views_.TvBcDe.GetSelected();
    // Every node command except Add uses this, so none of them can act on the root.
    return node && node->GetLevel() > kBcRootLevel && node->Data ? node : nullptr;
}

tzqlist* TBcDekEditor::OwnerList(TMyTreeNode* node) const
{
    // The static_casts rely on levels matching types as built by DisplayTree and pmAddNodeClick:
    // level-1 data are TSecNode, level-2 data are TSubNode.
    switch (node->GetLevel()) {
    case kBcSecLevel:
        return nav_.get();
    case kBcSubLevel:
        return static_cast<TSecNode*>(node->GetParent()->Data)->SubList.get();
    case kBcNodeLevel:
        return static_cast<TSubNode*>(node->GetParent()->Data)->NodeList.get();
    default:
        return nullptr;
    }
}

std::unique_ptr<TDeBaseOb> TBcDekEditor::NewNode(int level, const std::string& name)
{
    std::unique_ptr<TDeBaseOb> ob;
    // Any level past the sub level gets a leaf object.
    if (level == kBcSecLevel)
        ob = std::make_unique<TSecNode>();
    else if (level == kBcSubLevel)
        ob = std::make_unique<TSubNode>();
    else
        ob = std::make_unique<TNodeOb>();
    ob->Mc = name;
    return ob;
}

void TBcDekEditor::pmAddNodeClick()
{
    // Unlike the other commands, Add also accepts the root; a child of the root becomes a chapter
    // in nav_.
    TMyTreeNode* selected = views_.TvBcDe.GetSelected();
    if (!selected)
        return;
    const std::string name = prompts_.inputBox(gbk("新增节点"), gbk("请输入节点名称:"), {});
    if (name.empty())
        return;
    // The new object goes one level below the selected node; below a leaf it becomes the leaf's sibling.
    TMyTreeNode* parent = selected->GetLevel() == kBcNodeLevel ? selected->GetParent() : selected;
    // Example: with a leaf at level 3 selected, the parent is its sub node at level 2, so the new
    // object is level 3. With the root selected, the new object is level 1.
    const int level = parent->GetLevel() + 1;
    tzqlist* list = nullptr;
    if (level == kBcSecLevel) {
        list = nav_.get();
    } else if (level == kBcSubLevel) {
        auto* sec = static_cast<TSecNode*>(parent->Data);
        // Child lists are created on the first added child.
        if (!sec->SubList)
            sec->SubList = std::make_unique<TSubList>();
        list = sec->SubList.get();
    } else {
        auto* sub = static_cast<TSubNode*>(parent->Data);
        if (!sub->NodeList)
            sub->NodeList = std::make_unique<TNodeList>();
        list = sub->NodeList.get();
    }
    // The released object is owned through the list, and the new tree node points at the same
    // object.
    TDeBaseOb* ob = NewNode(level, name).release();
    list->AddOb(ob);
    views_.TvBcDe.AddChildObject(parent, name, ob);
    views_.TvBcDe.Expand(selected, false);
}

void TBcDekEditor::pmInsertNodeClick()
{
    TMyTreeNode* selected = SelectedBelowRoot();
    if (!selected)
        return;
    const std::string name = prompts_.inputBox(gbk("插入节点"), gbk("请输入节点名称:"), {});
    if (name.empty())
        return;
    tzqlist* list = OwnerList(selected);
    TDeBaseOb* ob = NewNode(selected->GetLevel(), name).release();
    // The object goes in at the selected object's index in the list, matching InsertObject's place
    // for it in the tree.
    list->InsertOb(list->IndexOf(selected->Data), ob);
    views_.TvBcDe.InsertObject(selected, name, ob);
}

void TBcDekEditor::pmDelNodeClick()
{
    TMyTreeNode* selected = SelectedBelowRoot();
    if (!selected)
        return;
    const std::string question =
        gbk("删除节点时该章节下的节点将会全部删除！\r\r确实要删除“") + selected->Text() + gbk("”吗?");
    if (prompts_.messageBox(question, gbk("警告"), ports::MsgIcon::Question, ports::MsgButtons::OKCancel) !=
        ports::MsgResult::OK)
        return;
    tzqlist* list = OwnerList(selected);
    TZqOb* ob = selected->Data;
    views_.TvBcDe.DeleteNode(selected); // first, so that no node points at what is freed
    list->DeleteOb(ob);
}

void TBcDekEditor::pmRenNodeClick()
{
    TMyTreeNode* selected = SelectedBelowRoot();
    if (!selected)
        return;
    const std::string name = prompts_.inputBox(gbk("重命名节点"), gbk("输入节点新名称:"), selected->Text());
    if (name == selected->Text())
        return;
    selected->Data->Mc = name;
    views_.TvBcDe.SetNodeText(selected, name);
}

void TBcDekEditor::PmiSetOptionClick()
{
    TMyTreeNode* selected = SelectedBelowRoot();
    auto* ob = selected ? dynamic_cast<TDeBaseOb*>(selected->Data) : nullptr;
    if (!ob || !optionDialog_)
        return;
    // The dialog edits a copy; the object and the node text change only when it returns true.
    TDHNodeParams params{ob->Mc, ob->BeginDeBh, ob->EndDebh};
    if (!optionDialog_(params))
        return;
    ob->Mc = params.Mc;
    ob->BeginDeBh = params.BeginDeBh;
    ob->EndDebh = params.EndDebh;
    views_.TvBcDe.SetNodeText(selected, ob->Mc);
}

void TBcDekEditor::S1Click()
{
    const std::string wanted = prompts_.inputBox(gbk("定额查询条件"), gbk("查询条件:"), {});
    if (wanted.empty())
        return;
    // Numbers are compared in capitals, so a typed "tj" finds "TJ1-1".
    const int row = FindRowByNumberPrefix(views_.sgBcDe, cp936::toUpperAscii(wanted));
    if (row < 0)
        return;
    view::GridModel& grid = views_.sgBcDe;
    // The cursor goes to the first data column, and the selection spans the found row to the last
    // column.
    grid.setCurrentCell(grid.fixedCols(), row);
    grid.setSelection({grid.fixedCols(), row, grid.colCount() - 1, row});
    if (OnSearchRowFound)
        OnSearchRowFound(row);
}

void TBcDekEditor::BtnreshedDEClick()
{
    // The reload replaces own_ even when the editor was opened with a caller's list, so the grid
    // then shows the file.
    LoadOwnLibrary();
}

bool TBcDekEditor::FormClose()
{
    // This returns false with no message, leaving the partly read file untouched.
    if (navLoadFailed_)
        return false;
    bool saved = false;
    try {
        // A thrown StoreError and a false Saved both count as not saved and bring the message
        // below.
        saved = nav_->SaveToFile(navPath_, kCloseProgressMax, true).Saved;
    } catch (const StoreError&) {
    }
    if (!saved)
        prompts_.messageBox(gbk("定额导航未能保存到") + QuotedPath(navPath_) + gbk("！"), gbk("错误"),
                            ports::MsgIcon::Warning, ports::MsgButtons::OK);
    return saved;
}
