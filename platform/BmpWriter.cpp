/*
 * Writes a TBitmap as an uncompressed BMP. The table size, the row size and the pixel offset are
 * all worked out first, because the file header has to state the total size and the pixel offset
 * before anything after it is written. The stream then gets, in order: the file header, the info
 * header, the three 5-6-5 masks or the colour table, and the rows from the bottom row up.
 */
#include "platform/BmpWriter.h"

#include <vector>

#include "platform/BmpFormat.h"

namespace pixmoor {

namespace {

// Picks the colour table for an indexed bitmap, so the count written in the header always matches
// the entries that follow it; a 4-bit bitmap with no palette gets 1 << 4 = 16 entries.
TPalette ColorTable(const TBitmap& bitmap) {
    TPalette palette = bitmap.Palette();
    if (palette.Empty()) {
        // A reader would take an empty table as "all 2^bits entries"; write black ones.
        palette = TPalette(std::vector<TPaletteEntry>(std::size_t{1} << bitmap.BitsPerPixel()));
    }
    return palette;
}

}  // namespace

void WriteBmp(TStream& stream, const TBitmap& bitmap) {
    const int bitsPerPixel = bitmap.BitsPerPixel();
    const bool indexed = IsIndexed(bitsPerPixel);
    const bool bitFields = bitmap.PixelFormat() == TPixelFormat::pf16bit;
    const TPalette palette = indexed ? ColorTable(bitmap) : TPalette();
    // Each palette entry takes four bytes (blue, green, red, zero). A 5-6-5 bitmap has no palette
    // and stores three 4-byte masks instead, which gives 12 bytes.
    const std::uint32_t tableBytes =
        indexed ? static_cast<std::uint32_t>(palette.Count() * 4) : (bitFields ? 12u : 0u);
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(bitmap.RowBytes());
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(bitmap.Height());
    const std::uint32_t pixelOffset = bmp::FileHeaderSize + bmp::InfoHeaderSize + tableBytes;

    stream.WriteUInt16LE(bmp::Signature);
    // The file size field is the header and table bytes plus height × rowBytes; for example 54 +
    // 1024 + 100 × 100 for a 100-row 8-bit bitmap with 256 entries and 100-byte rows.
    stream.WriteUInt32LE(pixelOffset + imageBytes);
    stream.WriteUInt32LE(0);
    stream.WriteUInt32LE(pixelOffset);

    stream.WriteUInt32LE(bmp::InfoHeaderSize);
    stream.WriteUInt32LE(static_cast<std::uint32_t>(bitmap.Width()));
    stream.WriteUInt32LE(static_cast<std::uint32_t>(bitmap.Height()));
    stream.WriteUInt16LE(1);
    stream.WriteUInt16LE(static_cast<std::uint16_t>(bitsPerPixel));
    stream.WriteUInt32LE(bitFields ? bmp::BI_BITFIELDS : bmp::BI_RGB);
    stream.WriteUInt32LE(imageBytes);
    stream.WriteUInt32LE(3780);  // 96 dpi in pixels per metre
    stream.WriteUInt32LE(3780);
    // This is the colours-used count; it is zero for formats without a palette.
    stream.WriteUInt32LE(static_cast<std::uint32_t>(palette.Count()));
    stream.WriteUInt32LE(0);

    if (bitFields) {
        // Red is bits 11-15, green bits 5-10 and blue bits 0-4 of each 16-bit pixel.
        stream.WriteUInt32LE(0xF800);
        stream.WriteUInt32LE(0x07E0);
        stream.WriteUInt32LE(0x001F);
    }
    for (const TPaletteEntry& entry : palette.Entries()) {
        const std::uint8_t quad[4] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
        stream.WriteBuffer(quad, 4);
    }
    // The height is written as a positive number, which marks the rows as bottom-up, so the last
    // scan line goes first.
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        stream.WriteBuffer(bitmap.ScanLine(y), rowBytes);
    }
}

}  // namespace pixmoor
