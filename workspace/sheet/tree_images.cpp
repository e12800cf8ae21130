/*
 * Returns four folder icons from the application's current style, in the order open, closed,
 * link-open and link.
 */
#include "workspace/sheet/tree_images.h"

#include <QApplication>
#include <QStyle>

namespace sheet {

QList<QIcon> TreeImages()
{
    QStyle* s = QApplication::style();
    return {s->standardIcon(QStyle::SP_DirOpenIcon), s->standardIcon(QStyle::SP_DirClosedIcon),
            s->standardIcon(QStyle::SP_DirLinkOpenIcon), s->standardIcon(QStyle::SP_DirLinkIcon)};
}

} // namespace sheet
