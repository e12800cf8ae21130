#include "workspace/sheet/parts_tree.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/item_navigation.h"
#include "workspace/sheet/item_search.h"
#include "workspace/sheet/item_store.h"
#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/variable_settling.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/store/zq_ob.h"
#include "core/view/tree_view.h"

namespace sheet {

void PartsTree::DispTv()
{
    tree_.Clear();
    auto onChange = std::move(tree_.OnChange);
    tree_.OnChange = nullptr;
    S.LastNode = nullptr;
    // A project shown anew: its items naming variables are evaluated with them before they are shown.
    ForgetSettledVariables();
    struct Reattach {
        TMyCustomTreeView& tree;
        std::function<void(TMyTreeNode*)>& handler;
        ~Reattach() { tree.OnChange = std::move(handler); }
    } reattach{tree_, onChange};
    TTreeUpdate update(tree_);
    if (!CurGcOb)
        return;
    TMyTreeNode* project = tree_.AddObject(nullptr, CurGcOb->Mc, CurGcOb);
    tree_.SetImages(project, 1, 1);
    W.Caption = CurGcOb->Mc;
    if (CurAppList) {
        for (int i = 0; i < CurAppList->Count(); ++i) {
            TPartOb* part = CurAppList->GetObject(i);
            if (!part)
                continue;
            TMyTreeNode* node = tree_.AddChildObject(project, part->Mc, part);
            tree_.SetObjectIndex(node, i);
            tree_.SetImages(node, 1, 0);
            if (part->IsRefer) {
                S.RefPart = part;
                tree_.SetImages(node, 3, 2);
            }
        }
    }
    tree_.Expand(project, true);
}

void PartsTree::PmState(TMyTreeNode* Node)
{
    if (!Node)
        return;
    const int level = tree_.NodeLevel(Node);
    if (level != 0 && level != 1)
        return;
    const bool part = level == 1;
    W.TreeMenu.rename = part;
    W.TreeMenu.setRefer = part;
    W.TreeMenu.addPart = true;
    W.TreeMenu.insertPart = part;
    W.TreeMenu.deletePart = part;
    W.TreeMenu.copyPart = part;
    W.TreeMenu.pastePart = static_cast<bool>(S.CopiedPart);
    tree_.SetReadOnly(!part);
}

void PartsTree::MyTvChange(TMyTreeNode* Node)
{
    if (Node == S.LastNode)
        return;
    struct AtEnd {
        PartsTree& c;
        ~AtEnd() { c.ShowPage(true); }
    } atEnd{*this};
    PmState(Node);
    cells_.HideCellEditors();
    search_.ForgetSearch(); // another part: another list, and the search starts anew
    {
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnTopLeftChanged);
        view_.scrollToCell(calccol::Location, 1);
    }
    W.FocusTimer.enabled = false;
    cells_.ClearText(EditorId::Gg);
    cells_.RetagName(0);
    S.LastNode = Node;
    items_.MakeCurrent(nullptr);
    TreeSelOb = nullptr;
    if (!Node)
        return;
    const int level = tree_.NodeLevel(Node);
    if (level == 0) {
        S.CurPart = nullptr;
        W.ActivePage = SheetPage::Totals;
        W.ItemTabVisible = false;
        TreeSelOb = CurGcOb;
    } else if (level == 1) {
        W.ItemTabVisible = true;
        S.CurPart = CurAppList ? CurAppList->GetObject(tree_.NodeIndex(Node)) : nullptr;
        TreeSelOb = S.CurPart;
    }
}

void PartsTree::MyTvEdited(TMyTreeNode* Node, const std::string& S)
{
    // A node the part commands added may carry no object until the tree is rebuilt: nothing to rename then.
    if (!Node || !tree_.GetSelected())
        return;
    if (TZqOb* ob = tree_.NodeData(Node))
        ob->Mc = S;
}

void PartsTree::pmHideTreeClick() { W.TreeVisible = !W.TreeVisible; }

void PartsTree::pmiHideDeDHClick() { W.QuotaPaneVisible = !W.QuotaPaneVisible; }

void PartsTree::cbMaxInputClick(bool checked)
{
    W.MaxInput = checked;
    if (checked) {
        if (W.TreeVisible)
            pmHideTreeClick();
        if (W.QuotaPaneVisible)
            pmiHideDeDHClick();
    } else {
        if (!W.TreeVisible)
            pmHideTreeClick();
        if (!W.QuotaPaneVisible)
            pmiHideDeDHClick();
    }
    view_.focusGrid();
}

void PartsTree::pgcProjectChange(SheetPage page)
{
    W.ActivePage = page;
    view_.closeFindDialog();
    if (page != SheetPage::Items) {
        ShowPage(true);
        return;
    }
    // Back on the item page the user goes on where they left it: the item being edited and the grid's cursor
    // stay (a part entered afresh starts at its first item), and no editor takes keys it was not opened for;
    // the next key typed opens the editor of the cell at the cursor.
    const TGGList* list = S.CurList();
    ShowPage(!(E.Item() && list && list->IndexOfItem(E.Item()) >= 0));
    cells_.HideCellEditors();
    W.FocusTimer.enabled = false;
    view_.focusGrid();
}

void PartsTree::ShowPage(bool selectFirst)
{
    // The auto-save waits while a page fills; a page entry during another does nothing.
    if (S.IsBusy())
        return;
    busy_.BeginBusy();
    struct EndBusy {
        SheetBusy& l;
        ~EndBusy() { l.EndBusy(); }
    } endBusy{busy_};
    if (W.ActivePage == SheetPage::Items)
        navigation_.ShowItemsPage(selectFirst);
    else
        ShowTotalsPage(selectFirst);
}

void PartsTree::ForgetFreedPart(TPartOb* part)
{
    if (S.RefPart == part)
        S.RefPart = nullptr;
    if (S.CurPart == part) {
        S.CurPart = nullptr;
        items_.MakeCurrent(nullptr);
        cells_.HideCellEditors();
        // The item grid linked its rows to the part's items: nothing of them stays, whichever page is in view.
        grid_.clearRowSelection();
        doc_.RowsEmptied();
        doc_.Settle();
    }
    if (TreeSelOb == part)
        TreeSelOb = nullptr;
}

void PartsTree::ForgetDeletedNode() { S.LastNode = nullptr; }

void PartsTree::UseAsReference(TPartOb* part) { S.RefPart = part; }

void PartsTree::ForgetProject()
{
    S.CurPart = nullptr;
    items_.MakeCurrent(nullptr);
    S.RefPart = nullptr;
    S.LastNode = nullptr;
}

} // namespace sheet
