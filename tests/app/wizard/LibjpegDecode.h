#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pixmoor::test {

// A JPEG file as libjpeg itself decodes it, as red, green and blue bytes per pixel.
struct LibjpegPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;
};

// Nothing when libjpeg refuses the file.
std::optional<LibjpegPicture> LibjpegDecode(const std::filesystem::path& file);

}  // namespace pixmoor::test
