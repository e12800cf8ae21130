#pragma once
// Pictures of the parts tree by image index: 0 an open part (selected), 1 a part or the project, 2 the
// reference part selected, 3 the reference part.

#include <QIcon>
#include <QList>

namespace sheet {
QList<QIcon> TreeImages();
}
