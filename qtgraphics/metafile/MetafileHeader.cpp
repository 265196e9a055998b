/*
 * Recognises three metafile layouts by the first 32-bit word: the placeable key, the EMF header
 * type, or else a plain WMF. It fills TMetafileHeader with the records' offset, the object count,
 * the natural size at 96 dpi and the logical source rectangle. A plain WMF has no bounds in its
 * header, so its records are walked to find its window. Any bad field raises through file.Fail,
 * and ReadMetafileHeader finally checks the total pixel count and the picture size.
 */
#include "qtgraphics/metafile/MetafileHeader.h"

#include <cstdlib>

#include "platform/ImageSize.h"
#include "platform/MulDiv.h"
#include "platform/PixelBudget.h"
#include "qtgraphics/metafile/MetafileRecords.h"

namespace pixmoor {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableHeaderSize = 22;
constexpr std::size_t WmfHeaderSize = 18;
constexpr std::uint16_t WmfHeaderWords = 9;
constexpr std::uint32_t EmfHeaderType = 1;
constexpr std::uint32_t EmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t EmfMinimalHeaderSize = 88;
constexpr int ScreenDpi = 96;
constexpr int HundredthsOfMmPerInch = 2540;
// Plain WMF files carry no units; the drawing programs that write them use twips.
constexpr int PlainWmfUnitsPerInch = 1440;
constexpr std::uint32_t META_SETWINDOWORG = 0x020B;
constexpr std::uint32_t META_SETWINDOWEXT = 0x020C;

// Converts a length in units at unitsPerInch into 96-dpi pixels. For example, 2880 twips at 1440
// per inch gives 192. A length above INT32_MAX becomes -1 and fails as absurd, and a zero result
// fails as having no size.
int NaturalSide(const TByteView& file, std::int64_t units, int unitsPerInch) {
    const std::int32_t side =
        units > INT32_MAX ? -1 : MulDiv(static_cast<std::int32_t>(units), ScreenDpi, unitsPerInch);
    if (side < 0 || side > MaxMetafileSide) {
        file.Fail("the picture's extent is absurd");
    }
    if (side == 0) {
        file.Fail("the picture has no size");
    }
    return side;
}

void ReadWmfHeader(const TByteView& file, std::size_t at, TMetafileHeader& header) {
    const std::uint16_t type = file.U16(at);
    // Only header types 1 and 2 are accepted, and the header's size field must be 9 words.
    if ((type != 1 && type != 2) || file.U16(at + 2) != WmfHeaderWords) {
        file.Fail("unknown header");
    }
    header.Kind = TMetafileKind::mkWmf;
    header.ObjectCount = file.U16(at + 10);
    header.RecordsStart = at + WmfHeaderSize;
}

void ReadPlaceable(const TByteView& file, TMetafileHeader& header) {
    // The placeable bounds lie at bytes 6 to 13 and the units per inch at 14. The WMF header
    // follows the 22-byte placeable header.
    const int left = file.S16(6);
    const int top = file.S16(8);
    const int right = file.S16(10);
    const int bottom = file.S16(12);
    const int unitsPerInch = file.U16(14);
    if (unitsPerInch == 0) {
        file.Fail("the placeable header has no units");
    }
    ReadWmfHeader(file, PlaceableHeaderSize, header);
    // abs makes reversed bounds give a positive natural size, while Source keeps the signed
    // differences.
    header.Width = NaturalSide(file, std::abs(right - left), unitsPerInch);
    header.Height = NaturalSide(file, std::abs(bottom - top), unitsPerInch);
    header.Source = QRectF(left, top, right - left, bottom - top);
}

// A plain WMF says how big it is only through the window it sets up for its drawing.
void ReadPlainWmf(const TByteView& file, TMetafileHeader& header) {
    ReadWmfHeader(file, 0, header);
    QPointF origin;
    QSizeF extent;
    // Only the first extent is taken. An origin of (0, 0) counts as unset, so a later non-zero
    // origin replaces it: (0, 0) followed by (10, 10) yields (10, 10).
    ForEachWmfRecord(file, header.RecordsStart, [&](std::uint32_t function, const TByteView& p) {
        if (function == META_SETWINDOWORG && p.Has(0, 4) && origin.isNull()) {
            // The parameters are stored y then x.
            origin = QPointF(p.S16(2), p.S16(0));
        } else if (function == META_SETWINDOWEXT && p.Has(0, 4) && extent.isEmpty()) {
            extent = QSizeF(p.S16(2), p.S16(0));
        }
    });
    if (extent.width() == 0 || extent.height() == 0) {
        file.Fail("a plain metafile without a window extent has no size");
    }
    header.Width =
        NaturalSide(file, std::abs(static_cast<int>(extent.width())), PlainWmfUnitsPerInch);
    header.Height =
        NaturalSide(file, std::abs(static_cast<int>(extent.height())), PlainWmfUnitsPerInch);
    header.Source = QRectF(origin, extent);
}

void ReadEmfHeader(const TByteView& file, TMetafileHeader& header) {
    // The header must declare at least 88 bytes and carry the signature at byte 40.
    if (file.U32(4) < EmfMinimalHeaderSize || file.U32(40) != EmfSignature) {
        file.Fail("unknown header");
    }
    // The picture frame at bytes 24 to 39 is in hundredths of a millimetre.
    const std::int64_t left = file.S32(24);
    const std::int64_t top = file.S32(28);
    const std::int64_t right = file.S32(32);
    const std::int64_t bottom = file.S32(36);
    // The reference device's size in pixels is at bytes 72 and 76, and its size in millimetres at
    // 80 and 84. All four must be positive because they are divided by below.
    const double deviceX = file.S32(72);
    const double deviceY = file.S32(76);
    const double millimetresX = file.S32(80);
    const double millimetresY = file.S32(84);
    if (deviceX <= 0 || deviceY <= 0 || millimetresX <= 0 || millimetresY <= 0) {
        file.Fail("the reference device has no size");
    }
    header.Kind = TMetafileKind::mkEmf;
    // The handle count is read as the 16-bit word at byte 56.
    header.ObjectCount = file.U16(56);
    header.Width = NaturalSide(file, std::abs(right - left), HundredthsOfMmPerInch);
    header.Height = NaturalSide(file, std::abs(bottom - top), HundredthsOfMmPerInch);
    // The frame is in hundredths of a millimetre; the records draw in device pixels.
    const double scaleX = deviceX / (millimetresX * 100);
    // For example, 1024 pixels over 320 mm gives 0.032 pixels per hundredth, so a frame from 0 to
    // 32000 becomes 0 to 1024 pixels.
    const double scaleY = deviceY / (millimetresY * 100);
    header.PixelsPerMmX = deviceX / millimetresX;
    header.PixelsPerMmY = deviceY / millimetresY;
    header.Source =
        QRectF(left * scaleX, top * scaleY, (right - left) * scaleX, (bottom - top) * scaleY);
}

}  // namespace

TMetafileHeader ReadMetafileHeader(const TByteView& file) {
    TMetafileHeader header;
    if (!file.Has(0, WmfHeaderSize)) {
        file.Fail("the file is too short");
    }
    if (file.U32(0) == PlaceableKey) {
        ReadPlaceable(file, header);
    } else if (file.U32(0) == EmfHeaderType) {
        ReadEmfHeader(file, header);
    } else {
        ReadPlainWmf(file, header);
    }
    // Each side already passed MaxMetafileSide, and this bounds their product by
    // MaxMetafilePixels.
    if (!CheckedProduct(header.Width, header.Height, MaxMetafilePixels)) {
        file.Fail("the picture's extent is absurd");
    }
    CheckPictureSize(header.Width, header.Height);
    return header;
}

}  // namespace pixmoor
