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
        const TSlot& slot = m_slots[SlotOf(color)];
        if (slot.Color != color) {
            return false;
        }
        index = slot.Index;
        return true;
    }

    void Remember(TColor color, std::uint8_t index) { m_slots[SlotOf(color)] = {color, index}; }

private:
    static constexpr int SlotBits = 18;

    static std::size_t SlotOf(TColor color) {
        // Fibonacci hashing spreads neighbouring colours over the whole table.
        return static_cast<std::uint32_t>(color * 2654435761u) >> (32 - SlotBits);
    }

    // Colour and index side by side: one memory access per question.
    struct TSlot {
        TColor Color = clNone;  // no pixel has this colour, so an empty slot never matches
        std::uint8_t Index = 0;
    };

    std::vector<TSlot> m_slots;
};

}  // namespace pixmoor
