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

#if defined(__SANITIZE_ADDRESS__)
#define PIXMOOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXMOOR_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PIXMOOR_ADDRESS_SANITIZER
// Qt's font database, made by the first metafile text, lives as long as the process, and
// fontconfig keeps its patterns until exit; the leak checker would report them at every
// exit of a sanitized build. It takes this list from the program itself only, never from
// a module loaded later, so it lives here beside the loading of the Qt graphics.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
