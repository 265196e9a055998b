#pragma once

#include <QImage>

#include "platform/Graphic.h"

namespace pixmoor {

// The graphic at its natural size as a Qt image for painting. A bitmap marked
// Transparent gets alpha 0 wherever it has its transparent colour; other graphics are
// drawn on white.
QImage GraphicImage(const TGraphic& graphic);

}  // namespace pixmoor
