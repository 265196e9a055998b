/*
 * Builds the fixed 24-bit test pictures and reads back raw palette indices for the colour tests.
 * RandomBitmap24 fills a colour vector from a seeded mt19937 and passes it to MakeBitmap24, which
 * writes the colours row by row.
 */
#include "ColourTestSupport.h"

#include <random>

namespace pixmoor::test {

TBitmap MakeBitmap24(int width, int height, const std::vector<TColor>& colors) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // colors must hold at least width·height entries, read in the order y·width + x.
            bitmap.SetPixel(x, y, colors[static_cast<std::size_t>(y * width + x)]);
        }
    }
    return bitmap;
}

TBitmap RandomBitmap24(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<TColor> colors(static_cast<std::size_t>(width) * height);
    for (TColor& color : colors) {
        // The mask keeps the low 24 bits, one byte for each channel.
        color = random() & 0xFFFFFF;
    }
    return MakeBitmap24(width, height, colors);
}

std::vector<std::uint8_t> Indices(const TBitmap& bitmap) {
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Rows are read as raw bytes, so the result holds indices only for 8-bit bitmaps. Bytes
        // past Width in each row are skipped.
        const std::uint8_t* row = bitmap.ScanLine(y);
        indices.insert(indices.end(), row, row + bitmap.Width());
    }
    return indices;
}

}  // namespace pixmoor::test
