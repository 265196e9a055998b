/*
 * Registers and unregisters the GIF picture format; the registered flag turns a repeated call of
 * either function into a no-op.
 */
#include "gif/render/GIFRegistration.h"

#include <atomic>
#include <memory>

#include "gif/model/GIFImage.h"
#include "gif/render/GIFClipboard.h"
#include "gif/render/GIFRenderingLayer.h"
#include "gif/render/RenderTexts.h"
#include "platform/Display.h"
#include "platform/FileFormats.h"

namespace pixmoor {

namespace {

bool registered = false;
// Read by painter threads while they render, hence atomic.
std::atomic<bool> paletteDisplay{false};

constexpr int MaxPaletteDisplayDepth = 8;

}  // namespace

void RegisterGIFFormat() {
    if (registered) {
        return;
    }
    registered = true;
    RegisterFileFormat("GIF", giftexts::GIFImageDescription, TGIFImage::Class);
    RegisterGIFClipboardFormat();
    // The depth is read only here, so a later change of display depth is not seen by
    // PaletteDisplay.
    paletteDisplay = DisplayDepth() <= MaxPaletteDisplayDepth;
    InstallGIFRenderer(std::make_unique<TGIFRenderingLayer>());
}

void UnregisterGIFFormat() {
    if (!registered) {
        return;
    }
    registered = false;
    InstallGIFRenderer(nullptr);
    UnregisterGraphicClass(TGIFImage::Class);
}

bool PaletteDisplay() {
    return paletteDisplay;
}

}  // namespace pixmoor
