/*
 * Does the canvas drawing directly on a bitmap's scan lines. CopyRect and MaskedStretch both go
 * through StretchBlit. StretchBlit walks the destination rectangle clipped to the bitmap, maps
 * each pixel back to its nearest source pixel, and combines the two by the copy mode. It combines
 * either the raw palette indices or colours converted through each bitmap's layout and palette.
 * FillRect stores the brush colour into every clipped pixel. The whole-area operations call
 * Changed once at the end, so the bitmap's Modify runs once per operation rather than once per
 * pixel.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/PixelAccess.h"

namespace pixmoor {

namespace {

// Applies the copy mode bitwise. Between two indexed bitmaps the numbers are palette indices, so
// index 6 AND index 3 gives index 2. For colours, the XOR case is masked to 24 bits so the result
// never carries a high byte, which TColor reserves for markers.
TColor Combine(TCopyMode mode, TColor source, TColor destination) {
    switch (mode) {
        case TCopyMode::cmSrcCopy:
            return source;
        case TCopyMode::cmSrcAnd:
            return source & destination;
        case TCopyMode::cmSrcPaint:
            return source | destination;
        case TCopyMode::cmSrcInvert:
            return (source ^ destination) & 0xFFFFFF;
    }
    // This is reached only by a value outside the listed modes; it falls back to a plain copy.
    return source;
}

// Maps destination coordinates back to source ones, picking the nearest source pixel.
int SourceCoordinate(int destOffset, int sourceStart, int sourceExtent, int destExtent) {
    // The product is widened to long long so that offset × extent cannot overflow int on large
    // pictures. Offsets here are never negative, so the division rounds down. For example, offset
    // 3 with a 10-pixel source stretched over 4 pixels gives 3 × 10 / 4 = 7 past sourceStart.
    return sourceStart +
           static_cast<int>(static_cast<long long>(destOffset) * sourceExtent / destExtent);
}

void StretchBlit(TBitmap& target, const TRect& destRect, const TBitmap& source,
                 const TRect& sourceRect, TCopyMode mode, const TBitmap* mask) {
    if (destRect.IsEmpty() || sourceRect.IsEmpty() || target.Empty() || source.Empty()) {
        return;
    }
    // The mask is indexed by source coordinates, not by sourceRect, so it has to cover the whole
    // source bitmap.
    if (mask && (mask->Width() < source.Width() || mask->Height() < source.Height())) {
        throw EInvalidGraphicOperation("Mask is smaller than the source bitmap");
    }
    const TPixelLayout targetLayout = target.Layout();
    const TPixelLayout sourceLayout = source.Layout();
    const TPalette targetPalette = target.Palette();
    const TPalette sourcePalette = source.Palette();
    // When both palettes are equal, the same index means the same colour. Combining indices then
    // skips the colour conversion and the nearest-colour search.
    const bool indexToIndex = IsIndexed(targetLayout.BitsPerPixel) &&
                              IsIndexed(sourceLayout.BitsPerPixel) &&
                              targetPalette == sourcePalette;
    // One cache is shared by every pixel of the call, so a colour that repeats is matched against
    // the palette only once.
    NearestIndexCache nearest(targetPalette);
    // The destination is clipped to the target here. Pixels outside the target are never visited,
    // so no bounds check is needed inside the loops.
    const int firstY = std::max(destRect.Top, 0);
    const int lastY = std::min(destRect.Bottom, target.Height());
    const int firstX = std::max(destRect.Left, 0);
    const int lastX = std::min(destRect.Right, target.Width());
    for (int y = firstY; y < lastY; ++y) {
        const int sourceY = SourceCoordinate(y - destRect.Top, sourceRect.Top, sourceRect.Height(),
                                             destRect.Height());
        // A source rectangle that reaches beyond the source bitmap leaves those destination pixels
        // unchanged instead of reading outside the bitmap.
        if (sourceY < 0 || sourceY >= source.Height()) {
            continue;
        }
        const std::uint8_t* sourceRow = source.ScanLine(sourceY);
        const std::uint8_t* maskRow = mask ? mask->ScanLine(sourceY) : nullptr;
        std::uint8_t* targetRow = target.ScanLine(y);
        for (int x = firstX; x < lastX; ++x) {
            const int sourceX = SourceCoordinate(x - destRect.Left, sourceRect.Left,
                                                 sourceRect.Width(), destRect.Width());
            if (sourceX < 0 || sourceX >= source.Width()) {
                continue;
            }
            // The mask is read as a 1-bit index at the source position; a set bit keeps the
            // destination pixel.
            if (maskRow && ReadIndex(maskRow, sourceX, 1) != 0) {
                continue;
            }
            if (indexToIndex) {
                const int from = ReadIndex(sourceRow, sourceX, sourceLayout.BitsPerPixel);
                const int to = ReadIndex(targetRow, x, targetLayout.BitsPerPixel);
                // The combined index is cut to 8 bits before it is written back at the target's
                // bit depth.
                const auto combined = static_cast<std::uint8_t>(Combine(mode, from, to));
                WriteIndex(targetRow, x, targetLayout.BitsPerPixel, combined);
                continue;
            }
            const TColor from = ReadColor(sourceRow, sourceX, sourceLayout, sourcePalette);
            // A plain copy never looks at the destination, so the destination read is skipped and
            // clBlack is passed only to fill the argument.
            const TColor to = mode == TCopyMode::cmSrcCopy
                                  ? clBlack
                                  : ReadColor(targetRow, x, targetLayout, targetPalette);
            // StoreColor converts the colour to the target's format; for an indexed target it goes
            // through the nearest-index cache.
            StoreColor(targetRow, x, targetLayout, Combine(mode, from, to), nearest);
        }
    }
}

}  // namespace

TRect TCanvas::ClipRect() const {
    return Bounds(0, 0, m_target.Width(), m_target.Height());
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // The graphic draws itself into a rectangle of its natural size. StretchDraw passes the
    // caller's rectangle instead.
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    graphic.Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& destRect, const TBitmap& source, const TRect& sourceRect) {
    StretchBlit(m_target, destRect, source, sourceRect, CopyMode, nullptr);
    Changed();
}

// Ignores CopyMode and always overwrites the pixels with the brush colour; rows and columns
// outside the bitmap are skipped.
void TCanvas::FillRect(const TRect& rect) {
    const TPixelLayout layout = m_target.Layout();
    const TPalette palette = m_target.Palette();
    NearestIndexCache nearest(palette);
    for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, m_target.Height()); ++y) {
        std::uint8_t* row = m_target.ScanLine(y);
        for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, m_target.Width()); ++x) {
            StoreColor(row, x, layout, Brush.Color, nearest);
        }
    }
    Changed();
}

void TCanvas::MaskedStretch(const TRect& destRect, const TBitmap& source, const TRect& sourceRect,
                            const TBitmap& mask) {
    StretchBlit(m_target, destRect, source, sourceRect, TCopyMode::cmSrcCopy, &mask);
    Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
    return m_target.Pixel(x, y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    m_target.SetPixel(x, y, color);
}

// Routes every drawing change to the bitmap's Modify, so observers are notified through the
// bitmap.
void TCanvas::Changed() {
    m_target.Modify();
}

}  // namespace pixmoor
