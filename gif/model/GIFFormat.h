#pragma once

#include <cstdint>

// Byte values of the GIF file format.
namespace pixmoor::gifformat {

inline constexpr std::uint8_t ExtensionIntroducer = 0x21;  // '!'
inline constexpr std::uint8_t ImageSeparator = 0x2C;       // ','
inline constexpr std::uint8_t Trailer = 0x3B;              // ';'
inline constexpr std::uint8_t BlockTerminator = 0x00;

inline constexpr std::uint8_t PlainTextLabel = 0x01;
inline constexpr std::uint8_t GraphicControlLabel = 0xF9;
inline constexpr std::uint8_t CommentLabel = 0xFE;
inline constexpr std::uint8_t ApplicationLabel = 0xFF;

// Colour tables hold 2^(N+1) entries for the 3-bit size N in a packed byte.
inline constexpr std::uint8_t ColorTableSizeMask = 0x07;
constexpr int TableEntries(std::uint8_t packed) {
    return 2 << (packed & ColorTableSizeMask);
}

// A pixel value has at most 8 bits, so valid Image Data has a minimum code size of at most 8.
inline constexpr int MaxPixelBits = 8;

// Largest code the LZW tables hold, and so the widest code (12 bits).
inline constexpr int MaxLZWCodes = 4096;
inline constexpr int MaxLZWBits = 12;

}  // namespace pixmoor::gifformat
