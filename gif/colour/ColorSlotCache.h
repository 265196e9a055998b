#pragma once

#include <array>
#include <optional>

#include "platform/Color.h"

namespace pixmoor {

// Remembers the last eight (colour, index) pairs found, so that runs of recurring colours
// do not search the colour table for every pixel. It never changes an answer, only the
// speed.
class TColorSlotCache {
public:
    // Probes from the cursor backwards, wrapping, until an empty slot or all eight; a hit
    // moves the cursor to its slot.
    std::optional<int> Find(TColor color);
    // Advances the cursor and stores the pair there.
    void Store(TColor color, int index);

private:
    struct TSlot {
        TColor Color = 0;
        int Index = -1;  // -1: empty
    };
    static constexpr int SlotCount = 8;

    std::array<TSlot, SlotCount> m_slots{};
    int m_cursor = 0;
};

}  // namespace pixmoor
