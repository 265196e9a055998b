#include "app/core/PictureFormats.h"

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

PictureFormatsScope::PictureFormatsScope()
    : m_gifLayers(
          TGIFLayers::Make(std::make_unique<TGIFRenderingLayer>(IsPaletteDisplay(DisplayDepth())),
                           std::make_unique<TGIFImportLayer>())) {
    RegisterPlatformFormats();
    RegisterFileFormat("GIF", giftexts::GIFImageDescription, m_gifLayers->PictureClass());
    RegisterGIFClipboardFormat();
    RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::Class);
    RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::Class);
    RegisterSourceFormats();
}

PictureFormatsScope::~PictureFormatsScope() {
    UnregisterSourceFormats();
    UnregisterGraphicClass(TJPEGImage::Class);
    UnregisterGraphicClass(m_gifLayers->PictureClass());
    UnregisterPlatformFormats();
}

std::unique_ptr<TGIFImage> NewGIFDocument() {
    if (const TGraphicClass* gifClass = FindGraphicClass("gif")) {
        std::unique_ptr<TGraphic> graphic = gifClass->Create();
        if (dynamic_cast<TGIFImage*>(graphic.get()) != nullptr) {
            return std::unique_ptr<TGIFImage>(static_cast<TGIFImage*>(graphic.release()));
        }
    }
    return std::make_unique<TGIFImage>();
}

}  // namespace pixmoor
