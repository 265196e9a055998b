/*
 * Returns the pictures folder only when Qt reports one that exists on disk, and otherwise falls
 * back to home.
 */
#include "app/wizard/SaveFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace pixmoor {

std::string FirstSaveFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists()) {
        return pictures.toStdString();
    }
    return QDir::homePath().toStdString();
}

}  // namespace pixmoor
