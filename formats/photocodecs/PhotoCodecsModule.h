#pragma once

#include "formats/PhotoCodecs.h"

namespace pixmoor {

// The one implementation of the photo codecs, alive as long as the process.
TPhotoCodecs& PhotoCodecsModule();

}  // namespace pixmoor
