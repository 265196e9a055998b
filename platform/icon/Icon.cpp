/*
 * TIcon keeps an icon file's raw bytes for saving and a picture decoded by the Qt graphics for
 * size, drawing and masks. Loading reads the whole stream within a size limit and decodes it
 * before it replaces either member. Copies share the decoded picture through a shared pointer
 * instead of decoding again.
 */
#include "platform/icon/Icon.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/PlatformTexts.h"
#include "platform/QtGraphics.h"
#include "platform/StreamBytes.h"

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
    return m_image ? m_image->Width() : 0;
}

int TIcon::Height() const {
    return m_image ? m_image->Height() : 0;
}

void TIcon::SetWidth(int) {
    throw EInvalidGraphicOperation(texts::ChangeIconSize);
}

void TIcon::SetHeight(int) {
    throw EInvalidGraphicOperation(texts::ChangeIconSize);
}

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> file = ReadStreamBytes(stream, MaxIconFileBytes, texts::InvalidIcon);
    // If ReadIcon raises, m_file and m_image are still the old ones, because both are set only
    // after it returns.
    m_image = QtGraphics().ReadIcon(file);
    m_file = std::move(file);
    // Changed runs only after both members describe the new file, so listeners never see a
    // half-loaded icon.
    Changed();
}

void TIcon::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(m_file.data(), static_cast<std::int64_t>(m_file.size()));
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
    if (m_image) {
        m_image->Draw(canvas.Target(), rect);
    }
}

void TIcon::Assign(const TPersistent& source) {
    if (const auto* icon = dynamic_cast<const TIcon*>(&source)) {
        // Assigning an icon to itself changes nothing and sends no Changed. Other graphic types go
        // to the base class.
        if (icon != this) {
            m_file = icon->m_file;
            m_image = icon->m_image;
            Changed();
        }
        return;
    }
    TGraphic::Assign(source);
}

TBitmap TIcon::AlphaPicture() const {
    // An empty icon gives a default-constructed TBitmap here and in MaskBitmap.
    return m_image ? m_image->AlphaPicture() : TBitmap();
}

TBitmap TIcon::MaskBitmap() const {
    return m_image ? m_image->Mask() : TBitmap();
}

}  // namespace pixmoor
