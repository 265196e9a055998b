#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pixmoor {

// Where a window of `size` goes so that it stands beside `owner` without covering it:
// right of it where the screen has room, else left of it, else against the screen's edge on
// the roomier side; its top level with the owner's. Always inside `screen` as far as its
// size allows.
QPoint PlaceBeside(QRect owner, QSize size, QRect screen);

}  // namespace pixmoor
