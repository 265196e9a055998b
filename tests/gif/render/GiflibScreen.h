#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Color.h"

namespace pixmoor::test {

// The first frame of a GIF as a plain composition shows it, from giflib's decoding: a
// white logical screen with the frame's colours at its place (clipped to the screen;
// a frame of the screen's size sits at the top left whatever its offset). Transparent
// pixels keep their table colour; indices beyond the table are black.
struct GiflibScreen {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;  // row by row, colours as red | green << 8 | blue << 16

    TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Nothing when giflib refuses the file or it has no frame.
std::optional<GiflibScreen> GiflibFirstFrame(const std::filesystem::path& file);

}  // namespace pixmoor::test
