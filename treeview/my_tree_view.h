#pragma once
// The tree view of the parts tree, the bill-item tree and the library editor's chapter tree: the GUI-free
// tree view shown in a QTreeWidget. The nodes live in TMyCustomTreeView; this widget mirrors them into its
// items while its own signals are blocked, and turns the user's clicks, keys and edits into the tree view's
// operations, so that every selection move fires OnChange once, whoever made it.

#include "core/view/tree_view.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

#include <unordered_map>

class QMenu;

class TMyTreeView : public QTreeWidget, public TMyCustomTreeView {
    Q_OBJECT

public:
    explicit TMyTreeView(QWidget* parent = nullptr);
    ~TMyTreeView() override;

    // Shown at the mouse on a right click, which leaves the selection where it is.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }
    // Node pictures by ImageIndex / SelectedIndex; an index outside the list shows none.
    void SetImages(const QList<QIcon>& images);
    // State pictures by StateIndex, drawn left of the node; 0 and indexes outside the list show none.
    void SetStateImages(const QList<QPixmap>& pictures);
    // Milliseconds OnChange waits; it then fires once, for the node selected last.
    void SetChangeDelay(int ms) { changeDelay_ = ms; }
    int ChangeDelay() const { return changeDelay_; }
    void SetHotTrack(bool on);
    bool HotTrack() const { return hotTrack_; }

    // The first node visible at the top of the window.
    TMyTreeNode* GetTopItem() const;
    QTreeWidgetItem* ItemOf(const TMyTreeNode* node) const;
    TMyTreeNode* NodeOf(const QTreeWidgetItem* item) const;
    // Where the node's state picture sits, in viewport coordinates; empty without state pictures.
    QRect StatePictureRect(const TMyTreeNode* node) const;
    // The picture shown for a node's state; null for none.
    QPixmap StatePicture(const TMyTreeNode* node) const;

protected:
    // The state index whose picture a node shows.
    virtual int ShownStateIndex(const TMyTreeNode* node) const;

    void Change(TMyTreeNode* Node) override;
    bool WindowInsertItem(TMyTreeNode* Node) override;
    void WindowDeleteItem(TMyTreeNode* Node, TMyTreeNode* OldParent) override;
    void WindowMoveItem(TMyTreeNode* Node, TMyTreeNode* OldParent) override;
    void WindowUpdateItem(TMyTreeNode* Node) override;
    void WindowSelectItem(TMyTreeNode* Node) override;
    void WindowExpandItem(TMyTreeNode* Node) override;
    void WindowClear() override;
    void WindowSetRedraw(bool On) override;
    void WindowSetReadOnly(bool ReadOnly) override;
    void WindowSortChildren(TMyTreeNode* Parent) override;

    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A click on the selected node starts editing its caption a moment later; the user may have gone on to
    // another control by then, and what is typed there must not become the caption: the edit starts only
    // while the tree still has the focus.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void RefreshItem(QTreeWidgetItem* item, const TMyTreeNode* node);
    QTreeWidgetItem* ParentItemOf(const TMyTreeNode* node);
    void Forget(const TMyTreeNode* node);
    void SyncExpanded(const TMyTreeNode* node);
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    void OnItemChanged(QTreeWidgetItem* item);
    void OnItemExpandedOrCollapsed(QTreeWidgetItem* item, bool expanded);

    std::unordered_map<const TMyTreeNode*, QTreeWidgetItem*> items_;
    QList<QIcon> images_;
    QList<QPixmap> stateImages_;
    QMenu* popupMenu_ = nullptr;
    QTimer changeTimer_;
    int changeDelay_ = 0;
    bool hotTrack_ = false;
    const TMyTreeNode* shownSelected_ = nullptr;
};
