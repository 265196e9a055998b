/*
 * Wraps a decoded icon image as a TIconPicture that QPainter draws. ReadIconPicture passes the
 * file bytes to ReadIcon, which picks and decodes one image, and the picture keeps that TIconImage
 * for its whole life. Width, height and mask come straight from it. AlphaPicture exposes the
 * colours as a 32-bit bitmap only when the image's own alpha holds real transparency. Draw paints
 * the colours, then XORs the inversion layer over them.
 */
#include "qtgraphics/icon/IconPicture.h"

#include <cstring>

#include "qtgraphics/ImageBridge.h"
#include "qtgraphics/icon/IconImage.h"
#include "qtgraphics/icon/IconReader.h"

namespace pixmoor {

namespace {

// Reads each pixel as a QRgb, which assumes the ARGB32 format TIconImage promises for Color. It
// stops at the first alpha below 255, so only a fully opaque image costs a full pass. An empty
// image counts as opaque.
bool AllOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

class TQtIconPicture : public TIconPicture {
public:
    explicit TQtIconPicture(TIconImage image) : m_image(std::move(image)) {}

    int Width() const override { return m_image.Color.width(); }
    int Height() const override { return m_image.Color.height(); }
    const TBitmap& Mask() const override { return m_image.Mask; }

    TBitmap AlphaPicture() const override {
        TBitmap picture;
        // An empty bitmap means "no alpha picture". That covers images whose transparency comes
        // from the AND mask, and own-alpha images where every alpha byte is 255, which the mask
        // alone already describes.
        if (!m_image.OwnAlpha || AllOpaque(m_image.Color)) {
            return picture;
        }
        picture.SetPixelFormat(TPixelFormat::pf32bit);
        picture.SetSizeForOverwrite(Width(), Height());
        picture.SetAlphaFormat(TAlphaFormat::afDefined);
        // Format_ARGB32 holds blue, green, red, alpha in memory, as a 32-bit bitmap does.
        const auto rowBytes = static_cast<std::size_t>(Width()) * 4;
        // Copies one row at a time because each side is addressed through its own scan lines. Each
        // row is Width() * 4 bytes, for example 128 bytes for a 32-pixel-wide icon.
        for (int y = 0; y < Height(); ++y) {
            std::memcpy(picture.ScanLine(y), m_image.Color.constScanLine(y), rowBytes);
        }
        return picture;
    }

    void Draw(TBitmap& target, const TRect& rect) const override {
        PaintOnto(target, rect, [this](QPainter& painter, const QRectF& place) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(place, m_image.Color);
            if (!m_image.Inversion.isNull()) {
                // XOR with a black (zero) inversion pixel leaves the background as it was. Any
                // other colour flips the background bits under it.
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.drawImage(place, m_image.Inversion);
            }
        });
    }

private:
    TIconImage m_image;
};

}  // namespace

// Errors raised by ReadIcon pass through unchanged, so no picture is built for a bad file.
std::shared_ptr<const TIconPicture> ReadIconPicture(std::span<const std::uint8_t> file) {
    return std::make_shared<const TQtIconPicture>(ReadIcon(file));
}

}  // namespace pixmoor
