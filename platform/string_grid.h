#pragma once
// The string grid: a QTableView that shows a core grid model (its fixed row 0 as the column header, its
// first column, when fixed, as the row header so that it stays in view on sideways scrolls) and
// turns user input into the model's events. A mouse press on a cell runs, in this fixed order: the exit of
// an in-place editor that had the focus, row changing, cell select, click. Handlers are detached by
// clearing them in the model's events (view::ScopedDetach).

#include "core/view/grid_find.h"
#include "core/view/grid_model.h"

#include <QTableView>

class QComboBox;

#include <memory>
#include <optional>

namespace platform {

class GridDelegate;
class GridTableAdapter;

class TStringGrid : public QTableView, public view::GridListener {
    Q_OBJECT
public:
    static constexpr int kFrozenCol = 0;

    // Shows the given model, or a grid of its own (5 x 5, one fixed row and column) when none is given.
    explicit TStringGrid(QWidget* parent = nullptr, view::GridModel* model = nullptr);
    ~TStringGrid() override;

    view::GridModel& grid() const { return *grid_; }
    GridTableAdapter& adapter() const { return *adapter_; }

    // Where a cell is, in the coordinates of the viewport (where in-place editors live); empty for the
    // header row and for hidden rows. The frozen first column lies left of the viewport (x < 0).
    QRect cellRect(int col, int row) const;
    // Places an in-place editor over a cell: it becomes a child of the viewport with the cell's rectangle
    // less one pixel at the right and bottom, and is shown.
    void placeEditor(QWidget* editor, int col, int row);
    void scrollToCell(int col, int row);
    // The first grid row shown and how many rows fit, for refreshing only what the user sees.
    int topRow() const;
    int visibleRowCount() const;
    // Opens the list editor of a cell that takes free typing with the caret at the end of the cell's text and
    // without dropping the list, so that what is typed next adds to the text. False when the cell has none.
    bool editListCellAtEnd(int col, int row);
    // The cell under a point of the viewport.
    std::optional<view::CellPos> cellAt(const QPoint& viewportPos) const;

    // GridListener
    void gridAboutToReset() override;
    void gridReset() override;
    void rowHeightChanged(int row) override;
    void colWidthChanged(int col) override;
    void currentChanged(int col, int row) override;
    void selectionChanged() override;
    void enabledChanged(bool enabled) override;
    void gridDestroyed() override;

protected:
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Shows the model (or a grid of its own) through a new adapter and delegate; detach lets go of the model
    // and the adapter (the delegate stays until the next attach replaces it).
    void attach(view::GridModel* model);
    void detach();
    // Shows the grid's shape: header, columns, the rows the last reset changed, current cell and selection.
    void applyLayout();
    // The header row's height: the grid's, or what the font needs when that is more.
    void applyHeader();
    // Heights and hidden flags of the table rows [first, end); fresh: Qt holds none of them.
    void applyRows(int first, int end, bool fresh);
    bool frozenColumn() const;
    void applyFrozenColumn();
    bool frozenColumnEvent(QEvent* event);
    void paintCorner(QWidget& corner);
    void applySelection();
    void moveBy(int key, unsigned shift);
    int nextVisibleRow(int from, int step) const;
    // A cell whose editor is a list opens it with the list dropped down (a click or Enter does it, where a
    // text cell waits for a double click). False when the cell has no list editor.
    bool openListEditor(int col, int row);
    // Enter on a cell whose editor is a line edit opens it with the cell's text selected. False when the
    // cell has none.
    bool openTextEditor(int col, int row);
    // The combo editor of a cell shown now, if any.
    QComboBox* shownListEditor() const;
    // A key that types (a character, Backspace, Delete) on a cell whose editor is an editable list opens the
    // editor with the cell's text selected and gives it the key, which so replaces or deletes the text.
    bool typeIntoListEditor(QKeyEvent* event);
    void onSectionResized(int col, int oldSize, int newSize);
    void onHeaderClicked(int col);

    std::unique_ptr<view::GridModel> ownGrid_;
    view::GridModel* grid_;
    GridTableAdapter* adapter_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    bool applying_ = false;
    int resizedCol_ = -1;
    std::optional<view::CellPos> dragAnchor_;
};

// The height of a header row that shows its texts whole in the font.
int HeaderHeightForFont(const QFont& font);

// Modifier keys of the grid's key events from Qt's.
unsigned ShiftOf(Qt::KeyboardModifiers modifiers);

} // namespace platform
