/*
 * A frame keeps its image descriptor, an optional local colour table, its extensions and one byte
 * per pixel as palette indexes. Pixel memory is claimed from the owning document when a buffer is
 * made and returned in ReleaseData. Size and pixel changes are reported through PixelsChanged
 * before the buffer changes. Loading reads the extensions, then the descriptor, the local table
 * and the LZW-decoded pixels, and it checks the size against the budgets before it allocates.
 * Saving writes the same parts back in that order with an LZW or run-length coder. Other graphics
 * come in through the document's importer and go out through its renderer.
 */
#include "gif/model/GIFSubImage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gif/model/GIFException.h"
#include "gif/model/GIFFormat.h"
#include "gif/model/GIFGraphicControlExtension.h"
#include "gif/model/GIFImage.h"
#include "gif/model/GIFLimits.h"
#include "gif/model/GIFStreamUtils.h"
#include "gif/model/GIFTexts.h"
#include "gif/model/InterlaceOrder.h"
#include "gif/model/LZWDecoder.h"
#include "gif/model/LZWEncoder.h"
#include "gif/model/RLEEncoder.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/PixelBudget.h"
#include "platform/Stream.h"

namespace pixmoor {

namespace {

std::unique_ptr<TGIFEncoder> MakeEncoder(TPixelCoding coding) {
    // Only pcRunLength picks the run-length coder; any other value gets LZW.
    if (coding == TPixelCoding::pcRunLength) {
        return std::make_unique<TRLEEncoder>();
    }
    return std::make_unique<TLZWEncoder>();
}

}  // namespace

TGIFSubImage::TGIFSubImage(TGIFImage* ownerImage)
    : TGIFItem(ownerImage), m_localColors(*this), m_frameExtensions(ownerImage) {}

TGIFSubImage::~TGIFSubImage() {
    // When the frame is owned, the document hears that the frame is going, and the frame leaves
    // the frame list before its members are torn down. The pixel memory is returned last, while
    // the owner pointer still works.
    if (TGIFImage* document = OwnerImage()) {
        document->FrameRemoved(*this);
        document->Frames().Detach(*this);
    }
    m_frameExtensions.DeleteAll();
    ReleaseData();
}

const TGIFColorMap& TGIFSubImage::ActiveColors() const {
    // The local table wins when it has entries. Otherwise the document's global table is used if
    // it is non-empty. With neither, the empty local table is returned, so a reference is still
    // given.
    if (m_localColors.Count() > 0) {
        return m_localColors;
    }
    const TGIFImage* document = OwnerImage();
    if (document != nullptr && document->GlobalColors().Count() > 0) {
        return document->GlobalColors();
    }
    return m_localColors;
}

void TGIFSubImage::ResetFrame() {
    m_frameExtensions.DeleteAll();
    m_localColors.MakeEmpty();
    ReleaseData();
    // An empty frame asks nothing of the logical screen, so the size is cleared directly
    // rather than through SetFrameBounds, which would grow the screen to the frame's
    // corner (or refuse a frame read from a file that reaches past 65535).
    m_imageDescriptor.Width = 0;
    m_imageDescriptor.Height = 0;
    m_hasTransparency = false;
    m_controlExtension = nullptr;
    // Reported after the clearing, so the renderer sees the frame already empty.
    PixelsChanged();
}

bool TGIFSubImage::IsEmpty() const {
    // A frame whose descriptor has a size but whose buffer was never allocated still counts as
    // empty. SaveToStream then writes only its extensions.
    return m_pixelData.empty() || FrameWidth() == 0 || FrameHeight() == 0;
}

void TGIFSubImage::SetFrameLeft(std::uint16_t left) {
    // Each single-field setter passes the other three fields unchanged, so the range check and the
    // screen growth apply to every one of them.
    SetFrameBounds(left, m_imageDescriptor.Top, m_imageDescriptor.Width, m_imageDescriptor.Height);
}

void TGIFSubImage::SetFrameTop(std::uint16_t top) {
    SetFrameBounds(m_imageDescriptor.Left, top, m_imageDescriptor.Width, m_imageDescriptor.Height);
}

void TGIFSubImage::SetFrameWidth(std::uint16_t width) {
    SetFrameBounds(m_imageDescriptor.Left, m_imageDescriptor.Top, width, m_imageDescriptor.Height);
}

void TGIFSubImage::SetFrameHeight(std::uint16_t height) {
    SetFrameBounds(m_imageDescriptor.Left, m_imageDescriptor.Top, m_imageDescriptor.Width, height);
}

void TGIFSubImage::SetFrameBounds(std::uint16_t left, std::uint16_t top, std::uint16_t width,
                                  std::uint16_t height) {
    // The logical screen is 16-bit too: a frame reaching beyond 65535 could never be
    // placed on it.
    constexpr int maxScreen = 0xFFFF;
    // The sum is computed in int, so it cannot wrap at 16 bits: left 65000 with width 1000 gives
    // 66000 and is refused before anything changes.
    if (left + width > maxScreen || top + height > maxScreen) {
        RaiseGIFError(giftexts::ExceedsScreen);
    }
    // Moving a frame keeps its pixels. A new width or height gets a fresh buffer filled with 0, so
    // the old pixels are lost.
    if (width != m_imageDescriptor.Width || height != m_imageDescriptor.Height) {
        // Pixels first, so a size refused by the memory cap leaves the bounds as they were.
        PixelsChanged();
        AllocatePixels(width, height, 0);
    }
    m_imageDescriptor.Left = left;
    m_imageDescriptor.Top = top;
    m_imageDescriptor.Width = width;
    m_imageDescriptor.Height = height;
    TGIFImage* document = OwnerImage();
    if (document == nullptr) {
        return;
    }
    // Take a 100x50 screen and a 20x10 frame at (90,0): the width grows to 110 with a warning and
    // the height stays. A screen still at 0 grows without any warning.
    bool warned = false;
    if (document->LogicalWidth() < left + width) {
        if (document->LogicalWidth() > 0) {
            ReportWarning(1, giftexts::WidthTooSmall);
            warned = true;
        }
        document->SetLogicalWidth(static_cast<std::uint16_t>(left + width));
    }
    if (document->LogicalHeight() < top + height) {
        if (document->LogicalHeight() > 0) {
            ReportWarning(1, giftexts::HeightTooSmall);
            warned = true;
        }
        document->SetLogicalHeight(static_cast<std::uint16_t>(top + height));
    }
    // The summary warning follows the per-axis ones only when an existing screen was too small.
    if (warned) {
        ReportWarning(1, giftexts::ExceedsScreen);
    }
}

TRect TGIFSubImage::FrameRect() const {
    // Right and bottom are left plus width and top plus height.
    return {FrameLeft(), FrameTop(), FrameLeft() + FrameWidth(), FrameTop() + FrameHeight()};
}

void TGIFSubImage::SetInterlaced(bool interlaced) {
    m_imageDescriptor.PackedFields = static_cast<std::uint8_t>(
        (m_imageDescriptor.PackedFields & ~idInterlaced) | (interlaced ? idInterlaced : 0));
}

void TGIFSubImage::CropFrame(const TRect& rect) {
    // The rectangle is in frame coordinates. The kept rows are copied while the old buffer still
    // exists, then that buffer's memory goes back and only the cropped size is claimed. A frame at
    // (10,10) cropped to (2,3)-(6,8) becomes 4x5 at (12,13). The bounds are set directly, so the
    // logical screen is not grown.
    const int width = rect.Right - rect.Left;
    const int height = rect.Bottom - rect.Top;
    std::vector<std::uint8_t> cropped(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = RowAt(rect.Top + row) + rect.Left;
        std::copy_n(from, width, cropped.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    PixelsChanged();
    ReleaseData();
    if (TGIFImage* document = OwnerImage()) {
        // Claimed directly, since the buffer is already built and must not pass through
        // AllocatePixels, which would replace it.
        document->ClaimPixelMemory(static_cast<std::int64_t>(cropped.size()));
    }
    m_pixelData = std::move(cropped);
    m_imageDescriptor.Left = static_cast<std::uint16_t>(m_imageDescriptor.Left + rect.Left);
    m_imageDescriptor.Top = static_cast<std::uint16_t>(m_imageDescriptor.Top + rect.Top);
    m_imageDescriptor.Width = static_cast<std::uint16_t>(width);
    m_imageDescriptor.Height = static_cast<std::uint16_t>(height);
}

void TGIFSubImage::AllocateFilled(std::uint8_t fill) {
    AllocatePixels(FrameWidth(), FrameHeight(), fill);
}

void TGIFSubImage::AllocatePixels(int width, int height, std::uint8_t fill) {
    // The old memory is returned before the new is claimed, so a resize does not count both
    // buffers against the document. A zero area leaves the frame with no buffer. The per-frame cap
    // is checked before the document is asked for memory.
    ReleaseData();
    // The product is taken in 64 bits because 65535 times 65535 overflows int.
    const std::int64_t size = std::int64_t{width} * height;
    if (size == 0) {
        return;
    }
    if (size > giflimits::MaxFramePixels) {
        RaiseGIFError(giftexts::ImageTooLarge);
    }
    if (TGIFImage* document = OwnerImage()) {
        document->ClaimPixelMemory(size);
    }
    m_pixelData.assign(static_cast<std::size_t>(size), fill);
}

void TGIFSubImage::AllocateData() {
    AllocateFilled(0);
}

void TGIFSubImage::ReleaseData() {
    if (TGIFImage* document = OwnerImage()) {
        // Returns the buffer's current size, so a second call returns nothing. shrink_to_fit asks
        // the vector to give its capacity back as well.
        document->ReturnPixelMemory(static_cast<std::int64_t>(m_pixelData.size()));
    }
    m_pixelData.clear();
    m_pixelData.shrink_to_fit();
}

void TGIFSubImage::RequireData() {
    // Allocates on first pixel access. A frame with a zero width or height still gets no buffer
    // and raises ImageEmpty.
    if (m_pixelData.empty()) {
        AllocateData();
    }
    if (m_pixelData.empty()) {
        RaiseGIFError(giftexts::ImageEmpty);
    }
}

std::uint8_t TGIFSubImage::PixelAt(int x, int y) {
    // Only x is checked here; RowAt checks y and allocates a missing buffer, so reading from an
    // unallocated frame gives the fill value 0.
    if (x < 0 || x >= FrameWidth()) {
        RaiseGIFError(giftexts::InvalidPixelCoordinates);
    }
    return RowAt(y)[x];
}

void TGIFSubImage::PixelsChanged() {
    if (TGIFImage* document = OwnerImage()) {
        document->FramePixelsChanged(*this);
    }
}

std::uint8_t* TGIFSubImage::RowAt(int y) {
    if (y < 0 || y >= FrameHeight()) {
        RaiseGIFError(giftexts::InvalidPixelCoordinates);
    }
    RequireData();
    // Rows are stored top to bottom, FrameWidth bytes each, with no padding.
    return m_pixelData.data() + static_cast<std::size_t>(y) * FrameWidth();
}

TGIFFormatVersion TGIFSubImage::RequiredVersion() const {
    // A sorted local table or any extension needs 89a; otherwise 87a is enough.
    return m_localColors.Sorted() || m_frameExtensions.ItemCount() > 0 ? TGIFFormatVersion::fv89a
                                                                       : TGIFFormatVersion::fv87a;
}

void TGIFSubImage::Assign(const TPersistent& source) {
    // Another frame is copied directly. A picture passes on its graphic, or empties the frame when
    // it holds none. Any other graphic goes to the importer, and anything else falls to TGIFItem.
    if (&source == this) {
        return;
    }
    if (const auto* frame = dynamic_cast<const TGIFSubImage*>(&source)) {
        CopyFrame(*frame);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
        if (picture->Graphic() == nullptr) {
            ResetFrame();
        } else {
            Assign(*picture->Graphic());
        }
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
        RequireImporter().Import(*this, *graphic);
    } else {
        TGIFItem::Assign(source);
    }
}

void TGIFSubImage::CopyFrame(const TGIFSubImage& source) {
    // Resetting first means an empty source leaves this frame empty. Pixels are allocated before
    // the descriptor is copied, so if the size is refused the frame stays reset.
    ResetFrame();
    if (source.IsEmpty()) {
        return;
    }
    AllocatePixels(source.FrameWidth(), source.FrameHeight(), 0);
    std::copy(source.m_pixelData.begin(), source.m_pixelData.end(), m_pixelData.begin());
    m_imageDescriptor = source.m_imageDescriptor;
    m_hasTransparency = source.m_hasTransparency;
    m_localColors.Assign(source.m_localColors);
    CopyExtensions(source);
}

// Written and read back, every extension kind is copied by the code that already knows
// its bytes, the graphic control extension included.
void TGIFSubImage::CopyExtensions(const TGIFSubImage& source) {
    if (source.m_frameExtensions.ItemCount() == 0) {
        return;
    }
    TMemoryStream stream;
    source.m_frameExtensions.WriteBlocks(stream);
    // Rewound so the load starts at the first block written.
    stream.SetPosition(0);
    m_frameExtensions.LoadFromStream(stream, *this);
}

void TGIFSubImage::ReadImageDescriptor(TStream& stream) {
    std::array<std::uint8_t, DescriptorSize> b{};
    ReadExact(stream, b.data(), DescriptorSize);
    // Little-endian 16-bit fields: bytes 1-2 hold left, 3-4 top, 5-6 width and 7-8 height. Byte 0
    // is the separator and byte 9 holds the packed fields.
    const auto word = [&b](int at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
    m_imageDescriptor = {b[0], word(1), word(3), word(5), word(7), b[9]};
}

void TGIFSubImage::SaveToStream(TStream& stream) {
    // The extensions are written even for an empty frame, which then gets no descriptor and no
    // image data.
    m_frameExtensions.SaveToStream(stream);
    if (IsEmpty()) {
        return;
    }
    PrepareImageDescriptor();
    const TImageDescriptor& d = m_imageDescriptor;
    const std::array<std::uint8_t, DescriptorSize> bytes{
        d.Separator,      LowByte(d.Left),   HighByte(d.Left),  LowByte(d.Top),     HighByte(d.Top),
        LowByte(d.Width), HighByte(d.Width), LowByte(d.Height), HighByte(d.Height), d.PackedFields};
    stream.WriteBuffer(bytes.data(), DescriptorSize);
    m_localColors.WriteTable(stream);
    EncodePixels(stream);
}

void TGIFSubImage::PrepareImageDescriptor() {
    // Only the table bits are rebuilt, from the local table, and the interlace and other bits are
    // kept. The size field holds TableBits minus one, so TableBits 4 is stored as 3.
    constexpr std::uint8_t tableBits = idLocalColorTable | idSort | idColorTableSize;
    std::uint8_t packed = m_imageDescriptor.PackedFields & ~tableBits;
    if (m_localColors.Count() > 0) {
        packed |= idLocalColorTable;
        if (m_localColors.Sorted()) {
            packed |= idSort;
        }
        packed |= static_cast<std::uint8_t>((m_localColors.TableBits() - 1) & idColorTableSize);
    }
    m_imageDescriptor.PackedFields = packed;
}

void TGIFSubImage::EncodePixels(TStream& stream) {
    // A frame without its own table may use any index of the widest table in the
    // document; with its own table, only the entries that table has.
    const TGIFImage* document = OwnerImage();
    int bits = m_localColors.TableBits();
    int maxColor = m_localColors.Count();
    if (maxColor == 0) {
        // A frame without a document is written with 0 bits. A document with PixelBits 5 lets the
        // encoder accept indexes below 32.
        bits = document != nullptr ? document->PixelBits() : 0;
        maxColor = 1 << bits;
    }
    const std::unique_ptr<TGIFEncoder> encoder =
        MakeEncoder(document != nullptr ? document->PixelCoding : DefaultPixelCoding);
    encoder->Encode(stream, bits, FrameWidth(), FrameHeight(), IsInterlaced(),
                    m_pixelData.empty() ? nullptr : m_pixelData.data(), maxColor);
}

void TGIFSubImage::LoadFromStream(TStream& stream) {
    // The extensions come first. A following Trailer or Block Terminator, or the end of the
    // stream, leaves the frame holding only extensions and no pixels.
    ResetFrame();
    m_frameExtensions.LoadFromStream(stream, *this);
    const std::optional<std::uint8_t> next = PeekByte(stream);
    if (!next || *next == gifformat::Trailer || *next == gifformat::BlockTerminator) {
        return;  // extensions without an image
    }
    ReadImageDescriptor(stream);
    // A zero width or height in the file is replaced by the logical screen size, with a warning.
    // The frame must have an owner here.
    if (m_imageDescriptor.Width == 0 || m_imageDescriptor.Height == 0) {
        m_imageDescriptor.Width = static_cast<std::uint16_t>(OwnerImage()->LogicalWidth());
        m_imageDescriptor.Height = static_cast<std::uint16_t>(OwnerImage()->LogicalHeight());
        ReportWarning(1, giftexts::ExceedsScreen);
    }
    if ((m_imageDescriptor.PackedFields & idLocalColorTable) != 0) {
        m_localColors.ReadTable(stream, gifformat::TableEntries(m_imageDescriptor.PackedFields));
    }
    // Checked before DecodePixels allocates, so a damaged size is refused before any memory is
    // taken.
    RequireRoomForPixels(stream);
    DecodePixels(stream);
}

// Checked from the descriptor, before the frame takes any memory.
void TGIFSubImage::RequireRoomForPixels(TStream& stream) const {
    RequirePixelBudget(FrameWidth(), FrameHeight());
    const std::int64_t pixels = std::int64_t{FrameWidth()} * FrameHeight();
    // The area is weighed against the bytes left in the stream and the most pixels one data byte
    // can give, so a frame claiming far more than the stream could hold is refused.
    if (!DataCanFill(pixels, stream.Size() - stream.Position(), giflimits::MaxPixelsPerDataByte)) {
        RaiseGIFError(giftexts::ImageDataTooShort);
    }
}

void TGIFSubImage::DecodePixels(TStream& stream) {
    // The buffer is prefilled with the transparent index when the frame has one, and with 0
    // otherwise, so pixels the decoder leaves unwritten keep that value.
    const bool transparentFill = m_hasTransparency && m_controlExtension != nullptr;
    const std::uint8_t fill = transparentFill ? m_controlExtension->TransparentIndex() : 0;
    AllocateFilled(fill);
    // Without interlacing, or with a single row, the pixels decode straight into the frame buffer.
    if (!IsInterlaced() || FrameHeight() < 2) {
        DecodeLZW(stream, *this, m_pixelData, fill);
        return;
    }
    // Codes give the rows in pass order; decode them in that order, then put each row
    // where it belongs.
    std::vector<std::uint8_t> passRows(m_pixelData);
    DecodeLZW(stream, *this, passRows, fill);
    const std::size_t width = static_cast<std::size_t>(FrameWidth());
    TInterlaceOrder order(FrameHeight());
    // NextRow is called once for each decoded row, so it has to give each destination row once. In
    // GIF's four-pass order, a height of 8 sends the decoded rows to 0, 4, 2, 6, 1, 3, 5 and 7.
    for (int row = 0; row < FrameHeight(); ++row) {
        std::copy_n(passRows.begin() + static_cast<std::ptrdiff_t>(row * width), width,
                    m_pixelData.begin() + static_cast<std::ptrdiff_t>(order.NextRow() * width));
    }
}

const TGIFImporter& TGIFSubImage::RequireImporter() const {
    const TGIFImage* document = OwnerImage();
    const TGIFLayers* layers = document != nullptr ? document->Layers() : nullptr;
    // A frame without a document, a document without layers, and layers without an importer all
    // raise EInvalidGraphicOperation.
    if (layers == nullptr || layers->Importer() == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoImporter);
    }
    return *layers->Importer();
}

void TGIFSubImage::AssignTo(TPersistent& target) const {
    const TGIFImage* document = OwnerImage();
    TGIFRenderer* renderer = document != nullptr ? document->Renderer() : nullptr;
    // Without a renderer nothing can be copied out. A renderer that does not know the target's
    // kind returns false, and TGIFItem's AssignTo is tried instead.
    if (renderer == nullptr) {
        throw EInvalidGraphicOperation(giftexts::NoRenderer);
    }
    if (!renderer->AssignFrameTo(*this, target)) {
        TGIFItem::AssignTo(target);
    }
}

}  // namespace pixmoor
