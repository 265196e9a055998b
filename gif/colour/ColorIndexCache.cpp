#include "gif/colour/ColorIndexCache.h"

namespace pixmoor {

TColorIndexCache::TColorIndexCache()
    : m_colors(std::size_t{1} << SlotBits, clNone), m_indices(std::size_t{1} << SlotBits, 0) {}

}  // namespace pixmoor
