#include "gif/colour/ColorIndexCache.h"

namespace pixmoor {

TColorIndexCache::TColorIndexCache() : m_slots(std::size_t{1} << SlotBits) {}

}  // namespace pixmoor
