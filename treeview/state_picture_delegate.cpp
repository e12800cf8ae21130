/*
 * Draws each row with its state picture in a strip on the left and the caption shifted right of
 * it, and places the caption editor in the same shifted area. The strip width comes from the
 * view's StatePictureRect and is zero when the view has no state pictures, so such a view draws as
 * a plain tree. Caption editors that are line edits are passed to platform::KeepOneLine.
 */
#include "treeview/state_picture_delegate.h"

#include "treeview/my_tree_view.h"
#include "treeview/tree_text.h"

#include "platform/one_line_input.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>

TStatePictureDelegate::TStatePictureDelegate(TMyTreeView* view) : QStyledItemDelegate(view), view_(view) {}

int TStatePictureDelegate::PictureWidth() const
{
    // A null node asks the view for the strip width alone.
    return view_->StatePictureRect(nullptr).width();
}

void TStatePictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    const int width = PictureWidth();
    if (width > 0) {
        const QPixmap picture = view_->StatePicture(NodeOfIndex(index));
        if (!picture.isNull()) {
            // The picture is centred vertically: a 22-pixel row and a 16-pixel picture give a top
            // of the row's top plus 3.
            const int top = opt.rect.top() + (opt.rect.height() - picture.height()) / 2;
            painter->drawPixmap(opt.rect.left() + 1, top, picture);
        }
        // The caption and its icon are drawn right of the strip.
        opt.rect.setLeft(opt.rect.left() + width);
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize TStatePictureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const int width = PictureWidth(); width > 0) {
        size.rwidth() += width;
        // With a strip, the row grows by the strip's width and is at least 18 pixels high so the
        // picture fits.
        size.setHeight(std::max(size.height(), 18));
    }
    return size;
}

QWidget* TStatePictureDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        platform::KeepOneLine(*edit);
    return editor;
}

void TStatePictureDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // The editor starts right of the strip, so it does not cover the picture.
    opt.rect.setLeft(opt.rect.left() + PictureWidth());
    QStyledItemDelegate::updateEditorGeometry(editor, opt, index);
}
