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
