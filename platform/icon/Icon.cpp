#include "platform/icon/Icon.h"

#include <QPainter>

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/ImageBridge.h"
#include "platform/PlatformTexts.h"
#include "platform/StreamBytes.h"
#include "platform/icon/IconImage.h"
#include "platform/icon/IconReader.h"

namespace pixmoor {

namespace {

// Real icon files stay far below this; a bigger stream is not read into memory.
constexpr std::int64_t MaxIconFileBytes = 64LL << 20;

}  // namespace

const TGraphicClass TIcon::Class{
    "TIcon", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TIcon>(); }};

TIcon::TIcon() = default;
TIcon::~TIcon() = default;

int TIcon::Width() const {
    return m_image ? m_image->Color.width() : 0;
}

int TIcon::Height() const {
    return m_image ? m_image->Color.height() : 0;
}

void TIcon::SetWidth(int) {
    throw EInvalidGraphicOperation(texts::ChangeIconSize);
}

void TIcon::SetHeight(int) {
    throw EInvalidGraphicOperation(texts::ChangeIconSize);
}

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> file = ReadStreamBytes(stream, MaxIconFileBytes, texts::InvalidIcon);
    m_image = std::make_shared<const TIconImage>(ReadIcon(file));
    m_file = std::move(file);
    Changed();
}

void TIcon::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(m_file.data(), static_cast<std::int64_t>(m_file.size()));
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
    TBitmap& target = canvas.Target();
    const TRect area = ClipToBitmap(target, rect);
    if (!m_image || rect.IsEmpty() || area.IsEmpty()) {
        return;
    }
    QImage image = CopyToImage(target, area);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF place(rect.Left - area.Left, rect.Top - area.Top, rect.Width(), rect.Height());
        painter.drawImage(place, m_image->Color);
        if (!m_image->Inversion.isNull()) {
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.drawImage(place, m_image->Inversion);
        }
    }
    CopyFromImage(image, target, {area.Left, area.Top});
}

void TIcon::Assign(const TPersistent& source) {
    if (const auto* icon = dynamic_cast<const TIcon*>(&source)) {
        if (icon != this) {
            m_file = icon->m_file;
            m_image = icon->m_image;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

TBitmap TIcon::MaskBitmap() const {
    return m_image ? m_image->Mask : TBitmap();
}

}  // namespace pixmoor
