/*
 * Reads and writes single pixels in raw rows. Indexed pixels pack from the high bit, 16-bit pixels
 * are little-endian words, and 24- and 32-bit pixels are stored blue, green, red. StoreColor picks
 * WriteIndex through a NearestIndexCache for indexed layouts and WriteColor for the rest.
 * TIndexedTo24Bit converts whole indexed rows through a 256-entry table.
 */
#include "platform/PixelAccess.h"

#include <algorithm>
#include <cstring>

namespace pixmoor {

namespace {
// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones, so 31 becomes 255
// and 16 becomes 132, not 128.
constexpr std::uint8_t Expand5(unsigned value) {
    return static_cast<std::uint8_t>((value << 3) | (value >> 2));
}
// Likewise for 6 bits: 63 gives 252 | 3 = 255.
constexpr std::uint8_t Expand6(unsigned value) {
    return static_cast<std::uint8_t>((value << 2) | (value >> 4));
}
}  // namespace

bool IsIndexed(int bitsPerPixel) {
    return bitsPerPixel <= 8;
}

std::uint8_t ReadIndex(const std::uint8_t* row, int x, int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            // Pixels pack from the high bit down: x = 10 lies in byte 1 at shift 7 - 2 = 5.
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            // Even x takes the high nibble, odd x the low one.
            return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        default:
            return row[x];
    }
}

void WriteIndex(std::uint8_t* row, int x, int bitsPerPixel, std::uint8_t index) {
    switch (bitsPerPixel) {
        case 1: {
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            row[x >> 3] =
                static_cast<std::uint8_t>((index & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
            break;
        }
        case 4: {
            std::uint8_t& pair = row[x >> 1];
            pair = (x & 1) ? static_cast<std::uint8_t>((pair & 0xF0) | (index & 0x0F))
                           : static_cast<std::uint8_t>((pair & 0x0F) | (index << 4));
            break;
        }
        default:
            row[x] = index;
    }
}

TColor ReadColor(const std::uint8_t* row, int x, TPixelLayout layout, const TPalette& palette) {
    switch (layout.BitsPerPixel) {
        case 16: {
            // The word is little-endian; with six-bit green it splits 5-6-5 from bit 11, otherwise
            // 5-5-5 from bit 10 with the top bit ignored.
            const unsigned word = row[2 * x] | row[2 * x + 1] << 8;
            if (layout.SixBitGreen) {
                return RGB(Expand5(word >> 11), Expand6((word >> 5) & 63), Expand5(word & 31));
            }
            return RGB(Expand5((word >> 10) & 31), Expand5((word >> 5) & 31), Expand5(word & 31));
        }
        case 24: {
            const std::uint8_t* pixel = row + 3 * x;
            return RGB(pixel[2], pixel[1], pixel[0]);
        }
        case 32: {
            const std::uint8_t* pixel = row + 4 * x;
            return RGB(pixel[2], pixel[1], pixel[0]);
        }
        default: {
            const std::uint8_t index = ReadIndex(row, x, layout.BitsPerPixel);
            // Indices past the palette's end read as black rather than reading beyond it.
            return index < palette.Count() ? palette.Color(index) : clBlack;
        }
    }
}

void WriteColor(std::uint8_t* row, int x, TPixelLayout layout, TColor color) {
    const unsigned red = GetRValue(color);
    const unsigned green = GetGValue(color);
    const unsigned blue = GetBValue(color);
    switch (layout.BitsPerPixel) {
        case 16: {
            // The reverse split drops the low bits of each channel, so red 255 is stored as 31 and
            // reads back as 255.
            const unsigned word = layout.SixBitGreen
                                      ? (red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3)
                                      : (red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3);
            row[2 * x] = static_cast<std::uint8_t>(word);
            row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
            break;
        }
        case 24: {
            std::uint8_t* pixel = row + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(blue);
            pixel[1] = static_cast<std::uint8_t>(green);
            pixel[2] = static_cast<std::uint8_t>(red);
            break;
        }
        case 32: {
            std::uint8_t* pixel = row + 4 * x;
            pixel[0] = static_cast<std::uint8_t>(blue);
            pixel[1] = static_cast<std::uint8_t>(green);
            pixel[2] = static_cast<std::uint8_t>(red);
            // The fourth byte is always written as zero.
            pixel[3] = 0;
            break;
        }
        // Indexed layouts are left untouched; StoreColor routes them through the palette instead.
        default:
            break;
    }
}

std::uint8_t NearestIndexCache::operator()(TColor color) {
    // One hash lookup both finds and reserves the slot; only a colour seen for the first time asks
    // the palette.
    const auto [slot, inserted] = m_cache.try_emplace(color, 0);
    if (inserted) {
        slot->second = m_palette.NearestIndex(color);
    }
    return slot->second;
}

void StoreColor(std::uint8_t* row, int x, TPixelLayout layout, TColor color,
                NearestIndexCache& nearest) {
    if (IsIndexed(layout.BitsPerPixel)) {
        WriteIndex(row, x, layout.BitsPerPixel, nearest(color));
    } else {
        WriteColor(row, x, layout, color);
    }
}

TIndexedTo24Bit::TIndexedTo24Bit(const TPalette& palette) {
    // Entries beyond the palette stay zero, that is black, matching ReadColor; any 8-bit index
    // lands inside the 256 entries.
    const std::size_t count = std::min(palette.Count(), m_blueGreenRed.size());
    for (std::size_t index = 0; index < count; ++index) {
        const TColor color = palette.Color(index);
        m_blueGreenRed[index] = {static_cast<std::uint8_t>(GetBValue(color)),
                                 static_cast<std::uint8_t>(GetGValue(color)),
                                 static_cast<std::uint8_t>(GetRValue(color))};
    }
}

void TIndexedTo24Bit::Row(const std::uint8_t* source, int bitsPerPixel, std::uint8_t* target,
                          int width) const {
    for (int x = 0; x < width; ++x, target += 3) {
        const std::uint8_t index =
            bitsPerPixel == 8 ? source[x] : ReadIndex(source, x, bitsPerPixel);
        std::memcpy(target, m_blueGreenRed[index].data(), 3);
    }
}

}  // namespace pixmoor
