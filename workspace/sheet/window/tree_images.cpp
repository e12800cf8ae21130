#include "workspace/sheet/window/tree_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace sheet {

namespace {

constexpr int PictureSize = 16;

const QColor FolderEdge(156, 116, 24);
const QColor FolderBack(230, 184, 64);
const QColor FolderFront(252, 216, 110);
const QColor LinkGround(255, 255, 255);
const QColor LinkArrow(0, 90, 200);

// A folder, closed or open: the back with its tab, and the front leaf (slanted when open).
void DrawFolder(QPainter& p, bool open)
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.0, 3.5);
    back.lineTo(7.5, 5.0);
    back.lineTo(14.5, 5.0);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(FolderEdge, 1.0));
    p.setBrush(FolderBack);
    p.drawPath(back);

    QPainterPath front;
    if (open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    p.setBrush(FolderFront);
    p.drawPath(front);
}

// The reference mark: a small white square with a bent arrow, in the lower left corner.
void DrawLinkMark(QPainter& p)
{
    p.setPen(QPen(LinkArrow, 1.0));
    p.setBrush(LinkGround);
    p.drawRect(QRectF(0.5, 8.5, 7, 7));
    QPainterPath arrow;
    arrow.moveTo(2.5, 14.0);
    arrow.quadTo(2.5, 11.0, 5.5, 11.0);
    p.setPen(QPen(LinkArrow, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPainterPath head;
    head.moveTo(4.0, 9.5);
    head.lineTo(6.5, 11.0);
    head.lineTo(4.0, 12.5);
    p.drawPath(head);
}

QIcon Picture(bool open, bool reference)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolder(p, open);
    if (reference)
        DrawLinkMark(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

// Drawn here rather than taken from the style, whose folder icons may be blank.
QList<QIcon> TreeImages() { return {Picture(true, false), Picture(false, false), Picture(true, true), Picture(false, true)}; }

} // namespace sheet
