#pragma once

#include <cstdint>

namespace pixmoor::bmp {

// Sizes and codes of the BMP file layout, shared by the reader and the writer.
inline constexpr std::uint16_t Signature = 0x4D42;  // "BM"
inline constexpr int FileHeaderSize = 14;
inline constexpr int CoreHeaderSize = 12;  // OS/2 1.x
inline constexpr int InfoHeaderSize = 40;
inline constexpr int V4HeaderSize = 108;
inline constexpr int V5HeaderSize = 124;

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

}  // namespace pixmoor::bmp
