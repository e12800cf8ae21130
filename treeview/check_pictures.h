#pragma once
// The check tree's state pictures, drawn here: 16 by 16, index 0 none, 1 an empty box, 2 a box with a green
// tick, 3 a box with a tick on a gray ground, 4 an empty radio button, 5 a radio button with a green dot;
// 6 to 10 the same raised (three-dimensional and hot-track looks), 11 to 15 the same disabled.

#include <QList>
#include <QPixmap>

QList<QPixmap> CheckStatePictures();
