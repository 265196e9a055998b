#include "qtgraphics/icon/IconPicture.h"

#include "qtgraphics/ImageBridge.h"
#include "qtgraphics/icon/IconImage.h"
#include "qtgraphics/icon/IconReader.h"

namespace pixmoor {

namespace {

class TQtIconPicture : public TIconPicture {
public:
    explicit TQtIconPicture(TIconImage image) : m_image(std::move(image)) {}

    int Width() const override { return m_image.Color.width(); }
    int Height() const override { return m_image.Color.height(); }
    const TBitmap& Mask() const override { return m_image.Mask; }

    void Draw(TBitmap& target, const TRect& rect) const override {
        PaintOnto(target, rect, [this](QPainter& painter, const QRectF& place) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(place, m_image.Color);
            if (!m_image.Inversion.isNull()) {
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.drawImage(place, m_image.Inversion);
            }
        });
    }

private:
    TIconImage m_image;
};

}  // namespace

std::shared_ptr<const TIconPicture> ReadIconPicture(std::span<const std::uint8_t> file) {
    return std::make_shared<const TQtIconPicture>(ReadIcon(file));
}

}  // namespace pixmoor
