#pragma once

#include <cstdint>

namespace pixmoor {

// One colour as the reduction passes it between engines and lookups.
struct TRGB {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const TRGB&, const TRGB&) = default;
};

// Maps a true colour to the index of a palette entry. The palette belongs to whoever
// made it; a lookup only reads it.
class TColorLookup {
public:
    explicit TColorLookup(int colorCount) : m_colorCount(colorCount) {}
    virtual ~TColorLookup() = default;
    TColorLookup(const TColorLookup&) = delete;
    TColorLookup& operator=(const TColorLookup&) = delete;

    // The number of palette entries the lookup can answer with.
    int ColorCount() const { return m_colorCount; }

    // Takes the wanted colour, returns the chosen entry's index and leaves that entry's
    // colour in `color`.
    virtual std::uint8_t NearestIndex(TRGB& color) = 0;

private:
    int m_colorCount;
};

}  // namespace pixmoor
