#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace pixmoor {

// Remembers the palette index found for a colour. Direct-mapped: each colour has one slot
// chosen by a hash, and a colour that lands on a slot taken by another simply replaces
// it. So memory stays fixed however many colours a picture has, and a miss only costs
// the search it would have cost anyway; the answers are the search's own either way.
class TColorIndexCache {
public:
    TColorIndexCache();

    // True and the index when the colour (24 bits) was remembered.
    bool Find(TColor color, std::uint8_t& index) const {
        const std::size_t slot = SlotOf(color);
        if (m_colors[slot] != color) {
            return false;
        }
        index = m_indices[slot];
        return true;
    }

    void Remember(TColor color, std::uint8_t index) {
        const std::size_t slot = SlotOf(color);
        m_colors[slot] = color;
        m_indices[slot] = index;
    }

private:
    static constexpr int SlotBits = 18;

    static std::size_t SlotOf(TColor color) {
        // Fibonacci hashing spreads neighbouring colours over the whole table.
        return static_cast<std::uint32_t>(color * 2654435761u) >> (32 - SlotBits);
    }

    std::vector<TColor> m_colors;  // an empty slot holds clNone, which no pixel has
    std::vector<std::uint8_t> m_indices;
};

}  // namespace pixmoor
