#pragma once

#include <cstdint>

namespace pixmoor::test {

// A cheap hash of a position, for the texture of synthetic pictures that no two
// neighbours share.
inline std::uint32_t TextureHash(std::uint32_t x, std::uint32_t y) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ h >> 13;
}

}  // namespace pixmoor::test
