#pragma once
// A tree view with a three-state check box before every node (report dialog, import dialog, the wizards).
// The states and their propagation are TCheckTree's; this widget draws the boxes and toggles them: a left
// click on a box toggles it without selecting the node, the space key toggles the selected node. Qt's own
// item check boxes are not used, since they would propagate on their own.

#include "core/view/check_tree.h"
#include "treeview/my_tree_view.h"

class TCheckTreeView : public TMyTreeView, public TCheckTree {
    Q_OBJECT

public:
    explicit TCheckTreeView(QWidget* parent = nullptr);
    ~TCheckTreeView() override;

    // The node whose state picture lies under a point of the viewport, or nil.
    TMyTreeNode* StatePictureAt(const QPoint& pos) const;

protected:
    int ShownStateIndex(const TMyTreeNode* node) const override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
