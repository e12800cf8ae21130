/*
 * Paints the check tree's state pictures into transparent, antialiased 16 by 16 pixmaps.
 * CheckStatePictures starts with a null pixmap at index 0, then adds kinds 1 to 5 for each of the
 * flat, raised and disabled looks. The index is therefore 5 × look + kind: the raised ticked box
 * is 5 × 1 + 2 = 7. Kinds 1 to 3 are boxes drawn by DrawBox, and 4 and 5 are radio buttons drawn
 * by DrawRadio.
 */
#include "treeview/check_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum class Look { Flat, Raised, Disabled };

struct Palette {
    QColor frame, ground, grayGround, mark;
};

Palette PaletteOf(Look look)
{
    switch (look) {
    case Look::Raised:
        return {QColor(64, 64, 64), QColor(255, 255, 255), QColor(200, 200, 200), QColor(0, 150, 0)};
    case Look::Disabled:
        return {QColor(160, 160, 160), QColor(236, 236, 236), QColor(220, 220, 220), QColor(150, 150, 150)};
    case Look::Flat:
    // Any value that is not Raised or Disabled uses the flat palette.
    default:
        return {QColor(110, 110, 110), QColor(255, 255, 255), QColor(200, 200, 200), QColor(0, 160, 0)};
    }
}

void DrawTick(QPainter& p, const QColor& colour)
{
    QPainterPath tick;
    tick.moveTo(4.5, 8.0);
    tick.lineTo(7.0, 10.5);
    tick.lineTo(11.5, 5.0);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void DrawBox(QPainter& p, Look look, int kind)
{
    const Palette c = PaletteOf(look);
    // The half-pixel origin puts a 1-pixel pen on pixel centres, so the frame stays sharp under
    // antialiasing.
    const QRectF box(2.5, 2.5, 11, 11);
    p.setPen(QPen(c.frame, 1.0));
    // Kind 3 gets the gray ground and a tick in the frame colour, kind 2 the white ground and a
    // tick in the mark colour, and kind 1 stays an empty box.
    p.setBrush(kind == 3 ? c.grayGround : c.ground);
    p.drawRect(box);
    if (look == Look::Raised) {
        // A sunken edge: dark above and left, light below and right.
        p.setPen(QPen(QColor(128, 128, 128), 1.0));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 3.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(3.5, 12.5));
    }
    if (kind == 2)
        DrawTick(p, c.mark);
    if (kind == 3)
        DrawTick(p, c.frame);
}

void DrawRadio(QPainter& p, Look look, bool dot)
{
    const Palette c = PaletteOf(look);
    p.setPen(QPen(c.frame, 1.0));
    p.setBrush(c.ground);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.mark);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    }
}

QPixmap Picture(Look look, int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Kinds up to 3 are boxes; anything above is a radio button, with the dot only for kind 5.
    if (kind <= 3)
        DrawBox(p, look, kind);
    else
        DrawRadio(p, look, kind == 5);
    return pixmap;
}

} // namespace

QList<QPixmap> CheckStatePictures()
{
    // The null pixmap at index 0 is the state that shows no picture.
    QList<QPixmap> pictures{QPixmap()};
    for (Look look : {Look::Flat, Look::Raised, Look::Disabled}) {
        for (int kind = 1; kind <= 5; ++kind)
            pictures.push_back(Picture(look, kind));
    }
    return pictures;
}
