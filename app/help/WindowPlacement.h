#pragma once

#include <QRect>
#include <QSize>

namespace pixmoor {

// Where a window goes so that it stands beside `owner` without covering it: right of it
// where the screen has room for `size`, else left of it; where neither side has room, on
// the roomier side narrowed to that room, as long as that leaves `minimumWidth`; else at
// its full size against the screen's edge on the roomier side. Its top is level with the
// owner's, and it stays inside `screen` as far as its size allows.
QRect PlaceBeside(QRect owner, QSize size, int minimumWidth, QRect screen);

}  // namespace pixmoor
