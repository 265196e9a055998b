#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "gif/colour/ColorLookup.h"

namespace pixmoor {

// Walks a picture pixel by pixel, rows in alternating directions (row 0 left to right),
// and maps each pixel through a lookup. The base engine maps every pixel to its own
// nearest colour; the error-diffusion engines derive from it. An engine serves one pass
// over one picture; the lookup is the caller's.
class TDitherEngine {
public:
    TDitherEngine(int width, TColorLookup& lookup) : m_rowWidth(width), m_colorSource(lookup) {}
    virtual ~TDitherEngine() = default;
    TDitherEngine(const TDitherEngine&) = delete;
    TDitherEngine& operator=(const TDitherEngine&) = delete;

    // The pixel at ScanColumn: takes its colour, returns the palette index, leaves the
    // chosen palette colour in `color` and moves ScanColumn on by ScanStep.
    virtual std::uint8_t MapPixel(TRGB& color);
    // Ends a row: reverses the direction and puts ScanColumn on the new row's first pixel.
    virtual void NextRow();
    // Passes over the pixel at ScanColumn without mapping it: the error bookkeeping
    // does not move, so the pixel neither takes nor spreads any error.
    void SkipPixel() { m_scanColumn += m_scanStep; }

    int ScanStep() const { return m_scanStep; }
    int ScanColumn() const { return m_scanColumn; }
    int RowWidth() const { return m_rowWidth; }
    TColorLookup& ColorSource() const { return m_colorSource; }

private:
    int m_scanStep = 1;
    int m_scanColumn = 0;
    int m_rowWidth;
    TColorLookup& m_colorSource;
};

// A colour's three channels, for engines that treat them alike.
using TChannels = std::array<int, 3>;

inline TChannels Channels(const TRGB& color) {
    return {color.Red, color.Green, color.Blue};
}

// Only for channels already within 0..255.
inline TRGB ToRGB(const TChannels& channels) {
    return {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
            static_cast<std::uint8_t>(channels[2])};
}

// A channel value with its share of the accumulated error (`accumulated` is that error
// times `divisor`), rounded half up but truncated toward zero, then clamped to 0..255.
inline int DiffusedValue(int value, int accumulated, int divisor) {
    return std::clamp(value + (accumulated + divisor / 2) / divisor, 0, 255);
}

}  // namespace pixmoor
