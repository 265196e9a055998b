#pragma once

#include <cstdint>

namespace pixmoor {

// A clipboard format as a number: the standard bitmap format, or one registered by name
// (Clipboard.h).
using TClipboardFormat = std::uint32_t;
inline constexpr TClipboardFormat CF_BITMAP = 2;

}  // namespace pixmoor
