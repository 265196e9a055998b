/*
 * Holds one process-wide renderer in a function-local static. InstallGIFRenderer replaces it,
 * GIFRenderer returns it or null, and RequireGIFRenderer raises EInvalidGraphicOperation when none
 * is installed.
 */
#include "gif/model/GIFRenderer.h"

#include "gif/model/GIFTexts.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

std::unique_ptr<TGIFRenderer>& InstalledRenderer() {
    static std::unique_ptr<TGIFRenderer> renderer;
    return renderer;
}

}  // namespace

void InstallGIFRenderer(std::unique_ptr<TGIFRenderer> renderer) {
    // Installing destroys any renderer installed before.
    InstalledRenderer() = std::move(renderer);
}

TGIFRenderer* GIFRenderer() {
    return InstalledRenderer().get();
}

TGIFRenderer& RequireGIFRenderer() {
    TGIFRenderer* renderer = GIFRenderer();
    if (renderer == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoRenderer);
    }
    return *renderer;
}

}  // namespace pixmoor
