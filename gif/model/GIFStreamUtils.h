#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Stream.h"

// Reading and writing helpers shared by every piece of a GIF file.
namespace pixmoor {

// Reads as many of count bytes as the stream has, even when it hands them out in small
// pieces; returns how many were read.
std::int64_t ReadFully(TStream& stream, void* buffer, std::int64_t count);
// Reads count bytes; fewer raise GIFException "Premature end of data".
void ReadExact(TStream& stream, void* buffer, std::int64_t count);
// One byte, or nothing at the end of the stream.
std::optional<std::uint8_t> ReadOptionalByte(TStream& stream);
// The next byte without consuming it, or nothing at the end of the stream.
std::optional<std::uint8_t> PeekByte(TStream& stream);
// One byte where the file must have one: the end of the stream is "Premature end of data".
std::uint8_t ReadRequiredByte(TStream& stream);
void SkipBytes(TStream& stream, std::int64_t count);

// The two bytes of a little-endian 16-bit field.
constexpr std::uint8_t LowByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value);
}
constexpr std::uint8_t HighByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}

// Each non-empty line as data sub-blocks of up to 255 bytes, then one Block Terminator.
void WriteTextBlocks(TStream& stream, const std::vector<std::string>& lines);
// Each data sub-block as one line, cut at its first 0 byte; ends at a Block Terminator
// or quietly at the end of the stream.
void ReadTextBlocks(TStream& stream, std::vector<std::string>& lines);

// Bits needed to index n colours: 0 for none, at least 1 otherwise.
int BitsForColors(int n);

}  // namespace pixmoor
