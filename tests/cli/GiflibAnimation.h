#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pixmoor::test {

// One frame of a hand-built animation, written by giflib.
struct AnimationFrame {
    int Left;
    int Top;
    int Width;
    int Height;
    std::vector<std::uint8_t> Pixels;  // indices into the global table, row by row
    int Disposal;
    std::optional<std::uint8_t> TransparentIndex;
};

// Writes a GIF89a with the global colour table (colours as 0xRRGGBB, a power of two of
// them) and the frames.
void WriteGiflibAnimation(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint32_t>& colors,
                          const std::vector<AnimationFrame>& frames);

// What a viewer shows after each frame (colours as 0xRRGGBB, row by row), composed from
// giflib's decoding on a white screen (frames inside it) by the GIF89a rules: transparent pixels
// leave what is below, disposal 2 clears the frame's area to white (the page under the animation),
// 3 restores what was there before the frame, every other method keeps the frame.
std::vector<std::vector<std::uint32_t>> GiflibComposition(const std::filesystem::path& file);

}  // namespace pixmoor::test
