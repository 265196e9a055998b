#include "formats/photocodecs/PhotoCodecsModule.h"

namespace pixmoor {

namespace {

// Programs that link this object (the wizard, the tests) use the codecs at hand instead
// of loading the module.
[[maybe_unused]] const bool linkedIn = (UsePhotoCodecs(PhotoCodecsModule()), true);

}  // namespace

}  // namespace pixmoor
