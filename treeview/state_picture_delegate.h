#pragma once
// Draws a node's state picture (the check box of a check tree) left of its caption and keeps the caption,
// its picture and the caption editor to the right of it. A caption is one line, whatever is pasted into it.

#include <QStyledItemDelegate>

class TMyTreeView;

class TStatePictureDelegate : public QStyledItemDelegate {
public:
    explicit TStatePictureDelegate(TMyTreeView* view);

    // Room the state picture takes in front of a caption; 0 while the tree has no state pictures.
    int PictureWidth() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    TMyTreeView* view_;
};
