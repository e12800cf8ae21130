/*
 * Implements the editor part's operations on EditorsState; each writes the named editor's fields
 * or passes text to its attached port. PlaceEditor moves the grid's cursor and scroll with the
 * selection and scroll events detached. It then sizes and colours the editor from the cell and
 * focuses it, arming the focus timer. Timer1Timer, on that timer's tick, focuses the first visible
 * editor that lacks the focus.
 */
#include "workspace/sheet/cell_editors.h"

#include "workspace/sheet/token_text.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/gg_ob.h"
#include "core/model/item_eval.h"

namespace sheet {

void CellEditors::AttachControl(EditorId editor, EditorPort* control) { Ed.Editor(editor).Attach(control); }

void CellEditors::Activate(EditorId editor) { Ed.ActiveEditor = editor; }

void CellEditors::PlaceEditor(EditorId id, int col, int row, bool focus)
{
    CellEditor& e = Ed.Editor(id);
    Ed.ActiveEditor = id;
    // Read before scrolling, so a change of the top row can be told afterwards.
    const int topRow = view_.topRow();
    {
        // The sheet's own moves and scrolling of the grid are no user's: their events stay out.
        view::ScopedDetach guard(grid_.events(), &view::GridEvents::OnSelectCell, &view::GridEvents::OnRowChanging,
                                 &view::GridEvents::OnTopLeftChanged);
        E.SetRow(row);
        // The editor takes the cell's text with the caret at 0, and modified is cleared so merely
        // leaving it counts as no edit.
        e.setText(grid_.cell(col, row));
        e.modified = false;
        if (row != grid_.row())
            grid_.setRow(row);
        if (col != grid_.col())
            grid_.setCol(col);
        view_.scrollToCell(col, row);
        e.tag = row;
        const CellRect r = view_.cellRect(col, row);
        // One pixel less each way than the cell; e.g. a 100 x 20 cell gives a 99 x 19 editor.
        e.bounds = CellRect{r.left, r.top, r.width - 1, r.height - 1};
        // Odd rows take MemoBKClr and even rows CalcBKClr; a cell already coloured QdBkClr keeps
        // that colour over either.
        e.color = row % 2 == 1 ? MemoBKClr : CalcBKClr;
        if (grid_.cellColor(col, row) == QdBkClr)
            e.color = QdBkClr;
        // Offsets apply only in the expression column with an item: odd rows take MTop/MLeft and
        // DefClr, even rows JTop/JLeft and the item's state colour. Elsewhere the editor keeps the
        // adjust values and font colour it already held.
        if (col == calccol::Expression && E.Item()) {
            const EditorOffsets& o = Offsets();
            if (row % 2 == 1) {
                e.adjustTop = o.MTop;
                e.adjustLeft = o.MLeft;
                e.fontColor = DefClr;
            } else {
                e.adjustTop = o.JTop;
                e.adjustLeft = o.JLeft;
                e.fontColor = ItemTextColor(E.Item()->State);
            }
        }
        e.visible = true;
    }
    // Rows the scroll brought into view show their items' current results.
    if (view_.topRow() != topRow)
        doc_.ResultsChanged();
    if (focus && view_.canFocus(id))
        view_.focusEditor(id);
    // Armed only when focus was asked for, so a focus the view refused now is retried on the
    // timer's tick.
    W.FocusTimer.enabled = focus;
}

const EditorOffsets& CellEditors::Offsets()
{
    // Re-read only when the global font size differs from the cached one; the initial -1 forces
    // the first read.
    if (offsetsFontSize_ != GlobalFont.Size) {
        offsets_ = ReadEditorOffsets(AppPath, GlobalFont.Size);
        offsetsFontSize_ = GlobalFont.Size;
    }
    return offsets_;
}

void CellEditors::HideCellEditors()
{
    // The store runs while the name and location editors are still visible; a visible expression
    // editor alone triggers no store.
    if (StoreShownEditors && (Ed.GgEdt.visible || Ed.BuWeiEdt.visible))
        StoreShownEditors();
    Ed.JssEdt.visible = false;
    Ed.BuWeiEdt.visible = false;
    Ed.GgEdt.visible = false;
}

void CellEditors::HideEditor(EditorId editor, bool clearText)
{
    CellEditor& e = Ed.Editor(editor);
    e.visible = false;
    if (clearText)
        e.clear();
}

void CellEditors::ShowText(EditorId editor, const std::string& text, int caret)
{
    Ed.Editor(editor).setText(text, caret);
}

void CellEditors::ShowTyped(EditorId editor, const std::string& text, int caret)
{
    Ed.Editor(editor).showTyped(text, caret);
}

void CellEditors::AmendEdit(EditorId editor, const std::string& text, int caret)
{
    Ed.Editor(editor).Edit().amendLastEdit(text, caret);
}

void CellEditors::ClearText(EditorId editor) { Ed.Editor(editor).clear(); }

void CellEditors::MoveCaret(EditorId editor, int caret) { Ed.Editor(editor).setCaret(caret); }

void CellEditors::MarkModified(EditorId editor, bool modified) { Ed.Editor(editor).modified = modified; }

void CellEditors::RetagName(int row) { Ed.GgEdt.tag = row; }

void CellEditors::ColourText(EditorId editor, TColor colour) { Ed.Editor(editor).fontColor = colour; }

void CellEditors::Insert(EditorId editor, const std::string& text)
{
    CellEditor& e = Ed.Editor(editor);
    InsertAtCaret(e.Edit(), text);
    e.modified = true;
}

void CellEditors::Wrap(EditorId editor, const std::string& left, const std::string& right)
{
    CellEditor& e = Ed.Editor(editor);
    WrapSelection(e.Edit(), left, right);
    e.modified = true;
}

void CellEditors::DeleteSelection(EditorId editor) { Ed.Editor(editor).Edit().replaceSelection(std::string()); }

void CellEditors::Timer1Timer()
{
    W.FocusTimer.enabled = false;
    // The order Jss, Gg, BuWei decides which visible editor wins. The timer is disabled first and
    // one editor is focused per tick.
    for (EditorId id : {EditorId::Jss, EditorId::Gg, EditorId::BuWei}) {
        if (Ed.Editor(id).visible && view_.canFocus(id) && !view_.hasFocus(id)) {
            view_.focusEditor(id);
            return;
        }
    }
}

} // namespace sheet
