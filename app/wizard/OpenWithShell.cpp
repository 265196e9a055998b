/*
 * Turns a target string into a URL for the opener given. A name that resolves to an existing file
 * becomes a local-file URL; otherwise a target containing the web mark is read as user input.
 */
#include "app/wizard/OpenWithShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace pixmoor {

namespace {

constexpr const char* WebMark = "www";

// The folder a relative target is taken from.
QDir WorkingFolder(bool NoWorkDir) {
    return NoWorkDir ? QDir::current() : QDir(QCoreApplication::applicationDirPath());
}

}  // namespace

void OpenUrlOnDesktop(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void OpenWithShell(const std::string& target, bool NoWorkDir, const TUrlOpener& open) {
    const QString name = QString::fromStdString(target);
    const QFileInfo file(WorkingFolder(NoWorkDir), name);
    if (!name.isEmpty() && file.isFile()) {
        open(QUrl::fromLocalFile(file.absoluteFilePath()));
    } else if (target.find(WebMark) != std::string::npos) {
        open(QUrl::fromUserInput(name));
    }
}

}  // namespace pixmoor
