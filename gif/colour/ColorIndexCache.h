#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace pixmoor {

// Remembers the palette index found for a colour. Direct-mapped: each colour has one slot
// chosen by a hash, and a colour that lands on a slot taken by another simply replaces
// it. So memory stays fixed however many colours a picture has, and a miss only costs
// the search it would have cost anyway; the answers are the search's own either way.
// The table has room for as many colours as the picture has pixels, up to a fixed
// size: filling two megabytes for a small avatar cost more than its whole reduction.
class TColorIndexCache {
public:
    static constexpr int MaxSlotBits = 18;
    static constexpr std::int64_t MaxSlots = std::int64_t{1} << MaxSlotBits;

    explicit TColorIndexCache(std::int64_t pixels = MaxSlots);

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
    static constexpr int MinSlotBits = 6;

    std::size_t SlotOf(TColor color) const {
        // Fibonacci hashing spreads neighbouring colours over the whole table.
        return static_cast<std::uint32_t>(color * 2654435761u) >> (32 - m_slotBits);
    }

    // Colour and index side by side: one memory access per question.
    struct TSlot {
        TColor Color = clNone;  // no pixel has this colour, so an empty slot never matches
        std::uint8_t Index = 0;
    };

    int m_slotBits;
    std::vector<TSlot> m_slots;
};

}  // namespace pixmoor
