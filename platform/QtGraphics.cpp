#include "platform/QtGraphics.h"

#include "platform/ProgramModule.h"

namespace pixmoor {

namespace {

TModuleInterface<TQtGraphics>& Module() {
    static TModuleInterface<TQtGraphics> module("pixmoor-qtgraphics", "PixmoorQtGraphics",
                                                "Icons and metafiles");
    return module;
}

}  // namespace

TQtGraphics& QtGraphics() {
    return Module().Get();
}

void UseQtGraphics(TQtGraphics& graphics) {
    Module().Use(graphics);
}

}  // namespace pixmoor
