#pragma once
// Placing, hiding and focusing the three in-place editors of the item grid. The editors' state is written
// here only: the other parts read it and change an editor through the operations below.

#include "workspace/sheet/edited_item.h"
#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/sheet_layout.h"
#include "workspace/sheet/sheet_part.h"

#include <functional>
#include <string>

namespace sheet {


class CellEditors : public SheetPart {
public:
    CellEditors(EditedItem& edited, SheetState& state, SheetWindowState& window, view::GridModel& grid, SheetView& view,
            SheetDocument& document)
        : SheetPart(state), W(window), E(edited), grid_(grid), view_(view), doc_(document)
    {
        for (EditorId id : {EditorId::Gg, EditorId::Jss, EditorId::BuWei})
            Ed.Editor(id).color = CalcBKClr;
    }

    // The editors' state, read only.
    const EditorsState& Editors() const { return Ed; }

    // The control that holds an editor's text from now on (the window's edit boxes); none goes back to a
    // plain text.
    void AttachControl(EditorId editor, EditorPort* control);
    // The editor typing and the token commands go into.
    void Activate(EditorId editor);

    // Puts an editor on a cell with the cell's text and colours, without running the grid's selection
    // events, and focuses it unless told to leave the focus where it is.
    void PlaceEditor(EditorId editor, int col, int row, bool focus = true);
    // Hides the three editors; what the name and location editors hold on an item's first row is stored first.
    void HideCellEditors();
    // Stores what the shown name and location editors hold (the name cells' part sets it).
    std::function<void()> StoreShownEditors;
    // Hides an editor without its exit handling; the text goes too when asked.
    void HideEditor(EditorId editor, bool clearText);
    // Shows a text in an editor, the caret at `caret` and nothing selected.
    void ShowText(EditorId editor, const std::string& text, int caret = 0);
    // The text as the user's typing left it, the caret at `caret`: the control replaces only what differs.
    void ShowTyped(EditorId editor, const std::string& text, int caret);
    // The text as the control's own change (a paste, its undo) and the rules on top of it left it: one step of the
    // control's undo with that change.
    void AmendEdit(EditorId editor, const std::string& text, int caret);
    // Empties an editor, shown or not.
    void ClearText(EditorId editor);
    // Moves an editor's caret, nothing selected.
    void MoveCaret(EditorId editor, int caret);
    // Whether the editor holds an edit that its leaving stores.
    void MarkModified(EditorId editor, bool modified = true);
    // The item row a name typed into the name editor goes to.
    void RetagName(int row);
    // The colour of an editor's text.
    void ColourText(EditorId editor, TColor colour);
    // Typing into an editor: the text goes over its selection or at its caret, and the editor holds an edit.
    void Insert(EditorId editor, const std::string& text);
    // Puts left before and right after an editor's selection (or both at its caret); the editor holds an edit.
    void Wrap(EditorId editor, const std::string& left, const std::string& right);
    // Deletes an editor's selection, as a cut does.
    void DeleteSelection(EditorId editor);
    // The focus timer: the first visible editor without the focus gets it.
    void Timer1Timer();

private:
    // Where the expression editor's text sits in its box, for the font in use: read once a font size.
    const EditorOffsets& Offsets();

    SheetWindowState& W; // what the window shows that this part decides
    EditedItem& E;
    EditorsState Ed;
    EditorOffsets offsets_;
    int offsetsFontSize_ = -1;
    view::GridModel& grid_; // the item grid
    SheetView& view_; // the window's view port
    SheetDocument& doc_; // what the part's commands changed, shown at their end
};

} // namespace sheet
