#pragma once
// The one plain grid: everything a string grid holds besides pixels. Model code fills it through Grid;
// forms read and steer it (current cell, selections, sorting, editing answers); the Qt view listens to it
// and shows it. Moving the current cell runs the row-changing and cell-select events, as the grid does when
// the program sets its row or column.

#include "core/view/grid.h"

#include <set>
#include <string>
#include <vector>

namespace view {

// What the view redraws. Between the outermost beginUpdate and endUpdate nothing is reported but one
// reset, announced when the update begins and finished when it ends.
class GridListener {
public:
    virtual ~GridListener();
    virtual void gridAboutToReset() {}
    virtual void gridReset() {}
    virtual void cellsChanged(int col0, int row0, int col1, int row1) {}
    virtual void rowHeightChanged(int row) {}
    virtual void colWidthChanged(int col) {}
    virtual void currentChanged(int col, int row) {}
    virtual void selectionChanged() {}
    virtual void enabledChanged(bool enabled) {}
    // The grid is going away: the listener lets go of it (it is no longer in the grid's list when this runs).
    virtual void gridDestroyed() {}
};

enum class SortKind { Text, Numeric };

struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

// The grid's option set: which mouse actions select what and what the user may do.
struct GridOptions {
    bool rangeSelect = false;       // dragging or Shift extends a cell range
    bool disjunctRowSelect = false; // Ctrl-click (and clicks in the fixed column) toggle whole rows
    bool showSelection = true;      // the range selection shows (selected rows always do)
    bool editing = false;           // cells may be edited in the grid's own editors
    bool colSizing = true;
    bool rowSizing = false;
    bool tabs = false;              // Tab moves to the next cell
    bool sortOnHeaderClick = false;
};

class GridModel final : public Grid {
public:
    GridModel(int cols = 5, int rows = 5, int fixedCols = 1, int fixedRows = 1);
    // Tells every listener still attached, so that none keeps a pointer to a dead grid whichever dies first.
    ~GridModel() override;
    // Copies take the cells, shape and settings; the listeners stay with the grid they listen to.
    GridModel(const GridModel&) = default;
    GridModel& operator=(const GridModel&) = default;

    // Grid
    int colCount() const override { return cols_; }
    void setColCount(int count) override;
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    void setRowCount(int count) override;
    // Empty rows put in before row at (at may equal the row count), or rows taken out from at; the rows
    // below move with their texts, colours, heights and objects. One reset each.
    void insertRows(int at, int count);
    void removeRows(int at, int count);
    int fixedCols() const override { return fixedCols_; }
    int fixedRows() const override { return fixedRows_; }
    const std::string& cell(int col, int row) const override;
    void setCell(int col, int row, std::string text) override;
    TColor cellColor(int col, int row) const override;
    void setCellColor(int col, int row, TColor color) override;
    TColor fontColor(int col, int row) const override;
    void setFontColor(int col, int row, TColor color) override;
    TZqOb* rowObject(int row) const override;
    void setRowObject(int row, TZqOb* object) override;
    int rowHeight(int row) const override;
    void setRowHeight(int row, int height) override;
    void clearRows(int fromRow, int count) override;
    int tag() const override { return tag_; }
    void setTag(int tag) override { tag_ = tag; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    void beginUpdate() override;
    void endUpdate() override;
    GridEvents& events() override { return events_; }

    bool updating() const { return updateDepth_ > 0; }
    void setFixedCols(int count);
    void setFixedRows(int count);
    bool isFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool validCell(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rowCount(); }
    bool rowVisible(int row) const { return rowHeight(row) > 0; }

    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int height); // applies to every row, as the grid's DefaultRowHeight does
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    GridOptions& options() { return options_; }
    const GridOptions& options() const { return options_; }

    // A row's worth of text, for exports and searches.
    std::vector<std::string> rowTexts(int row) const;

    // Current cell. Setting it runs OnRowChanging (when the row changes) and OnSelectCell; either may
    // refuse, and then nothing moves. Returns whether the cell became current.
    int col() const { return curCol_; }
    int row() const { return curRow_; }
    bool setCol(int col) { return setCurrentCell(col, curRow_); }
    bool setRow(int row) { return setCurrentCell(curCol_, row); }
    bool setCurrentCell(int col, int row);

    // Range selection (a rectangle that holds the current cell when nothing else is chosen).
    GridRect selection() const { return selection_; }
    void setSelection(GridRect rect);

    // Disjunct row selection.
    bool rowSelected(int row) const { return selectedRows_.count(row) != 0; }
    void setRowSelected(int row, bool selected);
    void toggleRowSelected(int row) { setRowSelected(row, !rowSelected(row)); }
    void clearRowSelection();
    std::vector<int> selectedRows() const { return {selectedRows_.begin(), selectedRows_.end()}; }

    // The list of the grid's own combo editor.
    std::vector<std::string>& comboItems() { return comboItems_; }

    // Sorting of the rows below the fixed rows; every row moves whole (cells, colours, object, height) and
    // equal keys keep their order. Text keys compare as code page 936 bytes; numeric keys as numbers, with
    // texts that are no number placed before every number.
    SortKind sortKind(int col) const;
    void setSortKind(int col, SortKind kind);
    void sortRows(int col, bool ascending);
    // A click on column col's header: ascending first, the other way on a second click of the same column;
    // then OnClickSort.
    void clickSort(int col);
    int sortColumn() const { return sortCol_; }
    bool sortAscending() const { return sortAscending_; }

    // Answers the events give, with the grid's own defaults when they are detached.
    EditorType editorType(int col, int row);
    bool canEditCell(int col, int row);
    // Runs OnCellValidate and, when the value stays valid, stores it. Returns whether it was stored.
    bool validateAndSet(int col, int row, std::string value);
    void drawColors(int col, int row, TColor& brush, TColor& font);
    Align alignment(int col, int row);

    void addListener(GridListener* listener);
    void removeListener(GridListener* listener);

private:
    struct Cell {
        std::string text;
        TColor color = clNone;
        TColor font = clNone;
    };
    struct Row {
        std::vector<Cell> cells;
        TZqOb* object = nullptr;
        int height = 0;
    };

    Cell* cellAt(int col, int row);
    const Cell* cellAt(int col, int row) const;
    Row newRow() const;
    void clampCurrent();
    template <typename F> void notify(F&& f);
    void notifyCells(int col0, int row0, int col1, int row1);

    int cols_;
    int fixedCols_;
    int fixedRows_;
    std::vector<Row> rows_;
    std::vector<int> colWidths_;
    std::vector<SortKind> sortKinds_;
    int defaultRowHeight_ = 21;
    int tag_ = 0;
    bool enabled_ = true;
    int updateDepth_ = 0;
    int curCol_;
    int curRow_;
    GridRect selection_;
    std::set<int> selectedRows_;
    std::vector<std::string> comboItems_;
    int sortCol_ = -1;
    bool sortAscending_ = true;
    GridOptions options_;
    GridEvents events_;
    // Who listens to this very grid: a copy starts with nobody, an assignment keeps the target's.
    struct Listeners : std::vector<GridListener*> {
        Listeners() = default;
        Listeners(const Listeners&) : std::vector<GridListener*>() {}
        Listeners& operator=(const Listeners&) { return *this; }
    };
    Listeners listeners_;
};

} // namespace view
