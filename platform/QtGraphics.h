#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Clipboard.h"
#include "platform/Geometry.h"

namespace pixmoor {

// A picture that only Qt's rasteriser can draw: the chosen image of an icon, or the
// records of a metafile. Draw stretches it over rect of the target and leaves untouched
// whatever it does not paint.
class TRasterPicture {
public:
    virtual ~TRasterPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(TBitmap& target, const TRect& rect) const = 0;
};

class TIconPicture : public TRasterPicture {
public:
    // The AND mask: a 1-bit bitmap of the icon's size, set where it is transparent.
    virtual const TBitmap& Mask() const = 0;
};

class TMetafilePicture : public TRasterPicture {
public:
    // True for an EMF, false for a WMF.
    virtual bool Enhanced() const = 0;
    // Draws as Draw does and tells why the records stopped short, or nothing when every one
    // was played: the player stops with a warning once a file asks for more records or
    // painted area than any real picture needs.
    virtual std::string PlayRecords(TBitmap& target, const TRect& rect) const = 0;
    void Draw(TBitmap& target, const TRect& rect) const final { PlayRecords(target, rect); }
};

// What platform needs from Qt Gui: icon and metafile decoding and drawing, the windowless
// text machinery, and the desktop's clipboard. Qt Gui brings dozens of shared libraries
// whose loading would be the start-up cost of every command-line run, so it lives in the
// module pixmoor-qtgraphics, loaded on the first call of QtGraphics(); programs that link
// Qt Gui anyway (the wizard, the tests) link the module's code in and say so with
// UseQtGraphics.
class TQtGraphics {
public:
    virtual ~TQtGraphics() = default;

    // Raise EInvalidGraphic "Icon image is not valid: ..." or "Metafile is not valid: ..."
    // for a damaged or unsupported file.
    virtual std::shared_ptr<const TIconPicture> ReadIcon(std::span<const std::uint8_t> file) = 0;
    virtual std::shared_ptr<const TMetafilePicture> ReadMetafile(
        std::span<const std::uint8_t> file) = 0;
    // Qt lays out text only once a GUI application object exists, made on the thread
    // that first needs one; a program that draws metafiles on several threads calls this
    // on its main thread first. False when text cannot be drawn.
    virtual bool EnsureFontSupport() = 0;

    // The desktop's clipboard behind platform/Clipboard.h, given the MIME types that
    // each named format travels as. False or nothing where there is no clipboard.
    virtual bool SetClipboardContent(const TClipboardContent& content,
                                     const TClipboardMimeTypes& mimeTypes) = 0;
    virtual bool ClipboardHasImage() = 0;
    virtual bool ClipboardHasAny(const std::vector<std::string>& mimeTypes) = 0;
    // The data of the first of the MIME types the clipboard holds.
    virtual std::optional<std::vector<std::uint8_t>> ClipboardData(
        const std::vector<std::string>& mimeTypes) = 0;
    // The clipboard's image drawn on white, as a 24-bit bitmap.
    virtual std::optional<TBitmap> ClipboardBitmap() = 0;
};

// The program's Qt graphics, loaded from the module on the first call. Raises
// EInvalidGraphic "Icons and metafiles need pixmoor-qtgraphics: <reason>" when the
// module cannot be loaded.
TQtGraphics& QtGraphics();
// Uses graphics linked into the program instead of loading the module.
void UseQtGraphics(TQtGraphics& graphics);

}  // namespace pixmoor
