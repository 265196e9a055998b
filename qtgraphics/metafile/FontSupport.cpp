#include "qtgraphics/metafile/FontSupport.h"

#include <QGuiApplication>

namespace pixmoor {

bool EnsureFontSupport() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 3;
        static char name[] = "pixmoor";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        // Setting up the windowless platform warns about session folders a command-line
        // run never has; those warnings are no concern of ours and would clutter stderr.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        // Never destroyed: Qt's own globals may already be gone when static objects die.
        static QGuiApplication* const application = new QGuiApplication(argc, argv);
        static_cast<void>(application);
        qInstallMessageHandler(previous);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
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
// The font database lives as long as the process, and fontconfig keeps its patterns
// until exit; the leak checker would report them at every exit of a sanitized build.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
