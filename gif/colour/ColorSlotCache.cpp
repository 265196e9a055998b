/*
 * A small ring of recent lookups: Store writes just past the cursor, Find searches backwards from
 * it.
 */
#include "gif/colour/ColorSlotCache.h"

namespace pixmoor {

std::optional<int> TColorSlotCache::Find(TColor color) {
    int slot = m_cursor;
    for (int probe = 0; probe < SlotCount; ++probe) {
        const TSlot& candidate = m_slots[static_cast<std::size_t>(slot)];
        if (candidate.Index < 0) {
            return std::nullopt;
        }
        if (candidate.Color == color) {
            m_cursor = slot;
            return candidate.Index;
        }
        // One slot back, wrapping: adding SlotCount first keeps the operand non-negative, so slot
        // 0 goes to 7.
        slot = (slot + SlotCount - 1) % SlotCount;
    }
    return std::nullopt;
}

void TColorSlotCache::Store(TColor color, int index) {
    m_cursor = (m_cursor + 1) % SlotCount;
    m_slots[static_cast<std::size_t>(m_cursor)] = {color, index};
}

}  // namespace pixmoor
