/*
 * Keeps a JPEG picture as a shared TJPEGData byte block plus a lazily decoded bitmap. Loading
 * copies the rest of the stream into a fresh block and parses only its header. Bitmap and Draw
 * decode on first use, and saving encodes the bitmap into a new block whenever no bytes exist.
 * Assign shares another image's block, or pairs a copied bitmap with an empty block.
 */
#include "jpeg/JPEGImage.h"

#include <algorithm>
#include <vector>

#include "jpeg/EJPEG.h"
#include "jpeg/JPEGDecoder.h"
#include "jpeg/JPEGEncoder.h"
#include "jpeg/JPEGHeader.h"
#include "jpeg/LibJpeg.h"
#include "platform/Canvas.h"
#include "platform/Display.h"
#include "platform/Exceptions.h"
#include "platform/PixelBudget.h"

namespace pixmoor {

namespace {
constexpr const char* ChangeSizeText = "Cannot change the size of a JPEG image";
}

const TGraphicClass TJPEGImage::Class{
    "TJPEGImage", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TJPEGImage>(); }};

bool EightBitOutput() {
    return DisplayDepth() <= 8;
}

TJPEGImage::TJPEGImage() : m_data(std::make_shared<TJPEGData>()) {}
TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const {
    // The bitmap comes first because a block made for an assigned TBitmap keeps Width 0.
    return m_bitmap ? m_bitmap->Width() : m_data->Width;
}

int TJPEGImage::Height() const {
    return m_bitmap ? m_bitmap->Height() : m_data->Height;
}

void TJPEGImage::SetWidth(int) {
    throw EInvalidGraphicOperation(ChangeSizeText);
}

void TJPEGImage::SetHeight(int) {
    throw EInvalidGraphicOperation(ChangeSizeText);
}

bool TJPEGImage::Empty() const {
    // A loaded zero-byte stream still sets Stream, so such an image is not empty.
    return !m_data->Stream && (!m_bitmap || m_bitmap->Empty());
}

void TJPEGImage::SetQuality(int quality) {
    // E.g. 0 becomes 1 and 150 becomes 100.
    m_quality = std::clamp(quality, 1, 100);
}

const TBitmap& TJPEGImage::Bitmap() const {
    if (!m_bitmap) {
        DecodeJPEG();
    }
    return *m_bitmap;
}

void TJPEGImage::Assign(const TPersistent& source) {
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
        if (jpeg != this) {
            m_data = jpeg->m_data;
            // Only the block is shared; m_bitmap is uniquely owned, so it is copied.
            m_bitmap = jpeg->m_bitmap ? std::make_unique<TBitmap>(*jpeg->m_bitmap) : nullptr;
            Changed();
        }
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        // A block without a Stream makes the next save encode this bitmap.
        m_data = std::make_shared<TJPEGData>();
        m_bitmap = std::make_unique<TBitmap>(*bitmap);
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TPersistent& target) const {
    if (auto* bitmap = dynamic_cast<TBitmap*>(&target)) {
        if (m_bitmap) {
            bitmap->Assign(*m_bitmap);
        } else {
            *bitmap = DecodeData();
        }
        return;
    }
    TGraphic::AssignTo(target);
}

void TJPEGImage::LoadFromStream(TStream& stream) {
    ReadJPEGHeader(stream);
}

void TJPEGImage::ReadJPEGHeader(TStream& stream) {
    m_data = std::make_shared<TJPEGData>();
    m_bitmap.reset();
    // Takes everything from the current position to the end, or 0 bytes when the position lies
    // past the end.
    const std::int64_t count = std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.ReadBuffer(bytes.data(), count);
    m_data->Stream = std::make_unique<TMemoryStream>(std::move(bytes));
    // With no bytes left, Stream is set but empty and no header is parsed.
    if (count > 0) {
        const TJPEGHeader header = ReadJPEGHeaderFields(m_data->Stream->Bytes());
        m_data->Width = header.Width;
        m_data->Height = header.Height;
        m_data->Grayscale = header.Grayscale;
        CheckPictureSize(header.Width, header.Height);
    }
    Changed();
}

void TJPEGImage::SaveToStream(TStream& stream) const {
    // A bitmap-only image is encoded first; with no bitmap either, an empty Stream results and
    // nothing is written.
    if (!m_data->Stream) {
        EncodeJPEG();
    }
    const std::vector<std::uint8_t>& bytes = m_data->Stream->Bytes();
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const {
    Bitmap().Draw(canvas, rect);
}

TBitmap TJPEGImage::DecodeData() const {
    // Cleared first so a failed decode does not leave an older warning behind.
    m_decodeWarning = 0;
    // An image that was never given any data decodes like a file of no bytes.
    if (!m_data->Stream) {
        throw EJPEG(JERR_INPUT_EMPTY);
    }
    jpeg::TJPEGDecoded decoded = jpeg::DecodeJPEGBitmap(m_data->Stream->Bytes(), EightBitOutput());
    m_decodeWarning = decoded.Warning;
    return std::move(decoded.Bitmap);
}

void TJPEGImage::DecodeJPEG() const {
    m_bitmap = std::make_unique<TBitmap>(DecodeData());
}

// The new block is attached only once it is complete: a failed encode must not leave
// half a file behind for the next save to write as if it were whole.
void TJPEGImage::EncodeJPEG() const {
    auto data = std::make_shared<TJPEGData>();
    data->Stream = std::make_unique<TMemoryStream>();
    // A missing or empty bitmap leaves the new block with an empty Stream and zero size.
    if (m_bitmap && !m_bitmap->Empty()) {
        data->Width = m_bitmap->Width();
        data->Height = m_bitmap->Height();
        jpeg::EncodeJPEGBitmap(*m_bitmap, m_quality, *data->Stream);
    }
    m_data = std::move(data);
}

}  // namespace pixmoor
