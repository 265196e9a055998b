#pragma once

#include <cstdint>

namespace pixmoor {

// A colour value as the picture machinery passes it around: red in bits 0-7, green in
// bits 8-15, blue in bits 16-23. Values with a high byte (clNone, clDefault) are markers,
// not colours.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}
constexpr std::uint8_t GetRValue(TColor color) {
    return color & 0xFF;
}
constexpr std::uint8_t GetGValue(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t GetBValue(TColor color) {
    return (color >> 16) & 0xFF;
}

}  // namespace pixmoor
