#pragma once
// The small grid interface through which model code fills a string grid: cells as code page 936 text,
// colours, row heights, the object of a row, the grid's Tag, enabled state, begin/end update and the
// detachable events. No widget stands behind it here: GridModel implements it, and the Qt view only shows
// a GridModel. Cells are addressed (col, row) throughout, as the grid's Cells[col][row] are.

#include "core/globals/global_var.h"
#include "core/view/virtual_keys.h"

#include <functional>
#include <string>

class TZqOb;

namespace view {

// "No colour of its own": the grid paints the cell with its default (fixed cells in the fixed colour).
inline constexpr TColor clNone = 0x1FFFFFFF;

enum class Align { Left, Center, Right };
enum class EditorType { None, Edit, ComboEdit, ComboList };

// Modifier keys of a key event.
enum ShiftState : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4 };

// Key codes of key events are virtual-key numbers (core/view/virtual_keys.h); letters and digits are their
// capital ASCII codes.

// Handlers the program attaches; an empty handler is a detached event. Out parameters start with the
// grid's own answer (select allowed, editing allowed, the stored colours, left alignment).
struct GridEvents {
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int oldRow, int newRow, bool& allow)> OnRowChanging;
    std::function<void(int col, int row)> OnClickCell;
    std::function<void(int col, int row)> OnDblClickCell;
    std::function<void(int& key, unsigned shift)> OnKeyDown;
    std::function<void(int& key, unsigned shift)> OnKeyUp;
    std::function<void(char& key)> OnKeyPress;
    std::function<void()> OnTopLeftChanged;
    std::function<void(int col)> OnEndColumnSize;
    std::function<void(int col)> OnClickSort; // after the rows have been sorted
    std::function<void(int col, int row, EditorType& type)> OnGetEditorType;
    std::function<void(int col, int row, bool& canEdit)> OnCanEditCell;
    std::function<void(int col, int row, std::string& value, bool& valid)> OnCellValidate;
    std::function<void(int col, int row, TColor& brush, TColor& font)> OnGetCellColor;
    std::function<void(int col, int row, Align& align)> OnGetAlignment;
};

class Grid {
public:
    virtual ~Grid();

    virtual int colCount() const = 0;
    virtual void setColCount(int count) = 0;
    virtual int rowCount() const = 0;
    virtual void setRowCount(int count) = 0; // new rows are empty with the default height
    virtual int fixedCols() const = 0;
    virtual int fixedRows() const = 0;

    // Reading outside the grid gives an empty text; writing outside it changes nothing.
    virtual const std::string& cell(int col, int row) const = 0;
    virtual void setCell(int col, int row, std::string text) = 0;

    virtual TColor cellColor(int col, int row) const = 0; // background
    virtual void setCellColor(int col, int row, TColor color) = 0;
    virtual TColor fontColor(int col, int row) const = 0;
    virtual void setFontColor(int col, int row, TColor color) = 0;

    // The model object a row carries (the grid's Objects[0][row]); the grid never frees it.
    virtual TZqOb* rowObject(int row) const = 0;
    virtual void setRowObject(int row, TZqOb* object) = 0;

    // Height 0 hides a row without renumbering the rows after it.
    virtual int rowHeight(int row) const = 0;
    virtual void setRowHeight(int row, int height) = 0;

    // Texts, colours and objects of rows [fromRow, fromRow + count) are emptied; heights and count stay.
    virtual void clearRows(int fromRow, int count) = 0;

    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    // Nested; the view repaints once when the outermost update ends.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    virtual GridEvents& events() = 0;
};

// Holds the grid's repainting for a scope, also when the scope is left by an exception.
class UpdateScope {
public:
    explicit UpdateScope(Grid& grid) : grid_(grid) { grid_.beginUpdate(); }
    ~UpdateScope() { grid_.endUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    Grid& grid_;
};

// Detaches the named events for a scope and attaches the handlers they had again when it ends, also after
// an exception: ScopedDetach guard(grid.events(), &GridEvents::OnSelectCell, &GridEvents::OnRowChanging);
class ScopedDetach {
public:
    template <typename... Handler>
    explicit ScopedDetach(GridEvents& events, Handler GridEvents::*... members) : events_(events), saved_(events)
    {
        ((events.*members = nullptr), ...);
        restore_ = [members...](GridEvents& to, const GridEvents& from) { ((to.*members = from.*members), ...); };
    }
    ~ScopedDetach() { restore_(events_, saved_); }
    ScopedDetach(const ScopedDetach&) = delete;
    ScopedDetach& operator=(const ScopedDetach&) = delete;

private:
    GridEvents& events_;
    GridEvents saved_;
    std::function<void(GridEvents&, const GridEvents&)> restore_;
};

} // namespace view
