/*
 * Each pixel reads Carry plus its slot, is mapped, then completes the row-below total of the
 * column just visited and starts the next one; NextRow stores the last column's total and clears
 * the running sums so nothing carries across rows.
 */
#include "gif/colour/FloydSteinbergDitherer.h"

#include <cstddef>

namespace pixmoor {

namespace {
constexpr int Divisor = 16;
}

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int width, TColorLookup& lookup)
    : TDitherEngine(width, lookup) {
    for (TChannelErrors& channel : m_channels) {
        channel.Slots.assign(static_cast<std::size_t>(width) + 2, 0);
    }
}

std::uint8_t TFloydSteinbergDitherer::MapPixel(TRGB& color) {
    const int column = ScanColumn();
    const std::size_t slot = static_cast<std::size_t>(column + 1);
    // The column just visited; a guard slot at the row's first pixel.
    const std::size_t behind = static_cast<std::size_t>(column - ScanStep() + 1);
    TChannels wanted = Channels(color);
    for (std::size_t c = 0; c < 3; ++c) {
        const TChannelErrors& channel = m_channels[c];
        wanted[c] = DiffusedValue(wanted[c], channel.Carry + channel.Slots[slot], Divisor);
    }
    color = ToRGB(wanted);
    const std::uint8_t index = TDitherEngine::MapPixel(color);
    const TChannels chosen = Channels(color);
    for (std::size_t c = 0; c < 3; ++c) {
        TChannelErrors& channel = m_channels[c];
        const int error = wanted[c] - chosen[c];
        // Slot behind was read when that column was visited, so it is free again: it now gets
        // e(x-2) + 5e(x-1) + 3e(x), the pixels above-left, above and above-right of it weighted 1,
        // 5, 3.
        channel.Slots[behind] = channel.BelowSum + 3 * error;
        channel.BelowSum = channel.LastError + 5 * error;
        channel.LastError = error;
        channel.Carry = 7 * error;
    }
    return index;
}

void TFloydSteinbergDitherer::NextRow() {
    const int lastColumn = ScanStep() > 0 ? RowWidth() - 1 : 0;
    for (TChannelErrors& channel : m_channels) {
        // The last column's total gets no 3× share from beyond the edge, so it is complete now and
        // is written here.
        channel.Slots[static_cast<std::size_t>(lastColumn + 1)] = channel.BelowSum;
        channel.Carry = 0;
        channel.BelowSum = 0;
        channel.LastError = 0;
    }
    TDitherEngine::NextRow();
}

}  // namespace pixmoor
