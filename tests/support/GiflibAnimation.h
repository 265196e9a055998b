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

// A pixel that shows nothing, beside the colours 0xRRGGBB of GiflibPlay's pictures.
inline constexpr std::uint32_t GiflibClear = 0xFF000000;

// One pass of an animation as a viewer plays it, composed from giflib's decoding by the
// GIF89a rules: the screen starts transparent, transparent pixels leave what is below,
// disposal 2 clears the frame's area to transparent, 3 restores what was there before the
// frame, every other method keeps the frame. After each frame the picture (row by row,
// colours as 0xRRGGBB or GiflibClear, frames inside the screen) and the frame's delay;
// the looping extension's count, none when the file has none. More passes play the frames
// again on the screen the last frame left, as a viewer that does not empty it between
// passes shows them.
struct GiflibPlayback {
    int Width = 0;
    int Height = 0;
    std::optional<int> LoopCount;
    std::vector<std::vector<std::uint32_t>> Pictures;
    std::vector<int> Delays;
};
GiflibPlayback GiflibPlay(const std::filesystem::path& file, int passes = 1);

// What a viewer shows after each frame on a white page: GiflibPlay's pictures with the
// clear pixels white.
std::vector<std::vector<std::uint32_t>> GiflibComposition(const std::filesystem::path& file);

}  // namespace pixmoor::test
