#pragma once

#include <QImage>
#include <QSize>

namespace pixmoor {

class TBitmap;

// A copy of the picture shrunk to fit within the bounds, keeping its proportions, for
// showing it small; a picture that fits already is copied as it is. Cheap for a large
// photo: only twice the shown pixels are picked out of it before they are smoothed.
QImage SmallPicture(const TBitmap& picture, QSize bounds);

}  // namespace pixmoor
