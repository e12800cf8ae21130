#pragma once
// What the sheet's logic asks of the window it drives: pixel measures, what has the focus, and the few
// one-off actions (focus, scroll). Every answer has a neutral default, so a test overrides only what it
// looks at; the Qt window answers from its widgets.

#include "workspace/sheet/cell_editor.h"

#include <optional>
#include <string>
#include <vector>

namespace sheet {

class SheetView {
public:
    virtual ~SheetView();

    // The rectangle of a grid cell, where editors are placed; empty for hidden rows.
    virtual CellRect cellRect(int col, int row) const;
    // Width in pixels of "a" in the display font; 0 when nothing can measure it.
    virtual int charWidthA() const { return 0; }
    // Width in pixels of a code page 936 text in the display font; by default one "a" a byte.
    virtual int textWidth(const std::string& text) const { return static_cast<int>(text.size()) * charWidthA(); }
    // Height in pixels of the display font at a point size (the sign does not matter).
    virtual int fontPixelHeight(int size) const { return (size * 96 + 36) / 72; }
    // The first grid row shown and how many rows fit.
    virtual int topRow() const { return 1; }
    virtual int visibleRowCount() const { return 30; }
    virtual void scrollToCell(int col, int row) {}
    // Byte offset in an editor's text (as the editor state holds it) under x pixels from its left edge.
    virtual int charFromPos(const CellEditor& editor, int x) const { return 0; }
    // The screen's logical pixels per inch, for widths in centimetres.
    virtual int pixelsPerInch() const { return 96; }

    virtual bool canFocus(EditorId editor) const { return true; }
    virtual bool hasFocus(EditorId editor) const { return false; }
    virtual void focusEditor(EditorId editor) {}
    virtual void focusGrid() {}
    // The grid's own editor of a cell (the unit cell's list) opens with the caret at the end of the cell's
    // text and takes the keyboard.
    virtual void editGridCell(int col, int row) {}

    // Widths the column limit depends on.
    virtual int searchPanelWidth() const { return 1000; }
    virtual int treeWidth() const { return 180; }

    // The grid find dialog, when open, closes.
    virtual void closeFindDialog() {}

    // The reference dialog over the names given: the chosen index, or nothing for Cancel.
    virtual std::optional<int> chooseReference(const std::vector<std::string>& names) { return std::nullopt; }
    // "剪切" on the focused edit box: its selection goes to the clipboard.
    virtual void cutToClipboard(const std::string& cut) {}
};

} // namespace sheet
