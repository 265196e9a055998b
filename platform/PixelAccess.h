#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/Color.h"
#include "platform/Palette.h"

namespace pixmoor {

// Reading and writing one pixel of a row in any of the bitmap layouts (1, 4, 8, 15, 16,
// 24 or 32 bits per pixel). 15 and 16 bits differ only in their channel masks, so the
// caller says which through `sixBitGreen`.
struct TPixelLayout {
    int BitsPerPixel = 24;
    bool SixBitGreen = false;
};

bool IsIndexed(int bitsPerPixel);

std::uint8_t ReadIndex(const std::uint8_t* row, int x, int bitsPerPixel);
void WriteIndex(std::uint8_t* row, int x, int bitsPerPixel, std::uint8_t index);

// The colour of a pixel; indexed pixels beyond the palette read as black.
TColor ReadColor(const std::uint8_t* row, int x, TPixelLayout layout, const TPalette& palette);
// Stores a true colour; only for layouts of 15 bits and more.
void WriteColor(std::uint8_t* row, int x, TPixelLayout layout, TColor color);

// Nearest-colour searches are slow on photos, and most pictures repeat their colours:
// remembers the answer for every colour asked once.
class NearestIndexCache {
public:
    explicit NearestIndexCache(const TPalette& palette) : m_palette(palette) {}
    std::uint8_t operator()(TColor color);

private:
    const TPalette& m_palette;
    std::unordered_map<TColor, std::uint8_t> m_cache;
};

// Stores a colour in a pixel of any layout, through the palette for indexed ones.
void StoreColor(std::uint8_t* row, int x, TPixelLayout layout, TColor color,
                NearestIndexCache& nearest);

// Indexed rows to 24-bit rows through a table of the palette's colours made once: the
// same colours as ReadColor and WriteColor give, without asking the palette per pixel.
class TIndexedTo24Bit {
public:
    explicit TIndexedTo24Bit(const TPalette& palette);
    void Row(const std::uint8_t* source, int bitsPerPixel, std::uint8_t* target, int width) const;

private:
    std::array<std::array<std::uint8_t, 3>, 256> m_blueGreenRed{};
};

}  // namespace pixmoor
