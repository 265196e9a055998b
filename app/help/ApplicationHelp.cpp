/*
 * Keeps the help file name as a dynamic property of the QCoreApplication object, and derives a
 * help file name from an executable path.
 */
#include "app/help/ApplicationHelp.h"

#include <QCoreApplication>
#include <QVariant>

#include "platform/FileName.h"

namespace pixmoor {

namespace {
constexpr const char* HelpFileProperty = "HelpFile";
constexpr const char* HelpExtension = ".hlp";
}  // namespace

std::string ApplicationHelpFile() {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is nowhere to keep the name, so the getter returns empty
    // and the setter does nothing.
    return application != nullptr ? application->property(HelpFileProperty).toString().toStdString()
                                  : std::string();
}

void SetApplicationHelpFile(const std::string& fileName) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->setProperty(HelpFileProperty, QString::fromStdString(fileName));
    }
}

std::string HelpFileOf(const std::string& executable) {
    const std::string extension = ExtractFileExt(executable);
    // Cuts the extension's length off the end and appends ".hlp". Example: with extension ".exe",
    // bin/pixmoor.exe gives bin/pixmoor.hlp.
    return executable.substr(0, executable.size() - extension.size()) + HelpExtension;
}

std::string ProgramHelpFile() {
    return HelpFileOf(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace pixmoor
