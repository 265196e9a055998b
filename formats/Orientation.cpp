#include "formats/Orientation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pixmoor {

namespace {

constexpr int TileSide = 64;

}  // namespace

bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

TPoint StoredPixel(int orientation, int x, int y, int w, int h) {
    switch (orientation) {
        case 2:
            return {w - 1 - x, y};
        case 3:
            return {w - 1 - x, h - 1 - y};
        case 4:
            return {x, h - 1 - y};
        case 5:
            return {y, x};
        case 6:
            return {y, h - 1 - x};
        case 7:
            return {w - 1 - y, h - 1 - x};
        case 8:
            return {w - 1 - y, x};
        default:
            return {x, y};
    }
}

bool IsOrientation(int orientation) {
    return orientation >= 1 && orientation <= 8;
}

void Orient(TBitmap& bitmap, int orientation) {
    if (!IsOrientation(orientation) || orientation == OrientationUpright || bitmap.Empty()) {
        return;
    }
    // Whole bytes per pixel let one copy loop serve every format the decoders give.
    if (bitmap.BitsPerPixel() < 8) {
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    }
    const TBitmap stored = bitmap;
    const int w = stored.Width();
    const int h = stored.Height();
    if (SwapsSides(orientation)) {
        bitmap.SetSize(h, w);
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(stored.BitsPerPixel() / 8);
    std::vector<const std::uint8_t*> storedRows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        storedRows[static_cast<std::size_t>(y)] = stored.ScanLine(y);
    }
    // Tile by tile: a quarter turn reads the stored picture down its columns, and row by row
    // over a whole picture of tens of thousands of rows that touched a new cache line, or
    // page, for every pixel.
    for (int top = 0; top < bitmap.Height(); top += TileSide) {
        for (int left = 0; left < bitmap.Width(); left += TileSide) {
            const int bottom = std::min(top + TileSide, bitmap.Height());
            const int right = std::min(left + TileSide, bitmap.Width());
            for (int y = top; y < bottom; ++y) {
                std::uint8_t* target = bitmap.ScanLine(y) + pixelBytes * left;
                for (int x = left; x < right; ++x, target += pixelBytes) {
                    const TPoint from = StoredPixel(orientation, x, y, w, h);
                    std::memcpy(target,
                                storedRows[static_cast<std::size_t>(from.Y)] + pixelBytes * from.X,
                                pixelBytes);
                }
            }
        }
    }
    bitmap.Modify();
}

}  // namespace pixmoor
