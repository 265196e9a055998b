#pragma once

#include <cstdint>

// The disposal methods of a graphic control extension that the optimizer looks at.
namespace pixmoor::disposal {

inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t DoNotDispose = 1;
inline constexpr std::uint8_t RestoreBackground = 2;
inline constexpr std::uint8_t RestorePrevious = 3;

}  // namespace pixmoor::disposal
