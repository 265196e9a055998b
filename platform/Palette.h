#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/Color.h"

namespace pixmoor {

struct TPaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;

    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

// Flag of an entry that must keep its own slot rather than be merged with an equal one.
inline constexpr std::uint8_t PC_NOCOLLAPSE = 0x04;

// A logical palette: at most 256 entries of red, green, blue and flags. It is a value,
// so whoever holds one owns it; an empty palette stands for "no palette".
class TPalette {
public:
    static constexpr std::size_t MaxEntries = 256;

    TPalette() = default;
    explicit TPalette(std::vector<TPaletteEntry> entries);
    TPalette(std::initializer_list<TPaletteEntry> entries);

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const TPaletteEntry& operator[](std::size_t index) const { return m_entries[index]; }
    TPaletteEntry& operator[](std::size_t index) { return m_entries[index]; }
    const std::vector<TPaletteEntry>& Entries() const { return m_entries; }
    TColor Color(std::size_t index) const;

    // The entry closest to the colour by squared RGB distance; the first one on ties.
    // Returns 0 for an empty palette.
    std::uint8_t NearestIndex(TColor color) const;

    friend bool operator==(const TPalette&, const TPalette&) = default;

private:
    std::vector<TPaletteEntry> m_entries;
};

// The 20 static colours of the system's stock default palette.
const TPalette& StockDefaultPalette();
// The 16 colours a 4-bit bitmap gets when it has no palette of its own.
const TPalette& Stock16Palette();
// Black and white, the palette of a 1-bit bitmap without one of its own.
const TPalette& MonochromePalette();
// A fixed 256-entry halftone palette: the 20 static colours, a 6x6x6 colour cube and
// grey ramps, deterministic on every machine.
const TPalette& HalftonePalette();

}  // namespace pixmoor
