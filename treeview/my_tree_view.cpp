/*
 * Mirrors the nodes of TMyCustomTreeView into QTreeWidget items and feeds the user's actions back.
 * The tree view calls the Window* overrides, which change the items with this widget's signals
 * blocked, so mirroring never looks like user input. items_ maps each node to its item and must
 * stay in step through every insert, move, delete and clear. The widget's current-item,
 * item-changed, expand and collapse signals become UserSelect, Edited and UserExpand, and the
 * items are reset to the node state whenever the tree view refuses.
 */
#include "treeview/my_tree_view.h"

#include "treeview/state_picture_delegate.h"
#include "treeview/tree_text.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// Wide enough for a 16-pixel state picture that the delegate draws one pixel in from the row's
// left edge.
constexpr int StatePictureWidth = 18;

} // namespace

TMyTreeView::TMyTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TStatePictureDelegate(this));
    // The edit triggers match the tree view's read-only flag from the start.
    WindowSetReadOnly(ReadOnly());
    changeTimer_.setSingleShot(true);
    // The delayed OnChange reports the node selected when the timer runs out, not the one that
    // started the timer.
    connect(&changeTimer_, &QTimer::timeout, this, [this] { TMyCustomTreeView::Change(GetSelected()); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentItemChanged(current); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnItemExpandedOrCollapsed(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnItemExpandedOrCollapsed(item, false); });
}

// The nodes outlive the items by a moment: the items go first, with no signal reaching the nodes.
TMyTreeView::~TMyTreeView()
{
    // With signals blocked, deleting the items sends nothing to the tree view, and stopping the
    // timer drops a pending delayed change.
    blockSignals(true);
    changeTimer_.stop();
    QTreeWidget::clear();
    items_.clear();
}

void TMyTreeView::SetImages(const QList<QIcon>& images)
{
    images_ = images;
    for (const auto& [node, item] : items_)
        RefreshItem(item, node);
}

void TMyTreeView::SetStateImages(const QList<QPixmap>& pictures)
{
    stateImages_ = pictures;
    doItemsLayout();
    viewport()->update();
}

void TMyTreeView::SetHotTrack(bool on)
{
    hotTrack_ = on;
    setMouseTracking(on);
}

TMyTreeNode* TMyTreeView::GetTopItem() const
{
    // Point (1, 1) of the viewport lies in the first visible row; empty space there gives null.
    return NodeOfItem(itemAt(QPoint(1, 1)));
}

QTreeWidgetItem* TMyTreeView::ItemOf(const TMyTreeNode* node) const
{
    auto it = items_.find(node);
    return it == items_.end() ? nullptr : it->second;
}

TMyTreeNode* TMyTreeView::NodeOf(const QTreeWidgetItem* item) const
{
    return NodeOfItem(item);
}

QRect TMyTreeView::StatePictureRect(const TMyTreeNode* node) const
{
    if (stateImages_.isEmpty())
        return {};
    // A null node asks only for the strip width, which is how the delegate reads it.
    if (!node)
        return QRect(0, 0, StatePictureWidth, 0);
    QTreeWidgetItem* item = ItemOf(node);
    if (!item)
        return {};
    const QRect row = visualItemRect(item);
    // The left 18 pixels of the node's row: a row at (20, 40) that is 22 high gives (20, 40, 18,
    // 22).
    return QRect(row.left(), row.top(), StatePictureWidth, row.height());
}

int TMyTreeView::ShownStateIndex(const TMyTreeNode* node) const
{
    return node ? node->StateIndex() : -1;
}

QPixmap TMyTreeView::StatePicture(const TMyTreeNode* node) const
{
    const int index = ShownStateIndex(node);
    // Index 0 and out-of-range indexes show nothing; with 16 pictures, index 16 shows none.
    if (index <= 0 || index >= stateImages_.size())
        return {};
    return stateImages_[index];
}

void TMyTreeView::RefreshItem(QTreeWidgetItem* item, const TMyTreeNode* node)
{
    const QSignalBlocker block(this);
    item->setText(0, NodeTextToQt(node->Text()));
    // The icon depends on comparing with GetSelected, so a selection move has to refresh both the
    // old and the new node.
    const int index = node == GetSelected() ? node->SelectedIndex() : node->ImageIndex();
    item->setIcon(0, index >= 0 && index < images_.size() ? images_[index] : QIcon());
}

QTreeWidgetItem* TMyTreeView::ParentItemOf(const TMyTreeNode* node)
{
    QTreeWidgetItem* parent = ItemOf(node->GetParent());
    // Top-level nodes are hung under the invisible root item.
    return parent ? parent : invisibleRootItem();
}

void TMyTreeView::Forget(const TMyTreeNode* node)
{
    items_.erase(node);
    // Deleting an item also deletes its child items in Qt, so the whole subtree is taken out of
    // the map.
    for (const TMyTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling())
        Forget(c);
}

void TMyTreeView::SyncExpanded(const TMyTreeNode* node)
{
    if (QTreeWidgetItem* item = ItemOf(node)) {
        const QSignalBlocker block(this);
        item->setExpanded(node->Expanded());
    }
}

void TMyTreeView::Change(TMyTreeNode* Node)
{
    // With a delay, each new selection restarts the single-shot timer, so a quick run of moves
    // fires OnChange once.
    if (changeDelay_ > 0)
        changeTimer_.start(changeDelay_);
    else
        TMyCustomTreeView::Change(Node);
}

bool TMyTreeView::WindowInsertItem(TMyTreeNode* Node)
{
    const QSignalBlocker block(this);
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    SetNodeOfItem(item, Node);
    items_[Node] = item;
    RefreshItem(item, Node);
    // The item goes in at the node's index among its siblings, so the node must already be linked
    // into its place.
    ParentItemOf(Node)->insertChild(Node->GetIndex(), item);
    WindowSelectItem(GetSelected());
    return true;
}

void TMyTreeView::WindowDeleteItem(TMyTreeNode* Node, TMyTreeNode* OldParent)
{
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    Forget(Node);
    // If the shown selection lay in the deleted subtree it is dropped, so WindowSelectItem does
    // not refresh an item that no longer exists.
    if (shownSelected_ && !ItemOf(shownSelected_))
        shownSelected_ = nullptr;
    delete item;
    // The old parent may have lost its last child, so its expanded state is read again from the
    // node.
    if (OldParent)
        SyncExpanded(OldParent);
    WindowSelectItem(GetSelected());
}

void TMyTreeView::WindowMoveItem(TMyTreeNode* Node, TMyTreeNode* OldParent)
{
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    QTreeWidgetItem* from = item->parent() ? item->parent() : invisibleRootItem();
    from->takeChild(from->indexOfChild(item));
    ParentItemOf(Node)->insertChild(Node->GetIndex(), item);
    // Reapplies the expanded state of the moved node and each descendant, stopping at the first
    // node in GetNext order outside the subtree.
    for (const TMyTreeNode* n = Node; n && (n == Node || n->HasAsParent(Node)); n = n->GetNext())
        SyncExpanded(n);
    if (OldParent)
        SyncExpanded(OldParent);
    if (Node->GetParent())
        SyncExpanded(Node->GetParent());
    WindowSelectItem(GetSelected());
}

void TMyTreeView::WindowSortChildren(TMyTreeNode* Parent)
{
    const QSignalBlocker block(this);
    QTreeWidgetItem* parent = Parent ? ItemOf(Parent) : invisibleRootItem();
    if (!parent)
        return;
    // Every child item is taken out and added back in the nodes' new sibling order; nodes without
    // an item are skipped.
    const QList<QTreeWidgetItem*> taken = parent->takeChildren();
    QList<QTreeWidgetItem*> ordered;
    const TMyTreeNode* first = Parent ? Parent->GetFirstChild() : Items().GetFirstNode();
    for (const TMyTreeNode* n = first; n; n = n->GetNextSibling())
        if (QTreeWidgetItem* item = ItemOf(n))
            ordered << item;
    parent->addChildren(ordered);
    // Items taken out and put back lose their expanded state.
    for (const TMyTreeNode* n = first; n && (!Parent || n->HasAsParent(Parent)); n = n->GetNext())
        SyncExpanded(n);
    WindowSelectItem(GetSelected());
}

void TMyTreeView::WindowUpdateItem(TMyTreeNode* Node)
{
    if (QTreeWidgetItem* item = ItemOf(Node)) {
        RefreshItem(item, Node);
        viewport()->update(visualItemRect(item));
    }
}

void TMyTreeView::WindowSelectItem(TMyTreeNode* Node)
{
    const QSignalBlocker block(this);
    QTreeWidgetItem* item = ItemOf(Node);
    // The current item is set only when it differs or has lost its selection, so an unchanged
    // selection causes no redraw.
    if (currentItem() != item || (item && !item->isSelected())) {
        setCurrentItem(item);
        if (!item)
            clearSelection();
    }
    if (shownSelected_ != Node) {
        const TMyTreeNode* old = shownSelected_;
        shownSelected_ = Node;
        // Both rows are refreshed because RefreshItem picks the selected icon by comparing with
        // GetSelected.
        if (QTreeWidgetItem* oldItem = ItemOf(old))
            RefreshItem(oldItem, old);
        if (item)
            RefreshItem(item, Node);
    }
}

void TMyTreeView::WindowExpandItem(TMyTreeNode* Node)
{
    SyncExpanded(Node);
}

void TMyTreeView::WindowClear()
{
    const QSignalBlocker block(this);
    changeTimer_.stop();
    QTreeWidget::clear();
    items_.clear();
    // Cleared with the map, so no pointer to a deleted node's item survives a clear.
    shownSelected_ = nullptr;
}

void TMyTreeView::WindowSetRedraw(bool On)
{
    setUpdatesEnabled(On);
    if (On)
        viewport()->update();
}

void TMyTreeView::WindowSetReadOnly(bool ReadOnly)
{
    // When editable, a double click, the platform's edit key or a click on the already selected
    // item starts editing the caption.
    setEditTriggers(ReadOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
}

void TMyTreeView::OnCurrentItemChanged(QTreeWidgetItem* current)
{
    // The user moved the selection; a refusal puts the window back on the selected node.
    if (!UserSelect(NodeOfItem(current)))
        WindowSelectItem(GetSelected());
}

void TMyTreeView::OnItemChanged(QTreeWidgetItem* item)
{
    TMyTreeNode* node = NodeOfItem(item);
    if (!node)
        return;
    // A caption that the code page cannot hold is refused, as if the edit had been cancelled.
    if (std::optional<std::string> text = QtTextToNode(item->text(0)))
        Edited(node, *text);
    else
        RefreshItem(item, node);
}

void TMyTreeView::OnItemExpandedOrCollapsed(QTreeWidgetItem* item, bool expanded)
{
    TMyTreeNode* node = NodeOfItem(item);
    // A refused expand or collapse is undone by reading the node's expanded state back into the
    // item.
    if (node && !UserExpand(node, expanded))
        SyncExpanded(node);
}

bool TMyTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The delayed edit of a click on the selected node comes without an event of its own.
    if (trigger == QAbstractItemView::AllEditTriggers && !event && !hasFocus())
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void TMyTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right click only takes the focus; the menu's commands act on the selected node.
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TMyTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu of its own, the base class handles the event.
    if (!popupMenu_) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    QPoint at = event->globalPos();
    // A menu opened from the keyboard appears at the centre of the selected node's row, or of the
    // viewport when no node is selected.
    if (event->reason() != QContextMenuEvent::Mouse) {
        QTreeWidgetItem* item = ItemOf(GetSelected());
        const QRect caption = item ? visualItemRect(item) : viewport()->rect();
        at = viewport()->mapToGlobal(caption.center());
    }
    // The tree takes the focus before the menu opens, as a right click does in mousePressEvent.
    setFocus(Qt::OtherFocusReason);
    popupMenu_->popup(at);
    event->accept();
}
