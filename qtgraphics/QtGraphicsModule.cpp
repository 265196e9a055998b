/*
 * Implements TQtGraphics by forwarding icon and metafile decoding, font support and clipboard
 * calls to the Qt layer's free functions. A single instance is built on the first call to
 * QtGraphicsModule and returned to every caller after that, so all users share one object for the
 * life of the process.
 */
#include "qtgraphics/QtGraphicsModule.h"

#include "qtgraphics/QtClipboard.h"
#include "qtgraphics/icon/IconPicture.h"
#include "qtgraphics/metafile/FontSupport.h"
#include "qtgraphics/metafile/MetafilePicture.h"

namespace pixmoor {

namespace {

class TQtGraphicsModule : public TQtGraphics {
public:
    // Each method only forwards its call, so errors raised by the readers and clipboard functions
    // reach the caller unchanged.
    std::shared_ptr<const TIconPicture> ReadIcon(std::span<const std::uint8_t> file) override {
        return ReadIconPicture(file);
    }
    std::shared_ptr<const TMetafilePicture> ReadMetafile(
        std::span<const std::uint8_t> file) override {
        return ReadMetafilePicture(file);
    }
    bool EnsureFontSupport() override { return pixmoor::EnsureFontSupport(); }

    bool SetClipboardContent(const TClipboardContent& content,
                             const TClipboardMimeTypes& mimeTypes) override {
        return qtclipboard::SetContent(content, mimeTypes);
    }
    bool ClipboardHasImage() override { return qtclipboard::HasImage(); }
    bool ClipboardHasAny(const std::vector<std::string>& mimeTypes) override {
        return qtclipboard::HasAny(mimeTypes);
    }
    std::optional<std::vector<std::uint8_t>> ClipboardData(
        const std::vector<std::string>& mimeTypes) override {
        return qtclipboard::Data(mimeTypes);
    }
    std::optional<TBitmap> ClipboardBitmap() override { return qtclipboard::Bitmap(); }
};

}  // namespace

TQtGraphics& QtGraphicsModule() {
    // A function-local static is built on first use, and that construction is thread-safe in C++.
    // Callers that run during static initialisation therefore get a constructed object whatever
    // the order of initialisation.
    static TQtGraphicsModule graphics;
    return graphics;
}

}  // namespace pixmoor
