/*
 * Keeps a picture as a TImage: its size, pixel format, bits per pixel, palette and padded pixel
 * rows. Changes of size or format build a new buffer and put it in place only once it is complete.
 * CheckedBitmapSize is asked first, so a size too large throws and leaves the old picture as it
 * was. Pixels are read and written as colours or palette indices according to the layout. Most
 * changes end with Changed. Transparency is either automatic, taken from the picture, or a fixed
 * colour, and it decides whether Draw uses a mask.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/BmpReader.h"
#include "platform/BmpWriter.h"
#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/Display.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/PlatformTexts.h"

namespace pixmoor {

namespace {

TPixelFormat Resolve(TPixelFormat format) {
    // pfDevice means whatever the screen uses, looked up on every call.
    return format == TPixelFormat::pfDevice ? ScreenPixelFormat() : format;
}

TPixelLayout LayoutOf(TPixelFormat format) {
    const TPixelFormat resolved = Resolve(format);
    // SixBitGreen is set only for pf16bit.
    return {BitsPerPixel(resolved), resolved == TPixelFormat::pf16bit};
}

// 1-bit pictures get the monochrome palette, 4-bit the stock 16 colours, and every other indexed
// depth the halftone palette.
const TPalette& DefaultPalette(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return MonochromePalette();
        case 4:
            return Stock16Palette();
        default:
            return HalftonePalette();
    }
}

}  // namespace

TImageSize CheckedBitmapSize(int width, int height, int bitsPerPixel) {
    const std::optional<TImageSize> size = ImageSizeOf(width, height, bitsPerPixel);
    if (!size) {
        // When ImageSizeOf gives no size, the refusal names the width and height asked for.
        throw EOutOfMemory(Format(texts::BitmapTooLarge, width, height));
    }
    return *size;
}

// Registers the class name with a factory that makes an empty bitmap.
const TGraphicClass TBitmap::Class{
    "TBitmap", []() -> std::unique_ptr<TGraphic> { return std::make_unique<TBitmap>(); }};

TBitmap::TBitmap() {
    // A new bitmap takes the screen's depth, and gets a palette only if that depth is indexed.
    const TPixelLayout layout = LayoutOf(TPixelFormat::pfDevice);
    m_image.BitsPerPixel = layout.BitsPerPixel;
    if (IsIndexed(layout.BitsPerPixel)) {
        m_image.Palette = DefaultPalette(layout.BitsPerPixel);
    }
}

TBitmap::TBitmap(const TBitmap& other) : TGraphic() {
    // The base is built fresh, and the canvas is not copied; the copy makes its own on first use.
    CopyFrom(other);
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : TGraphic(),
      m_image(std::move(other.m_image)),
      m_transparentMode(other.m_transparentMode),
      m_transparentColor(other.m_transparentColor) {
    // The moved-from bitmap's canvas stays with it, and this one makes a new canvas when asked.
    TGraphic::SetTransparent(other.Transparent());
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        CopyFrom(other);
        // Unlike the copy constructor, assignment changes an existing bitmap, so it calls Changed.
        Changed();
    }
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        m_image = std::move(other.m_image);
        m_transparentMode = other.m_transparentMode;
        m_transparentColor = other.m_transparentColor;
        TGraphic::SetTransparent(other.Transparent());
        Changed();
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::CopyFrom(const TBitmap& other) {
    m_image = other.m_image;
    m_transparentMode = other.m_transparentMode;
    m_transparentColor = other.m_transparentColor;
    TGraphic::SetTransparent(other.Transparent());
}

TPixelLayout TBitmap::Layout() const {
    // Taken from the stored format, so a stored pfDevice is not looked up again here.
    return {m_image.BitsPerPixel, m_image.Format == TPixelFormat::pf16bit};
}

void TBitmap::SetWidth(int width) {
    SetSize(width, m_image.Height);
}

void TBitmap::SetHeight(int height) {
    SetSize(m_image.Width, height);
}

void TBitmap::SetSize(int width, int height) {
    // Negative sizes are clamped to zero, and an unchanged size does nothing, without calling
    // Changed.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_image.Width && height == m_image.Height) {
        return;
    }
    Resize(width, height);
    Changed();
}

void TBitmap::SetSizeForOverwrite(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const TImageSize size = CheckedBitmapSize(width, height, m_image.BitsPerPixel);
    TPixelBytes bits(static_cast<std::size_t>(size.Bytes));
    // From the first byte that a pixel may share with the padding.
    const std::int64_t pixelBytes = std::int64_t{width} * m_image.BitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        std::memset(bits.data() + y * size.RowBytes + pixelBytes, 0,
                    static_cast<std::size_t>(size.RowBytes - pixelBytes));
    }
    m_image.Bits = std::move(bits);
    m_image.Width = width;
    m_image.Height = height;
    Changed();
}

void TBitmap::Resize(int width, int height) {
    const int bitsPerPixel = m_image.BitsPerPixel;
    // The size is checked before anything is allocated, so a failure leaves the old picture in
    // place.
    const TImageSize size = CheckedBitmapSize(width, height, bitsPerPixel);
    const std::int64_t rowBytes = size.RowBytes;
    TPixelBytes bits(static_cast<std::size_t>(size.Bytes));
    if (!bits.empty()) {
        // One white row, copied into every row; old pixels go on top of it afterwards.
        std::memset(bits.data(), 0, static_cast<std::size_t>(rowBytes));
        const TPixelLayout layout = Layout();
        NearestIndexCache nearest(m_image.Palette);
        for (int x = 0; x < width; ++x) {
            StoreColor(bits.data(), x, layout, clWhite, nearest);
        }
        // Every later row copies row 0 instead of repeating the colour lookup.
        for (int y = 1; y < height; ++y) {
            std::memcpy(bits.data() + y * rowBytes, bits.data(),
                        static_cast<std::size_t>(rowBytes));
        }
        // A bitmap with rows but no columns (given its height first) has no pixels to keep.
        const int keptWidth = std::min(width, m_image.Width);
        const int keptRows = keptWidth > 0 ? std::min(height, m_image.Height) : 0;
        // Still the old row length, because m_image keeps its old width until the end of this
        // method.
        const std::int64_t oldRowBytes = RowBytes();
        for (int y = 0; y < keptRows; ++y) {
            const std::uint8_t* from = m_image.Bits.data() + y * oldRowBytes;
            std::uint8_t* to = bits.data() + y * rowBytes;
            if (bitsPerPixel >= 8) {
                // Whole bytes for 8 bits and up; for example, 3 kept pixels at 24 bits copy 9
                // bytes. Smaller depths share bytes between pixels, so they go index by index.
                std::memcpy(to, from, static_cast<std::size_t>(keptWidth * (bitsPerPixel / 8)));
            } else {
                for (int x = 0; x < keptWidth; ++x) {
                    WriteIndex(to, x, bitsPerPixel, ReadIndex(from, x, bitsPerPixel));
                }
            }
        }
    }
    // The new buffer takes the place of the old one only after every pixel is written.
    m_image.Bits = std::move(bits);
    m_image.Width = width;
    m_image.Height = height;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == TPixelFormat::pfCustom) {
        // pfCustom has no layout to convert to.
        throw EInvalidGraphic(texts::InvalidPixelFormat);
    }
    const TPixelLayout from = Layout();
    const TPixelLayout to = LayoutOf(format);
    if (from.BitsPerPixel == to.BitsPerPixel && from.SixBitGreen == to.SixBitGreen) {
        // Same depth and green layout: only the format label changes, and the pixels are kept.
        m_image.Format = format;
        return;
    }
    TImage converted;
    converted.Width = m_image.Width;
    converted.Height = m_image.Height;
    converted.Format = format;
    converted.BitsPerPixel = to.BitsPerPixel;
    converted.Palette = m_image.Palette;
    if (IsIndexed(to.BitsPerPixel)) {
        // For example, a 200-entry palette does not fit a 4-bit picture, which therefore gets the
        // stock 16 colours.
        const bool paletteFits = !m_image.Palette.Empty() &&
                                 m_image.Palette.Count() <= (std::size_t{1} << to.BitsPerPixel);
        if (!paletteFits) {
            converted.Palette = DefaultPalette(to.BitsPerPixel);
        }
    }
    // Deepening a large shallow bitmap can need far more than it holds today.
    const TImageSize size = CheckedBitmapSize(converted.Width, converted.Height, to.BitsPerPixel);
    const std::int64_t rowBytes = size.RowBytes;
    // Zero-filled, so any bytes the conversion leaves unwritten are defined.
    converted.Bits.assign(static_cast<std::size_t>(size.Bytes), 0);
    if (IsIndexed(from.BitsPerPixel) && to.BitsPerPixel == 24) {
        // The common road of an indexed picture towards the resampler: one table, no
        // palette lookups per pixel.
        const TIndexedTo24Bit expand(m_image.Palette);
        for (int y = 0; y < converted.Height; ++y) {
            expand.Row(ScanLine(y), from.BitsPerPixel, converted.Bits.data() + y * rowBytes,
                       converted.Width);
        }
    } else {
        // Runs while m_image still holds the old pixels; they are replaced only below.
        ConvertPixels(converted, from, to, rowBytes);
    }
    m_image = std::move(converted);
    Changed();
}

void TBitmap::ConvertPixels(TImage& converted, TPixelLayout from, TPixelLayout to,
                            std::int64_t rowBytes) const {
    const bool sameIndices = IsIndexed(from.BitsPerPixel) && IsIndexed(to.BitsPerPixel) &&
                             converted.Palette == m_image.Palette;
    NearestIndexCache nearest(converted.Palette);
    for (int y = 0; y < converted.Height; ++y) {
        const std::uint8_t* source = ScanLine(y);
        std::uint8_t* target = converted.Bits.data() + y * rowBytes;
        for (int x = 0; x < converted.Width; ++x) {
            if (sameIndices) {
                WriteIndex(target, x, to.BitsPerPixel, ReadIndex(source, x, from.BitsPerPixel));
            } else {
                // Otherwise each pixel goes through its colour; the cache saves repeated
                // nearest-index searches.
                StoreColor(target, x, to, ReadColor(source, x, from, m_image.Palette), nearest);
            }
        }
    }
}

std::uint8_t* TBitmap::ScanLine(int row) {
    // The const overload does the range check for both.
    return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(row));
}

const std::uint8_t* TBitmap::ScanLine(int row) const {
    if (row < 0 || row >= m_image.Height) {
        // Unlike Pixel, which answers clNone, a row out of range throws here.
        throw EInvalidGraphicOperation(texts::ScanLineRange);
    }
    return m_image.Bits.data() + static_cast<std::size_t>(row) * RowBytes();
}

void TBitmap::SetPalette(const TPalette& palette) {
    // For example, a 256-entry palette given to a 1-bit picture keeps only its first 2 entries.
    const std::size_t limit = IsIndexed(m_image.BitsPerPixel)
                                  ? std::size_t{1} << m_image.BitsPerPixel
                                  : TPalette::MaxEntries;
    if (palette.Count() > limit) {
        const auto& entries = palette.Entries();
        m_image.Palette =
            TPalette(std::vector<TPaletteEntry>(entries.begin(), entries.begin() + limit));
    } else {
        m_image.Palette = palette;
    }
    Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_image.Width || y >= m_image.Height) {
        // Outside the picture Pixel answers clNone, and SetPixel below does nothing.
        return clNone;
    }
    return ReadColor(ScanLine(y), x, Layout(), m_image.Palette);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= m_image.Width || y >= m_image.Height) {
        return;
    }
    const TPixelLayout layout = Layout();
    if (IsIndexed(layout.BitsPerPixel)) {
        // An indexed picture stores the nearest palette index, so the colour read back may differ
        // from the one written.
        WriteIndex(ScanLine(y), x, layout.BitsPerPixel, m_image.Palette.NearestIndex(color));
    } else {
        WriteColor(ScanLine(y), x, layout, color);
    }
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == TTransparentMode::tmAuto) {
        SetTransparentColor(clDefault);
    } else {
        // Freezes the current colour, which may have been worked out automatically, as the fixed
        // one.
        SetTransparentColor(TransparentColor());
    }
}

TColor TBitmap::TransparentColor() const {
    if (m_transparentMode == TTransparentMode::tmFixed) {
        return m_transparentColor;
    }
    if (Empty()) {
        return clNone;
    }
    // In automatic mode, 1-bit pictures use white; every other picture uses its bottom-left pixel.
    if (m_image.BitsPerPixel == 1) {
        return clWhite;
    }
    return Pixel(0, m_image.Height - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    m_transparentColor = color;
    // clDefault stands for automatic mode; any other colour becomes fixed.
    m_transparentMode = color == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    Changed();
}

TBitmap TBitmap::MaskBitmap() const {
    TBitmap mask;
    // The format is set before the size, so SetSize makes 1-bit rows straight away.
    mask.SetPixelFormat(TPixelFormat::pf1bit);
    mask.SetSize(m_image.Width, m_image.Height);
    // Only the low 24 bits are compared with each pixel's colour; a match writes 1 into the mask.
    const TColor transparent = TransparentColor() & 0xFFFFFF;
    const TPixelLayout layout = Layout();
    for (int y = 0; y < m_image.Height; ++y) {
        const std::uint8_t* row = ScanLine(y);
        std::uint8_t* maskRow = mask.ScanLine(y);
        for (int x = 0; x < m_image.Width; ++x) {
            const bool isTransparent = ReadColor(row, x, layout, m_image.Palette) == transparent;
            WriteIndex(maskRow, x, 1, isTransparent ? 1 : 0);
        }
    }
    return mask;
}

TCanvas& TBitmap::Canvas() {
    if (!m_canvas) {
        // Made on first use and kept for the life of the bitmap.
        m_canvas = std::make_unique<TCanvas>(*this);
    }
    return *m_canvas;
}

void TBitmap::Assign(const TPersistent& source) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        *this = *bitmap;
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::TakePicture(TBitmap&& other) {
    // Only the picture is taken; the transparency settings stay as they were.
    m_image = std::move(other.m_image);
    Changed();
}

void TBitmap::LoadFromStream(TStream& stream) {
    TakePicture(ReadBmp(stream));
}

void TBitmap::SaveToStream(TStream& stream) const {
    WriteBmp(stream, *this);
}

void TBitmap::LoadFromClipboardFormat(TClipboardFormat format) {
    // Only CF_BITMAP is tried; any other format, or an empty clipboard, ends in EInvalidGraphic.
    std::optional<TBitmap> bitmap = format == CF_BITMAP ? ClipboardBitmap() : std::nullopt;
    if (!bitmap) {
        throw EInvalidGraphic(texts::UnsupportedClipboardFormat);
    }
    Assign(*bitmap);
}

void TBitmap::SaveToClipboardFormat(TClipboardContent& content) const {
    content.Bitmap = *this;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    const TRect whole = Bounds(0, 0, m_image.Width, m_image.Height);
    if (Transparent()) {
        // The mask is built again on every transparent draw.
        canvas.MaskedStretch(rect, *this, whole, MaskBitmap());
    } else {
        canvas.CopyRect(rect, *this, whole);
    }
}

}  // namespace pixmoor
