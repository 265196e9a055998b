/*
 * Copies a palette-based bitmap into a frame. The bitmap's palette becomes the frame's local
 * table. Each row is then unpacked to one index byte per pixel.
 */
#include "gif/colour/IndexedImport.h"

#include <algorithm>
#include <cstdint>

#include "gif/colour/DIBReader.h"
#include "gif/colour/ImportProgress.h"
#include "gif/model/GIFSubImage.h"

namespace pixmoor {

namespace {

void UnpackRow(const std::uint8_t* source, std::uint8_t* target, int width, int bits) {
    if (bits == 8) {
        std::copy_n(source, width, target);
        return;
    }
    // For 4 bits: 2 pixels per byte, mask 0x0F; for 1 bit: 8 pixels per byte, mask 1.
    const int perByte = 8 / bits;
    const int valueMask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits. With 4 bits, x 0 shifts by 4 and x 1 by 0;
        // with 1 bit, x 0 shifts by 7.
        const int shift = 8 - bits * (x % perByte + 1);
        target[x] = static_cast<std::uint8_t>((source[x / perByte] >> shift) & valueMask);
    }
}

}  // namespace

void ImportIndexedRows(TGIFSubImage& frame, TDIBReader& reader) {
    // Device-dependent or not, our bitmaps keep one colour table; the table's slots are
    // the palette's entries.
    frame.LocalColors().ImportPalette(reader.Target().Palette());
    const int bits = reader.Target().BitsPerPixel();
    const int width = frame.FrameWidth();
    for (int row = 0; row < frame.FrameHeight(); ++row) {
        // Reported before each row is unpacked, so row 0 reports 0 percent.
        ReportConvertingRow(frame, row);
        UnpackRow(reader.BitmapRow(row), frame.RowAt(row), width, bits);
    }
}

}  // namespace pixmoor
