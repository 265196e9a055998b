#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pixmoor::test {

// One frame as giflib decodes it.
struct GiflibFrame {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// giflib's DGifSlurp of the bytes, or nothing when giflib refuses them.
std::optional<std::vector<GiflibFrame>> GiflibDecode(const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor::test
