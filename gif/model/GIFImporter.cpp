/*
 * Keeps one process-wide importer in a function-local static. Installing one destroys any earlier
 * importer, and RequireGIFImporter raises NoImporter until an importer is installed.
 */
#include "gif/model/GIFImporter.h"

#include "gif/model/GIFTexts.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

std::unique_ptr<TGIFImporter>& InstalledImporter() {
    static std::unique_ptr<TGIFImporter> importer;
    return importer;
}

}  // namespace

void InstallGIFImporter(std::unique_ptr<TGIFImporter> importer) {
    InstalledImporter() = std::move(importer);
}

TGIFImporter& RequireGIFImporter() {
    TGIFImporter* importer = InstalledImporter().get();
    if (importer == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoImporter);
    }
    return *importer;
}

}  // namespace pixmoor
