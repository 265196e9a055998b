#include "formats/photocodecs/PhotoCodecsModule.h"

// The entry that PhotoCodecs() looks up after loading the module. Every other symbol the
// module uses from formats and platform is the loading program's own, exported by it.
extern "C" [[gnu::visibility("default")]] pixmoor::TPhotoCodecs& PixmoorPhotoCodecs() {
    return pixmoor::PhotoCodecsModule();
}
