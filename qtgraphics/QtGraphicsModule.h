#pragma once

#include "platform/QtGraphics.h"

namespace pixmoor {

// The one implementation of the Qt graphics, alive as long as the process.
TQtGraphics& QtGraphicsModule();

}  // namespace pixmoor
