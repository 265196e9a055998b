/*
 * A mutex-guarded, process-wide count of live scopes controls format registration. The first
 * constructor builds the GIF layers and registers every format. The last destructor unregisters
 * them and drops the registry's reference to the layers. Each scope keeps its own shared pointer
 * to those layers. NewGIFDocument asks the registry for the "gif" class and falls back to a plain
 * document.
 */
#include "app/core/PictureFormats.h"

#include <mutex>

#include "formats/SourceFormats.h"
#include "gif/colour/GIFImportLayer.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFClipboard.h"
#include "gif/render/GIFRenderingLayer.h"
#include "gif/render/RenderTexts.h"
#include "jpeg/JPEGImage.h"
#include "platform/Display.h"
#include "platform/FileFormats.h"
#include "platform/PlatformFormats.h"

namespace pixmoor {

namespace {

// The registrations are process-wide, so however many scopes live at once, the first
// makes them and the last undoes them; every scope shares the first one's layers.
struct TRegistration {
    std::mutex Lock;
    int Scopes = 0;
    std::shared_ptr<const TGIFLayers> GIFLayers;
};

TRegistration& TheRegistration() {
    // A function-local static is built on first use, and that initialisation is thread-safe, so
    // every scope finds the same record.
    static TRegistration registration;
    return registration;
}

std::shared_ptr<const TGIFLayers> RegisterFormats() {
    auto layers =
        TGIFLayers::Make(std::make_unique<TGIFRenderingLayer>(IsPaletteDisplay(DisplayDepth())),
                         std::make_unique<TGIFImportLayer>());
    RegisterPlatformFormats();
    RegisterFileFormat("GIF", giftexts::GIFImageDescription, layers->PictureClass());
    RegisterGIFClipboardFormat();
    RegisterClipboardGraphicClass(GIFClipboardFormat(), layers->PictureClass());
    RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::Class);
    RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::Class);
    RegisterSourceFormats();
    return layers;
}

void UnregisterFormats(const TGIFLayers& layers) {
    // Undoes the registrations in the reverse of the order RegisterFormats made them.
    UnregisterSourceFormats();
    UnregisterGraphicClass(TJPEGImage::Class);
    UnregisterGraphicClass(layers.PictureClass());
    UnregisterPlatformFormats();
}

}  // namespace

PictureFormatsScope::PictureFormatsScope() {
    TRegistration& registration = TheRegistration();
    const std::lock_guard lock(registration.Lock);
    // The post-increment tests the count from before this scope, so only the scope that finds it
    // at zero registers.
    if (registration.Scopes++ == 0) {
        registration.GIFLayers = RegisterFormats();
    }
    // Sharing the pointer lets this scope's layers outlive the reset in the last destructor.
    m_gifLayers = registration.GIFLayers;
}

PictureFormatsScope::~PictureFormatsScope() {
    TRegistration& registration = TheRegistration();
    const std::lock_guard lock(registration.Lock);
    // The pre-decrement reaches zero only in the last scope to go.
    if (--registration.Scopes == 0) {
        UnregisterFormats(*registration.GIFLayers);
        registration.GIFLayers.reset();
    }
}

std::unique_ptr<TGIFImage> NewGIFDocument() {
    if (const TGraphicClass* gifClass = FindGraphicClass("gif")) {
        std::unique_ptr<TGraphic> graphic = gifClass->Create();
        // The created graphic is checked before the static cast. A class of another type is freed
        // with its owner, and a plain document is made instead.
        if (dynamic_cast<TGIFImage*>(graphic.get()) != nullptr) {
            return std::unique_ptr<TGIFImage>(static_cast<TGIFImage*>(graphic.release()));
        }
    }
    return std::make_unique<TGIFImage>();
}

}  // namespace pixmoor
