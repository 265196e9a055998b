#include "qtgraphics/QtGraphicsModule.h"

// The entry that platform's QtGraphics() looks up after loading the module. Every other
// symbol the module uses from platform (bitmaps, exceptions, type information) is the
// program's own, exported by it.
extern "C" [[gnu::visibility("default")]] pixmoor::TQtGraphics& PixmoorQtGraphics() {
    return pixmoor::QtGraphicsModule();
}
