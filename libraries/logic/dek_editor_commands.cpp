// The editor's chapter, quota and navigation commands and the quota search.
#include "libraries/logic/dek_editor.h"

#include "core/model/nav_tree.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"
#include "libraries/logic/dek_grid_search.h"

#include <memory>

using cp936::gbk;

namespace {

// Writes the number, name and unit of a quota into the given grid row; the sequence number column
// is left as it is.
void ShowQuotaCells(view::GridModel& grid, int row, const TDEOb& quota)
{
    grid.setCell(kDeBhCol, row, quota.DEBH);
    grid.setCell(kDeMcCol, row, quota.DEMC);
    grid.setCell(kDeDwCol, row, quota.DW);
}

// A chapter may have no quota list at all; the first quota added or pasted into it creates an
// empty one here, so callers always get a list to append to.
TDEList& EnsureQuotaList(TSectionOb& chapter)
{
    if (!chapter.DeList)
        chapter.DeList = std::make_unique<TDEList>();
    return *chapter.DeList;
}

} // namespace

// ---- chapters ----

std::unique_ptr<TSectionOb> TDekEditor::AskNewChapter(const std::string& proposedName)
{
    // Name and index go through the dialog by reference; the index starts empty. Returns nothing
    // on Cancel, otherwise a chapter the caller owns.
    std::string name = proposedName;
    std::string index;
    if (!dialogs_.SetSection(name, index))
        return nullptr;
    auto chapter = std::make_unique<TSectionOb>();
    chapter->SectionMC = name;
    chapter->SectionBH = index;
    return chapter;
}

void TDekEditor::pmAddSectionClick()
{
    std::unique_ptr<TSectionOb> chapter = AskNewChapter(gbk("新章节"));
    if (!chapter)
        return;
    // The name is copied before `release()`, because after that `chapter` is empty and the tree
    // node still needs the text.
    const std::string name = chapter->SectionMC;
    work_->AddOb(chapter.release());
    libraryChanged_ = true;
    // Both the list and the root's children are appended to, so the new node's position matches
    // the chapter's index in the list.
    TMyTreeNode* node = views_.tvSection.AddChildObject(RootNode(), name, nullptr);
    views_.tvSection.SetSelected(node);
}

void TDekEditor::pmInsertSectionClick()
{
    TMyTreeNode* selected = SelectedChapterNode();
    if (!selected)
        return;
    std::unique_ptr<TSectionOb> chapter = AskNewChapter(gbk("新章节"));
    if (!chapter)
        return;
    const std::string name = chapter->SectionMC;
    // The chapter goes into the list at the selected node's index, and the tree node is inserted
    // at the selected node, keeping the tree and the list in step.
    work_->InsertOb(selected->GetIndex(), chapter.release());
    libraryChanged_ = true;
    // Inserting shifts the indexes of the chapters behind it, so a stored (chapter, row) binding
    // could name a different chapter; it is dropped.
    currentChapter_ = -1;
    TMyTreeNode* node = views_.tvSection.InsertObject(selected, name, nullptr);
    views_.tvSection.SetSelected(node);
}

void TDekEditor::pmDelSectionClick()
{
    TMyTreeNode* selected = SelectedChapterNode();
    if (!selected)
        return;
    const std::string question =
        gbk("删除章节时该章节下的定额将会全部删除！\r\r确实要删除“") + selected->Text() + gbk("”吗?");
    if (prompts_.messageBox(question, gbk("警告"), ports::MsgIcon::Question, ports::MsgButtons::OKCancel) !=
        ports::MsgResult::OK)
        return;
    const int index = selected->GetIndex();
    // The current quota's binding is cleared before the chapter goes, since its index would name a
    // deleted or shifted chapter.
    currentChapter_ = currentRow_ = -1;
    work_->DeleteAt(index);
    libraryChanged_ = true;
    views_.tvSection.DeleteNode(selected);
    // Deleting the node can leave another node selected; that node is shown explicitly so the grid
    // no longer shows the removed chapter's quotas.
    if (TMyTreeNode* now = views_.tvSection.GetSelected())
        tvSectionChange(now);
}

void TDekEditor::pmCopySectionClick()
{
    if (TSectionOb* chapter = SelectedChapter()) {
        // The clipboard keeps what `CopyObject` returns, owned by the editor, and the paste
        // command becomes available.
        copiedChapter_.reset(work_->CopyObject(chapter));
        ChangeCommands([](Commands& c) { c.pasteSection = true; });
    }
}

void TDekEditor::pmPasteSectionClick()
{
    if (!copiedChapter_)
        return;
    // Each paste adds a new object made from the clipboard, so the clipboard itself stays with the
    // editor and can be pasted again. It always goes to the end of the list and of the root's
    // children.
    TSectionOb* copy = work_->CopyObject(copiedChapter_.get());
    work_->AddOb(copy);
    libraryChanged_ = true;
    views_.tvSection.AddChildObject(RootNode(), copy->SectionMC, nullptr);
}

void TDekEditor::pmRenameClick()
{
    TMyTreeNode* node = SelectedChapterNode();
    TSectionOb* chapter = SelectedChapter();
    if (!chapter)
        return;
    std::string name = chapter->SectionMC;
    std::string index = chapter->SectionBH;
    // Cancel leaves the chapter untouched; the edited name and index are written back only after
    // OK.
    if (!dialogs_.SetSection(name, index))
        return;
    chapter->SectionMC = name;
    chapter->SectionBH = index;
    libraryChanged_ = true;
    views_.tvSection.SetNodeText(node, name);
}

// ---- quotas ----

void TDekEditor::btnAddRowClick()
{
    // The grid commands flag gates the button even if it is called while disabled; the chapter is
    // the one the grid shows.
    TSectionOb* chapter = commands_.gridCommands ? work_->GetObject(shownChapter_) : nullptr;
    if (!chapter)
        return;
    view::GridModel& grid = views_.sgDeEdit;
    TDEList& quotas = EnsureQuotaList(*chapter);
    quotas.AddOb(new TDEOb());
    libraryChanged_ = true;
    // A disabled grid shows no quota yet, but it already has row 1 under the title. The first
    // quota takes that row, numbered "1", instead of adding one.
    if (!grid.enabled()) {
        grid.setEnabled(true);
        grid.setCell(kDeNumberCol, 1, "1");
        return;
    }
    // Otherwise one row is appended and numbered by its index. For example, a title row plus 3
    // quotas gives rowCount 4; it becomes 5 and row 4 shows "4".
    grid.setRowCount(grid.rowCount() + 1);
    grid.setCell(kDeNumberCol, grid.rowCount() - 1, std::to_string(grid.rowCount() - 1));
}

void TDekEditor::btnInsertRowClick()
{
    TDEList* quotas = commands_.gridCommands ? ShownQuotas() : nullptr;
    if (!quotas)
        return;
    view::GridModel& grid = views_.sgDeEdit;
    // A current row inside the title area is treated as the first quota row; grid row r shows
    // quota r - 1.
    const int row = std::max(grid.row(), grid.fixedRows());
    // Inserting at Count appends; anything beyond is refused. With 3 quotas, grid row 4 inserts at
    // index 3 and row 5 does nothing.
    if (row - 1 > quotas->Count())
        return;
    quotas->InsertOb(row - 1, new TDEOb());
    grid.insertRows(row, 1); // numbers stay as they are until the chapter is shown again
    libraryChanged_ = true;
}

void TDekEditor::btnDelRowClick()
{
    TDEList* quotas = commands_.gridCommands ? ShownQuotas() : nullptr;
    view::GridModel& grid = views_.sgDeEdit;
    const int row = grid.row();
    // Row 0 is the title. `GetObject` returns nothing for a row that shows no quota, such as the
    // empty row of a chapter without quotas.
    if (!quotas || row < 1 || !quotas->GetObject(row - 1))
        return;
    quotas->DeleteAt(row - 1);
    libraryChanged_ = true;
    // The grid keeps at least one row under the title, so the last quota row is cleared instead of
    // removed.
    if (grid.rowCount() > grid.fixedRows() + 1)
        grid.removeRows(row, 1);
    else
        grid.clearRows(row, 1);
    // The row the grid reports after the removal is passed on, which can differ from `row` when
    // the last row went.
    SelectCell(grid.row());
}

void TDekEditor::btnCopyRowClick()
{
    const TDEOb* quota = commands_.gridCommands ? CurrentQuota() : nullptr;
    if (!quota)
        return;
    // `CopySelf` returns the base type; the copy of a quota is a quota, hence the cast.
    copiedQuota_.reset(static_cast<TDEOb*>(quota->CopySelf()));
    ChangeCommands([](Commands& c) { c.pasteRow = true; });
}

void TDekEditor::btnPasteRowClick()
{
    TSectionOb* chapter = commands_.gridCommands ? work_->GetObject(shownChapter_) : nullptr;
    if (!chapter || !copiedQuota_)
        return;
    view::GridModel& grid = views_.sgDeEdit;
    TDEOb* quota = CurrentQuota();
    // With no current quota (an empty chapter, or a row past the last quota), a new quota is
    // appended and becomes current. For example, a chapter with 2 quotas gets row 3, and the grid
    // grows to 4 rows if it had fewer.
    if (!quota) {
        TDEList& quotas = EnsureQuotaList(*chapter);
        quota = new TDEOb();
        quotas.AddOb(quota);
        int row = quotas.Count(); // the row that shows it, also when the grid held no quota yet
        if (!grid.enabled())
            grid.setEnabled(true);
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        grid.setCell(kDeNumberCol, row, std::to_string(row));
        grid.setCurrentCell(grid.col(), row);
    }
    // Only number, name and unit are taken from the clipboard; pasting onto an existing quota
    // overwrites just these three fields.
    quota->DEMC = copiedQuota_->DEMC;
    quota->DEBH = copiedQuota_->DEBH;
    quota->DW = copiedQuota_->DW;
    libraryChanged_ = true;
    // `grid.row()` is the target row: the current one, or the row just made current above.
    ShowQuotaCells(grid, grid.row(), *quota);
}

// ---- search ----

bool TDekEditor::FindInShownChapter(int afterRow)
{
    view::GridModel& grid = views_.sgDeEdit;
    // Callers set `search_` before calling. A match moves the current cell to the searched field's
    // column in that row.
    const int row = FindDeRow(grid, search_->field, search_->text, search_->exact, afterRow);
    if (row < 0)
        return false;
    grid.setCurrentCell(ColumnOf(search_->field), row);
    return true;
}

void TDekEditor::ForgetSearch(const char* messageUtf8)
{
    prompts_.messageBox(gbk(messageUtf8), gbk("查找提示"), ports::MsgIcon::None, ports::MsgButtons::OK);
    // After the message the request is forgotten and "find next" is hidden, so the user must start
    // a new search.
    search_.reset();
    ChangeCommands([](Commands& c) { c.searchNext = false; });
}

void TDekEditor::btnSearchClick()
{
    if (work_->Count() == 0)
        return;
    TMyTreeNode* selected = views_.tvSection.GetSelected();
    // The dialog learns whether the root node (level 0) is selected, and returns nothing on
    // Cancel.
    search_ = dialogs_.SearchDe(selected && selected->GetLevel() == 0);
    if (!search_)
        return;
    bool found = false;
    if (search_->wholeLibrary) {
        // Chapters are shown one after another from the first; `SelectChapter` fails past the last
        // one. The loop stops at the first chapter with a match, leaving it shown with the
        // matching row current.
        for (int chapter = 0; !found && SelectChapter(chapter); ++chapter)
            found = FindInShownChapter(0);
        if (!found)
            return ForgetSearch("在当前定额库中未查找到相关的记录！");
    } else if (!FindInShownChapter(0)) {
        return ForgetSearch("在当前章节未查找到相关的记录！");
    }
    ChangeCommands([](Commands& c) { c.searchNext = true; });
}

void TDekEditor::pmSearchNextClick()
{
    // Without a request, or with an empty text, there is nothing to continue.
    if (!search_ || search_->text.empty())
        return;
    if (!search_->wholeLibrary) {
        if (!FindInShownChapter(views_.sgDeEdit.row()))
            ForgetSearch("在当前章节未查找到相关的记录！");
        return;
    }
    // The rest of the shown chapter is searched first, then the following chapters from their
    // first row. There is no wrap to earlier chapters, so the search ends at the last chapter.
    bool found = FindInShownChapter(views_.sgDeEdit.row());
    for (int chapter = shownChapter_ + 1; !found && SelectChapter(chapter); ++chapter)
        found = FindInShownChapter(0);
    if (!found)
        ForgetSearch("继续查找时未找到相关的记录，请尝试重新查找。");
}

// ---- navigation ----

void TDekEditor::tvDEDHChange(TMyTreeNode* node)
{
    // Only nodes whose object is a `TDeBaseOb` carry a quota-number range; other nodes move
    // nothing.
    const auto* range = node ? dynamic_cast<const TDeBaseOb*>(node->Data) : nullptr;
    if (!range)
        return;
    view::GridModel& grid = views_.grdDEDH;
    const std::string& begin = range->BeginDeBh;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        // Each row's number is upper-cased (ASCII only) and its prefix compared with the range's
        // begin number as stored. For example, begin "A1" matches "a1-3". The end number plays no
        // part.
        if (cp936::toUpperAscii(grid.cell(kDeBhCol, row)).substr(0, begin.size()) != begin)
            continue;
        view::UpdateScope update(grid);
        grid.setCurrentCell(grid.col(), row);
        // Lets the form scroll the found row to the top.
        if (OnNavRowFound)
            OnNavRowFound(row);
        return;
    }
}

void TDekEditor::AddDHNode(TMyTreeNode* target)
{
    // The target's object decides the level. No target adds a top-level `TSecNode` to `nav_`. A
    // `TSecNode` gets a `TSubNode` in its SubList, and a `TSubNode` gets a `TNodeOb` in its
    // NodeList; each sublist is created on first use.
    TZqOb* parent = target ? target->Data : nullptr;
    std::unique_ptr<TDeBaseOb> ob;
    tzqlist* list = nullptr;
    if (!target) {
        ob = std::make_unique<TSecNode>();
        list = nav_.get();
    } else if (auto* sec = dynamic_cast<TSecNode*>(parent)) {
        if (!sec->SubList)
            sec->SubList = std::make_unique<TSubList>();
        ob = std::make_unique<TSubNode>();
        list = sec->SubList.get();
    } else if (auto* sub = dynamic_cast<TSubNode*>(parent)) {
        if (!sub->NodeList)
            sub->NodeList = std::make_unique<TNodeList>();
        ob = std::make_unique<TNodeOb>();
        list = sub->NodeList.get();
    } else {
        return; // nothing below the third level
    }
    // The dialog comes after the level is chosen; on Cancel the unlinked object is freed by its
    // `unique_ptr`.
    TDHNodeParams params;
    if (!dialogs_.ShowSetDHNode(params))
        return;
    ob->Mc = params.Mc;
    ob->BeginDeBh = params.BeginDeBh;
    ob->EndDebh = params.EndDebh;
    // The pointer is kept before `release()` so the new tree node can carry the object the list
    // now owns.
    TDeBaseOb* added = ob.get();
    list->AddOb(ob.release());
    views_.tvDEDH.AddChildObject(target, added->Mc, added);
    navChanged_ = true;
}

void TDekEditor::mmiAddChild_DEDHClick()
{
    AddDHNode(views_.tvDEDH.GetSelected());
}

void TDekEditor::mmiAdd_DEDHClick()
{
    // Adds a sibling under the selected node's parent. A top-level selection has no parent, so a
    // new top-level node results, as it does with no selection.
    TMyTreeNode* selected = views_.tvDEDH.GetSelected();
    AddDHNode(selected ? selected->GetParent() : nullptr);
}

void TDekEditor::mmiSetNode_DEDHClick()
{
    TMyTreeNode* node = views_.tvDEDH.GetSelected();
    auto* ob = node ? dynamic_cast<TDeBaseOb*>(node->Data) : nullptr;
    if (!ob)
        return;
    // The dialog starts from the node's current values; Cancel leaves the object unchanged.
    TDHNodeParams params{ob->Mc, ob->BeginDeBh, ob->EndDebh};
    if (!dialogs_.ShowSetDHNode(params))
        return;
    ob->Mc = params.Mc;
    ob->BeginDeBh = params.BeginDeBh;
    ob->EndDebh = params.EndDebh;
    views_.tvDEDH.SetNodeText(node, ob->Mc);
    navChanged_ = true;
}

void TDekEditor::mmiDelete_DEDHClick()
{
    TMyTreeNode* node = views_.tvDEDH.GetSelected();
    TZqOb* ob = node ? node->Data : nullptr;
    if (!ob)
        return;
    // The object is removed from the list that holds it, chosen by the parent's type; top-level
    // nodes live in `nav_`.
    TMyTreeNode* parentNode = node->GetParent();
    TZqOb* parent = parentNode ? parentNode->Data : nullptr;
    tzqlist* list = nav_.get();
    if (auto* sec = dynamic_cast<TSecNode*>(parent))
        list = sec->SubList.get();
    else if (auto* sub = dynamic_cast<TSubNode*>(parent))
        list = sub->NodeList.get();
    views_.tvDEDH.DeleteNode(node);
    // A parent whose sublist was never created gives a null list, and then nothing is removed from
    // any list.
    if (list)
        list->DeleteOb(ob);
    navChanged_ = true;
}
