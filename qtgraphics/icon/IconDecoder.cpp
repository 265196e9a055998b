/*
 * Reads one image entry of an icon file, either a PNG or an icon DIB, into a colour image with
 * alpha, a 1-bit mask and, when needed, an image of inverting colours. InspectIconEntry must run
 * first. It reads the header, checks planes, bit count and size against the side limit and the
 * pixel budget, and fills the TIconEntryInfo that DecodeIconEntry relies on. A DIB takes its
 * transparency from its fourth bytes when it is 32-bit and some alpha is non-zero, and from the
 * AND mask otherwise. The mask is always derived from the final alpha.
 */
#include "qtgraphics/icon/IconDecoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/ImageSize.h"
#include "platform/PackedDib.h"
#include "platform/PixelAccess.h"
#include "platform/PixelBudget.h"
#include "qtgraphics/ImageBridge.h"

namespace pixmoor {

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::size_t InfoHeaderSize = 40;

// The first byte is widened to 32 bits so that shifting a value of 128 or more by 24 cannot
// overflow int. The other shifts fit in int.
std::uint32_t BigEndian32(const TByteView& data, std::size_t offset) {
    return static_cast<std::uint32_t>(data.U8(offset)) << 24 | data.U8(offset + 1) << 16 |
           data.U8(offset + 2) << 8 | data.U8(offset + 3);
}

bool IsPng(const TByteView& data) {
    // Has guards the eight signature bytes, so data too short for a signature is simply not a PNG.
    if (!data.Has(0, PngSignature.size())) {
        return false;
    }
    for (std::size_t i = 0; i < PngSignature.size(); ++i) {
        if (data.U8(i) != PngSignature[i]) {
            return false;
        }
    }
    return true;
}

int PngBitsPerPixel(int bitDepth, int colorType) {
    // PNG colour type 2 has three samples per pixel, 4 has two and 6 has four; grey and palette
    // types have one. For example, depth 8 with type 6 gives 32.
    switch (colorType) {
        case 2:
            return bitDepth * 3;
        case 4:
            return bitDepth * 2;
        case 6:
            return bitDepth * 4;
        default:
            return bitDepth;
    }
}

void CheckSize(const TByteView& data, const TIconEntryInfo& info) {
    // The checks run in order: no pixels, then the side limit, then the overall pixel budget. Each
    // failure goes through data.Fail with its own reason.
    if (info.Width < 1 || info.Height < 1) {
        data.Fail("an image has no pixels");
    }
    if (info.Width > MaxIconSide || info.Height > MaxIconSide) {
        data.Fail("an image is too large");
    }
    RequirePixelBudget(info.Width, info.Height);
}

// The mask and the colours' opacity agree: set wherever the colour is fully transparent.
TBitmap MaskFromAlpha(const QImage& color) {
    TBitmap mask;
    mask.SetPixelFormat(TPixelFormat::pf1bit);
    mask.SetSize(color.width(), color.height());
    for (int y = 0; y < color.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(color.constScanLine(y));
        std::uint8_t* row = mask.ScanLine(y);
        for (int x = 0; x < color.width(); ++x) {
            // Only alpha exactly 0 sets the mask bit; any partly transparent pixel counts as
            // opaque in the mask.
            WriteIndex(row, x, 1, qAlpha(line[x]) == 0 ? 1 : 0);
        }
    }
    return mask;
}

TIconImage DecodePng(const TByteView& data, const TIconEntryInfo& info) {
    QImage image;
    const auto bytes = data.Bytes();
    // The decoded size must match the header sizes that CheckSize approved, so a PNG whose header
    // disagrees with its data is refused.
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG") ||
        image.width() != info.Width || image.height() != info.Height) {
        data.Fail("a PNG image cannot be decoded");
    }
    TIconImage result;
    result.Color = image.convertToFormat(QImage::Format_ARGB32);
    result.Mask = MaskFromAlpha(result.Color);
    return result;
}

struct TDibLayout {
    std::size_t PixelOffset = 0;
    std::size_t XorBytes = 0;
    std::size_t AndRowBytes = 0;
};

TDibLayout LayoutOf(const TByteView& data, const TIconEntryInfo& info) {
    // Offset 16 of the info header holds the compression. Only uncompressed and bitfield data can
    // be read as plain rows.
    const std::uint32_t compression = data.U32(16);
    if (compression != BI_RGB && compression != BI_BITFIELDS) {
        data.Fail("unsupported compression");
    }
    TDibLayout layout;
    // The colour part's byte count comes from the size checked earlier. An overflowing size is
    // refused rather than used as an offset.
    const std::optional<TImageSize> colors =
        ImageSizeOf(info.Width, info.Height, info.BitsPerPixel);
    if (!colors) {
        data.Fail("an image is too large");
    }
    // Pixel data begins after the header and any colour table, as DibInfoSize reports. The colour
    // rows come first, then the AND mask.
    layout.PixelOffset = DibInfoSize(data);
    layout.XorBytes = static_cast<std::size_t>(colors->Bytes);
    layout.AndRowBytes = static_cast<std::size_t>(BytesPerScanLine(info.Width, 1));
    return layout;
}

// The colour part of an icon DIB is a DIB whose header gives the colour and mask parts'
// heights added.
TBitmap ReadColorPart(const TByteView& data, const TIconEntryInfo& info, const TDibLayout& layout) {
    // The halved height is passed so that only the colour rows are read as the bitmap.
    return ReadDib(data.Sub(0, layout.PixelOffset), data.Sub(layout.PixelOffset, layout.XorBytes),
                   info.Height);
}

bool ReadAlpha(const TByteView& data, const TIconEntryInfo& info, const TDibLayout& layout,
               QImage& color) {
    bool any = false;
    for (int fileRow = 0; fileRow < info.Height; ++fileRow) {
        // A 32-bit row is width times 4 bytes, already a multiple of 4, so no padding is added.
        // Rows are stored bottom-up: file row 0 fills image row Height - 1.
        const std::size_t start =
            layout.PixelOffset + static_cast<std::size_t>(fileRow) * info.Width * 4;
        auto* line = reinterpret_cast<QRgb*>(color.scanLine(info.Height - 1 - fileRow));
        for (int x = 0; x < info.Width; ++x) {
            // The fourth byte of each 4-byte pixel holds the alpha.
            const std::uint8_t alpha = data.U8(start + static_cast<std::size_t>(x) * 4 + 3);
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
            // any stays false when every alpha byte is 0. That file is then treated as having no
            // alpha, and the AND mask decides.
            any = any || alpha != 0;
        }
    }
    return any;
}

// Applies the AND mask: transparent where set, and keeps the inverting colours apart. A
// file cut short before its mask is read as wholly opaque.
void ApplyAndMask(const TByteView& data, const TIconEntryInfo& info, const TDibLayout& layout,
                  TIconImage& image) {
    const std::size_t maskStart = layout.PixelOffset + layout.XorBytes;
    // The whole mask must fit in the data. Otherwise the loop does not run, and the colours keep
    // the alpha of 255 they got from CopyToImage.
    const bool present = data.Has(maskStart, layout.AndRowBytes * info.Height);
    QImage inversion(info.Width, info.Height, QImage::Format_RGB32);
    inversion.fill(Qt::black);
    bool inverts = false;
    for (int fileRow = 0; fileRow < info.Height && present; ++fileRow) {
        const int y = info.Height - 1 - fileRow;
        const std::uint8_t* maskRow = data.Bytes().data() + maskStart +
                                      static_cast<std::size_t>(fileRow) * layout.AndRowBytes;
        auto* line = reinterpret_cast<QRgb*>(image.Color.scanLine(y));
        auto* inverted = reinterpret_cast<QRgb*>(inversion.scanLine(y));
        for (int x = 0; x < info.Width; ++x) {
            // A clear mask bit leaves the pixel opaque with its colour.
            if (ReadIndex(maskRow, x, 1) == 0) {
                continue;
            }
            // A set bit over a non-black colour copies that colour, made opaque, into the
            // inversion image. The colour pixel then keeps its RGB with alpha 0. For example,
            // 0xFFFFFFFF becomes 0x00FFFFFF, and the inversion pixel becomes 0xFFFFFFFF.
            if ((line[x] & 0xFFFFFF) != 0) {
                inverted[x] = line[x] | 0xFF000000;
                inverts = true;
            }
            line[x] &= 0xFFFFFF;
        }
    }
    // Inversion is stored only when some pixel inverts, so an empty Inversion means there is
    // nothing to invert.
    if (inverts) {
        image.Inversion = std::move(inversion);
    }
}

TIconImage DecodeDib(const TByteView& data, const TIconEntryInfo& info) {
    const TDibLayout layout = LayoutOf(data, info);
    const TBitmap colors = ReadColorPart(data, info, layout);
    TIconImage image;
    image.Color = CopyToImage(colors).convertToFormat(QImage::Format_ARGB32);
    // ReadAlpha runs only for 32-bit entries and writes the alpha into image.Color in place.
    const bool alpha = info.BitsPerPixel == 32 && ReadAlpha(data, info, layout, image.Color);
    if (!alpha) {
        ApplyAndMask(data, info, layout, image);
    }
    // Both paths end here, so the mask always agrees with the alpha the colour image finally has.
    image.Mask = MaskFromAlpha(image.Color);
    return image;
}

}  // namespace

TIconEntryInfo InspectIconEntry(const TByteView& data) {
    TIconEntryInfo info;
    if (IsPng(data)) {
        info.Png = true;
        // The IHDR width and height sit at 16 and 20, bit depth and colour type at 24 and 25.
        // Clamping to 2^30 keeps the int cast from turning a huge value negative, and CheckSize
        // refuses it anyway.
        info.Width = static_cast<int>(std::min<std::uint32_t>(BigEndian32(data, 16), 1u << 30));
        info.Height = static_cast<int>(std::min<std::uint32_t>(BigEndian32(data, 20), 1u << 30));
        info.BitsPerPixel = PngBitsPerPixel(data.U8(24), data.U8(25));
    } else {
        const std::uint32_t headerSize = data.U32(0);
        // Sizes 40 to 124 span the known info header versions, from the 40-byte header to the
        // 124-byte one.
        if (headerSize < InfoHeaderSize || headerSize > 124) {
            data.Fail("unknown image header");
        }
        info.Width = data.S32(4);
        // The header height covers the colour and mask rows together, so 64 means a 32-pixel-high
        // icon.
        info.Height = data.S32(8) / 2;
        info.BitsPerPixel = data.U16(14);
        // The plane count is at offset 12 and must be 1. The bit count read above is at 14.
        if (data.U16(12) != 1) {
            data.Fail("the plane count is not 1");
        }
        const int bits = info.BitsPerPixel;
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            data.Fail("unsupported bit count");
        }
    }
    CheckSize(data, info);
    return info;
}

TIconImage DecodeIconEntry(const TByteView& data, const TIconEntryInfo& info) {
    // The Png flag and sizes must come from InspectIconEntry for this same data, since the
    // decoders rely on its checks.
    return info.Png ? DecodePng(data, info) : DecodeDib(data, info);
}

}  // namespace pixmoor
