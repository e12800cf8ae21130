#include "platform/string_grid.h"

#include "platform/grid_delegate.h"
#include "platform/grid_table_adapter.h"
#include "platform/virtual_keys_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace platform {

int HeaderHeightForFont(const QFont& font)
{
    constexpr int kFrameAndMargins = 8; // the header's frame and its text's margins, above and below
    return QFontMetrics(font).height() + kFrameAndMargins;
}

unsigned ShiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? view::ssShift : 0u) | (m & Qt::ControlModifier ? view::ssCtrl : 0u) |
           (m & Qt::AltModifier ? view::ssAlt : 0u);
}

namespace {

// The row header shows the frozen column at the width the grid gives it: the table asks its size on every
// layout, and Qt's answer measures the texts of a few hundred rows, only for the fixed width to win.
class FrozenColumnHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override
    {
        if (minimumWidth() == maximumWidth())
            return {maximumWidth(), length()};
        return QHeaderView::sizeHint();
    }
};

} // namespace

TStringGrid::TStringGrid(QWidget* parent, view::GridModel* model) : QTableView(parent)
{
    setVerticalHeader(new FrozenColumnHeader(Qt::Vertical, this));
    attach(model);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->viewport()->installEventFilter(this);
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    setSelectionMode(QAbstractItemView::NoSelection); // selections are the model's; applySelection draws them
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Sideways the grid scrolls by whole columns and any column may come first, so no column is ever shown
    // cut at the left edge (see updateGeometries).
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TStringGrid::onSectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TStringGrid::onHeaderClicked);
    auto scrolled = [this] {
        if (grid_->events().OnTopLeftChanged)
            grid_->events().OnTopLeftChanged();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    applyLayout();
}

TStringGrid::~TStringGrid() { detach(); }

void TStringGrid::attach(view::GridModel* model)
{
    if (!model) {
        ownGrid_ = std::make_unique<view::GridModel>();
        model = ownGrid_.get();
    }
    grid_ = model;
    adapter_ = new GridTableAdapter(*grid_, this);
    setModel(adapter_);
    GridDelegate* old = delegate_;
    delegate_ = new GridDelegate(*adapter_, this);
    setItemDelegate(delegate_);
    delete old;
    grid_->addListener(this); // after the adapter: it has the new shape when the layout is applied
}

void TStringGrid::detach()
{
    grid_->removeListener(this);
    // The adapter listens to the grid: it goes before a grid of our own does.
    setModel(nullptr);
    delete adapter_;
    adapter_ = nullptr;
}

void TStringGrid::gridDestroyed()
{
    // The form's grid died before this view (a form's members go before its child widgets): the view shows
    // an empty grid of its own from now on, so that nothing it does later reads the dead one.
    detach();
    ownGrid_.reset();
    attach(nullptr);
    applyLayout();
}

void TStringGrid::applyLayout()
{
    applying_ = true;
    applyHeader();
    for (int c = 0; c < grid_->colCount(); ++c)
        setColumnWidth(c, grid_->colWidth(c));
    applyFrozenColumn();
    verticalHeader()->viewport()->update();
    const GridTableAdapter::RowsToApply& rows = adapter_->rowsToApply();
    const int plain = std::max(grid_->defaultRowHeight(), 1);
    if (verticalHeader()->defaultSectionSize() != plain) {
        // Qt moves the rows of the old default size to the new one: every row is looked at again.
        verticalHeader()->setDefaultSectionSize(plain);
        applyRows(0, adapter_->rowCount(), false);
    } else {
        applyRows(rows.first, rows.end, rows.fresh);
    }
    setEnabled(grid_->enabled());
    applying_ = false;
    const QModelIndex cur = adapter_->indexOf(grid_->col(), grid_->row());
    if (cur.isValid() && selectionModel())
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    applySelection();
}

void TStringGrid::applyHeader()
{
    const bool header = adapter_->headerRows() > 0 && grid_->rowHeight(0) > 0;
    horizontalHeader()->setVisible(header);
    if (header)
        horizontalHeader()->setFixedHeight(std::max(grid_->rowHeight(0), HeaderHeightForFont(font())));
}

bool TStringGrid::frozenColumn() const { return grid_->fixedCols() > 0 && grid_->colCount() > 0; }

void TStringGrid::applyFrozenColumn()
{
    // The first (fixed) column stands still when the grid scrolls sideways: the row header shows it and
    // the table hides its own copy.
    const bool frozen = frozenColumn();
    if (frozen)
        verticalHeader()->setFixedWidth(grid_->colWidth(kFrozenCol));
    verticalHeader()->setVisible(frozen && grid_->colWidth(kFrozenCol) > 0);
    setColumnHidden(kFrozenCol, frozen);
}

void TStringGrid::applyRows(int first, int end, bool fresh)
{
    // With the header's updates off a section's new size does not recompute the positions of all the
    // sections after it; the table repaints the rows whose sizes changed once, later.
    QHeaderView* rows = verticalHeader();
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    const int plain = rows->defaultSectionSize();
    for (int t = first; t < end; ++t) {
        const int h = grid_->rowHeight(adapter_->gridRow(t));
        if (fresh) {
            // Qt forgot every height: rows stand shown at the default size.
            if (h == 0)
                setRowHidden(t, true);
            else if (h != plain)
                setRowHeight(t, h);
            continue;
        }
        setRowHidden(t, h == 0);
        if (h > 0 && rowHeight(t) != h)
            setRowHeight(t, h);
    }
    rows->setUpdatesEnabled(updates);
}

void TStringGrid::gridAboutToReset()
{
    // An open editor of the grid's own closes on a reset, as the grid's editors always have.
    if (state() == QAbstractItemView::EditingState)
        adapter_->requireQtReset();
}

void TStringGrid::gridReset() { applyLayout(); }

void TStringGrid::rowHeightChanged(int row)
{
    if (row == 0 && adapter_->headerRows()) {
        applyHeader();
        return;
    }
    const int t = adapter_->tableRow(row);
    if (t < 0 || t >= adapter_->rowCount())
        return;
    applying_ = true;
    applyRows(t, t + 1, false);
    applying_ = false;
}

void TStringGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyHeader();
}

void TStringGrid::colWidthChanged(int col)
{
    if (applying_)
        return;
    applying_ = true;
    setColumnWidth(col, grid_->colWidth(col));
    if (col == kFrozenCol)
        applyFrozenColumn();
    applying_ = false;
}

void TStringGrid::currentChanged(int col, int row)
{
    const QModelIndex idx = adapter_->indexOf(col, row);
    if (!idx.isValid())
        return;
    applying_ = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    applying_ = false;
    scrollTo(idx);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
}

void TStringGrid::selectionChanged() { applySelection(); }

void TStringGrid::enabledChanged(bool enabled) { setEnabled(enabled); }

void TStringGrid::applySelection()
{
    QItemSelectionModel* sm = selectionModel();
    if (!sm)
        return;
    QItemSelection sel;
    const view::GridOptions& o = grid_->options();
    // Selected rows always show: what the row commands act on is what the user sees.
    const int lastCol = grid_->colCount() - 1;
    for (int r : grid_->selectedRows()) {
        const QModelIndex a = adapter_->indexOf(0, r), b = adapter_->indexOf(lastCol, r);
        if (a.isValid())
            sel.select(a, b);
    }
    if (o.showSelection) {
        const view::GridRect s = grid_->selection();
        if (o.rangeSelect && (s.left != s.right || s.top != s.bottom)) {
            const QModelIndex a = adapter_->indexOf(s.left, std::max(s.top, adapter_->headerRows()));
            const QModelIndex b = adapter_->indexOf(s.right, s.bottom);
            if (a.isValid() && b.isValid())
                sel.select(a, b);
        }
    }
    sm->select(sel, QItemSelectionModel::ClearAndSelect);
}

QRect TStringGrid::cellRect(int col, int row) const
{
    const QModelIndex idx = adapter_->indexOf(col, row);
    if (!idx.isValid())
        return {};
    if (col == kFrozenCol && frozenColumn()) {
        // Left of the viewport, in the row header.
        if (isRowHidden(idx.row()))
            return {};
        const int width = verticalHeader()->width();
        return {-width, rowViewportPosition(idx.row()), width, rowHeight(idx.row())};
    }
    return visualRect(idx);
}

void TStringGrid::placeEditor(QWidget* editor, int col, int row)
{
    if (editor->parent() != viewport())
        editor->setParent(viewport());
    const QRect r = cellRect(col, row);
    editor->setGeometry(r.left(), r.top(), std::max(r.width() - 1, 0), std::max(r.height() - 1, 0));
    editor->show();
}

void TStringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Qt stops the last page with the last column flush right, which leaves the first shown column cut;
    // letting every column be the first keeps columns whole, the space right of the last one stays empty.
    QScrollBar* bar = horizontalScrollBar();
    const int lastVisual = horizontalHeader()->count() - 1;
    if (lastVisual > bar->maximum() && bar->maximum() > 0) {
        // Qt set the offset while the old maximum made the value look like the last page.
        bar->setMaximum(lastVisual);
        horizontalHeader()->setOffsetToSectionPosition(bar->value());
        viewport()->update();
    }
}

void TStringGrid::scrollToCell(int col, int row)
{
    const QModelIndex idx = adapter_->indexOf(col, row);
    if (idx.isValid())
        scrollTo(idx);
}

int TStringGrid::topRow() const
{
    const int t = rowAt(0);
    return t < 0 ? adapter_->headerRows() : adapter_->gridRow(t);
}

int TStringGrid::visibleRowCount() const
{
    int count = 0;
    for (int r = topRow(); r < grid_->rowCount(); ++r) {
        const QRect rect = cellRect(0, r);
        if (rect.isEmpty())
            continue;
        if (rect.bottom() > viewport()->height())
            break;
        ++count;
    }
    return count;
}

std::optional<view::CellPos> TStringGrid::cellAt(const QPoint& pos) const
{
    if (pos.x() < 0 && frozenColumn()) {
        const int t = rowAt(pos.y());
        if (t < 0 || pos.x() < -verticalHeader()->width())
            return std::nullopt;
        return view::CellPos{kFrozenCol, adapter_->gridRow(t)};
    }
    const QModelIndex idx = indexAt(pos);
    if (!idx.isValid())
        return std::nullopt;
    return view::CellPos{idx.column(), adapter_->gridRow(idx.row())};
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const auto at = cellAt(event->position().toPoint());
    if (!at || event->button() != Qt::LeftButton || !grid_->enabled()) {
        QTableView::mousePressEvent(event);
        return;
    }
    // The in-place editor that had the focus ends its edit before the grid reacts to the click.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != this && isAncestorOf(focused))
        setFocus(Qt::MouseFocusReason);
    else if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);

    const unsigned shift = ShiftOf(event->modifiers());
    const view::GridOptions& o = grid_->options();
    const bool inFixedCol = at->col < grid_->fixedCols();
    if (o.disjunctRowSelect && (inFixedCol || (shift & view::ssCtrl))) {
        grid_->toggleRowSelected(at->row);
    } else if (o.rangeSelect && (shift & view::ssShift)) {
        grid_->setSelection({grid_->col(), grid_->row(), at->col, at->row});
    } else if (!grid_->isFixed(at->col, at->row)) {
        grid_->setCurrentCell(at->col, at->row);
    }
    dragAnchor_ = view::CellPos{grid_->col(), grid_->row()};
    if (grid_->events().OnClickCell)
        grid_->events().OnClickCell(at->col, at->row);
    if (grid_->col() == at->col && grid_->row() == at->row && !(shift & (view::ssCtrl | view::ssShift)))
        openListEditor(at->col, at->row);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !dragAnchor_ || !grid_->options().rangeSelect)
        return;
    if (const auto at = cellAt(event->position().toPoint()); at && !grid_->isFixed(at->col, at->row))
        grid_->setSelection({dragAnchor_->col, dragAnchor_->row, at->col, at->row});
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    dragAnchor_.reset();
    QTableView::mouseReleaseEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto at = cellAt(event->position().toPoint());
    if (!at || event->button() != Qt::LeftButton)
        return;
    if (grid_->events().OnDblClickCell)
        grid_->events().OnDblClickCell(at->col, at->row);
    if (grid_->canEditCell(at->col, at->row))
        edit(adapter_->indexOf(at->col, at->row));
}

bool TStringGrid::openListEditor(int col, int row)
{
    if (!grid_->canEditCell(col, row))
        return false;
    const view::EditorType type = grid_->editorType(col, row);
    if (type != view::EditorType::ComboEdit && type != view::EditorType::ComboList)
        return false;
    edit(adapter_->indexOf(col, row));
    if (QComboBox* combo = shownListEditor())
        combo->showPopup();
    return true;
}

bool TStringGrid::openTextEditor(int col, int row)
{
    if (!grid_->canEditCell(col, row) || grid_->editorType(col, row) != view::EditorType::Edit)
        return false;
    edit(adapter_->indexOf(col, row));
    return true;
}

QComboBox* TStringGrid::shownListEditor() const
{
    // The editor just made is the shown one; an earlier one may still wait for its deletion.
    for (QComboBox* combo : viewport()->findChildren<QComboBox*>(QStringLiteral("gridCombo"))) {
        if (combo->isVisible())
            return combo;
    }
    return nullptr;
}

bool TStringGrid::typeIntoListEditor(QKeyEvent* event)
{
    const int col = grid_->col(), row = grid_->row();
    if (!grid_->canEditCell(col, row) || grid_->editorType(col, row) != view::EditorType::ComboEdit)
        return false;
    if (state() != QAbstractItemView::EditingState)
        edit(adapter_->indexOf(col, row));
    QComboBox* combo = shownListEditor();
    if (!combo)
        return false;
    QCoreApplication::sendEvent(combo, event);
    return true;
}

bool TStringGrid::editListCellAtEnd(int col, int row)
{
    if (!grid_->canEditCell(col, row) || grid_->editorType(col, row) != view::EditorType::ComboEdit)
        return false;
    edit(adapter_->indexOf(col, row));
    QComboBox* combo = shownListEditor();
    if (!combo || !combo->lineEdit())
        return false;
    combo->lineEdit()->deselect();
    combo->lineEdit()->end(false);
    return true;
}

int TStringGrid::nextVisibleRow(int from, int step) const
{
    for (int r = from + step; r >= grid_->fixedRows() && r < grid_->rowCount(); r += step) {
        if (grid_->rowVisible(r))
            return r;
    }
    return from;
}

void TStringGrid::moveBy(int key, unsigned shift)
{
    int col = grid_->col(), row = grid_->row();
    const int firstCol = grid_->fixedCols(), lastCol = grid_->colCount() - 1;
    const int page = std::max(visibleRowCount() - 1, 1);
    switch (key) {
    case vk::Up: row = nextVisibleRow(row, -1); break;
    case vk::Down: row = nextVisibleRow(row, 1); break;
    case vk::Left: col = std::max(col - 1, firstCol); break;
    case vk::Right: col = std::min(col + 1, lastCol); break;
    case vk::Prior:
        for (int i = 0; i < page; ++i)
            row = nextVisibleRow(row, -1);
        break;
    case vk::Next:
        for (int i = 0; i < page; ++i)
            row = nextVisibleRow(row, 1);
        break;
    case vk::Home:
        col = firstCol;
        if (shift & view::ssCtrl)
            row = nextVisibleRow(grid_->fixedRows() - 1, 1);
        break;
    case vk::End:
        col = lastCol;
        if (shift & view::ssCtrl)
            row = nextVisibleRow(grid_->rowCount(), -1);
        break;
    case vk::Tab:
        if (shift & view::ssShift) {
            if (--col < firstCol) {
                col = lastCol;
                row = nextVisibleRow(row, -1);
            }
        } else if (++col > lastCol) {
            col = firstCol;
            row = nextVisibleRow(row, 1);
        }
        break;
    default: return;
    }
    if (grid_->options().rangeSelect && (shift & view::ssShift) && key != vk::Tab) {
        const view::GridRect s = grid_->selection();
        const int anchorCol = s.left == grid_->col() ? s.left : s.right;
        const int anchorRow = s.top == grid_->row() ? s.top : s.bottom;
        grid_->setSelection({anchorCol, anchorRow, col, row});
        return;
    }
    grid_->setCurrentCell(col, row);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    int key = VirtualKeyOf(event->key());
    // Shift+Tab comes as Backtab, from the view's own focus handling without the Shift.
    const unsigned shift = ShiftOf(event->modifiers()) | (event->key() == Qt::Key_Backtab ? view::ssShift : 0u);
    if (key && grid_->events().OnKeyDown) {
        grid_->events().OnKeyDown(key, shift);
        if (key == 0)
            return; // the handler took the key
    }
    switch (key) {
    case vk::Up:
    case vk::Down:
    case vk::Left:
    case vk::Right:
    case vk::Prior:
    case vk::Next:
    case vk::Home:
    case vk::End:
        moveBy(key, shift);
        return;
    case vk::Tab:
        if (grid_->options().tabs) {
            moveBy(key, shift);
            return;
        }
        QWidget::keyPressEvent(event); // focus goes on
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (key == vk::Return || (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x80)) {
        char ch = key == vk::Return ? '\r' : char(text[0].unicode());
        if (grid_->events().OnKeyPress) {
            grid_->events().OnKeyPress(ch);
            if (ch == 0)
                return;
        }
    }
    if (key == vk::Return && (openListEditor(grid_->col(), grid_->row()) || openTextEditor(grid_->col(), grid_->row())))
        return;
    const bool types = key == vk::Back || key == vk::Delete || (key != vk::Return && !text.isEmpty());
    // A paste goes where a typed character would.
    if (((types && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
         event->matches(QKeySequence::Paste)) &&
        typeIntoListEditor(event))
        return;
    if (key != vk::Return && !text.isEmpty() && grid_->canEditCell(grid_->col(), grid_->row())) {
        QTableView::keyPressEvent(event); // starts the grid's own editor with the key
        return;
    }
    event->accept();
}

void TStringGrid::keyReleaseEvent(QKeyEvent* event)
{
    int key = VirtualKeyOf(event->key());
    if (key && grid_->events().OnKeyUp)
        grid_->events().OnKeyUp(key, ShiftOf(event->modifiers()));
    event->accept();
}

void TStringGrid::onSectionResized(int col, int, int newSize)
{
    if (applying_)
        return;
    resizedCol_ = col;
    applying_ = true;
    grid_->setColWidth(col, newSize);
    applying_ = false;
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == verticalHeader()->viewport())
        return frozenColumnEvent(event);
    if (event->type() == QEvent::Paint && watched->parent() == this && qobject_cast<QAbstractButton*>(watched)) {
        paintCorner(*static_cast<QWidget*>(watched));
        return true;
    }
    // A column resize ends when the mouse lets go of the header.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease && resizedCol_ >= 0) {
        const int col = resizedCol_;
        resizedCol_ = -1;
        if (grid_->events().OnEndColumnSize)
            grid_->events().OnEndColumnSize(col);
    }
    return QTableView::eventFilter(watched, event);
}

bool TStringGrid::frozenColumnEvent(QEvent* event)
{
    // Mouse actions on the frozen column are the grid's, as in its cells: at viewport positions left of 0.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto* e = static_cast<QMouseEvent*>(event);
    const QPointF at = viewport()->mapFromGlobal(e->globalPosition());
    QMouseEvent moved(e->type(), at, e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress: mousePressEvent(&moved); break;
    case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(&moved); break;
    case QEvent::MouseMove: mouseMoveEvent(&moved); break;
    default: mouseReleaseEvent(&moved); break;
    }
    return true;
}

void TStringGrid::paintCorner(QWidget& corner)
{
    // Above the frozen column: its header text, drawn as the other headers are.
    QStyleOptionHeader opt;
    opt.initFrom(&corner);
    opt.rect = corner.rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.orientation = Qt::Horizontal;
    opt.state = QStyle::State_Raised | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
    opt.text = adapter_->headerData(kFrozenCol, Qt::Horizontal, Qt::DisplayRole).toString();
    opt.textAlignment = adapter_->headerData(kFrozenCol, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    opt.fontMetrics = horizontalHeader()->fontMetrics();
    QPainter painter(&corner);
    painter.setFont(horizontalHeader()->font());
    style()->drawControl(QStyle::CE_Header, &opt, &painter, horizontalHeader());
}

void TStringGrid::onHeaderClicked(int col)
{
    if (!grid_->options().sortOnHeaderClick || resizedCol_ >= 0)
        return;
    grid_->clickSort(col);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, grid_->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace platform
