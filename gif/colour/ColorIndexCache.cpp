#include "gif/colour/ColorIndexCache.h"

namespace pixmoor {

namespace {

// The bits of the smallest power of two that holds the count, within the bounds.
int SlotBitsFor(std::int64_t count, int least, int most) {
    int bits = least;
    while (bits < most && (std::int64_t{1} << bits) < count) {
        ++bits;
    }
    return bits;
}

}  // namespace

TColorIndexCache::TColorIndexCache(std::int64_t pixels)
    : m_slotBits(SlotBitsFor(pixels, MinSlotBits, MaxSlotBits)),
      m_slots(std::size_t{1} << m_slotBits) {}

}  // namespace pixmoor
