/*
 * Joins the tree widget to TCheckTree. The constructor makes the tree read-only and installs the
 * drawn state pictures. The event handlers turn clicks on a node's state picture, and the space
 * key, into check-state changes, and pass every other event to TMyTreeView. The hot node follows
 * the mouse only while hot tracking is on and the flatness is cfHotTrack, and leaving the widget
 * clears it.
 */
#include "treeview/check_tree_view.h"

#include "treeview/check_pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>

// TCheckTree is given this widget as its TMyCustomTreeView base; the cast selects that base out of
// the two.
TCheckTreeView::TCheckTreeView(QWidget* parent) : TMyTreeView(parent), TCheckTree(static_cast<TMyCustomTreeView&>(*this))
{
    SetReadOnly(true);
    SetStateImages(CheckStatePictures());
}

// The check nodes are still alive here; they are told that their check tree goes first.
TCheckTreeView::~TCheckTreeView() = default;

int TCheckTreeView::ShownStateIndex(const TMyTreeNode* node) const
{
    // A node without a picture set yet shows the empty box, like a new native check-box item.
    const int index = TMyTreeView::ShownStateIndex(node);
    // Index -1 means no state has been set yet, and 1 maps it to the flat empty box.
    return index == -1 ? 1 : index;
}

TMyTreeNode* TCheckTreeView::StatePictureAt(const QPoint& pos) const
{
    TMyTreeNode* node = NodeOf(itemAt(pos));
    return node && StatePictureRect(node).contains(pos) ? node : nullptr;
}

void TCheckTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The click toggles the box and is consumed, so the base handler neither selects the node
        // nor starts an edit.
        if (TMyTreeNode* node = StatePictureAt(event->position().toPoint())) {
            SetChecked(node, !IsChecked(node));
            event->accept();
            return;
        }
    }
    TMyTreeView::mousePressEvent(event);
}

void TCheckTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A double click on a box counts as a second toggle, not as an expand or edit of the node.
        if (TMyTreeNode* node = StatePictureAt(event->position().toPoint())) {
            SetChecked(node, !IsChecked(node));
            event->accept();
            return;
        }
    }
    TMyTreeView::mouseDoubleClickEvent(event);
}

void TCheckTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // A left or right release over a state picture is consumed as well, so it never reaches
    // TMyTreeView.
    if (button && StatePictureAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    TMyTreeView::mouseReleaseEvent(event);
}

void TCheckTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (HotTrack() && Flatness() == cfHotTrack)
        SetHotNode(NodeOf(itemAt(event->position().toPoint())));
    TMyTreeView::mouseMoveEvent(event);
}

void TCheckTreeView::keyPressEvent(QKeyEvent* event)
{
    // Only a bare space toggles; with any modifier the key goes to the base handler.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        ToggleCheckState(GetSelected());
        event->accept();
        return;
    }
    TMyTreeView::keyPressEvent(event);
}

void TCheckTreeView::leaveEvent(QEvent* event)
{
    SetHotNode(nullptr);
    TMyTreeView::leaveEvent(event);
}
