#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "tests/support/DisplayDepthScope.h"

namespace pixmoor::test {

// Runs libjpeg-turbo's djpeg with the switches on input, writing a BMP to output.
void RunDjpeg(const std::vector<std::string>& switches, const std::filesystem::path& input,
              const std::filesystem::path& output);
// Runs libjpeg-turbo's cjpeg with the switches on input, writing a JPEG to output.
void RunCjpeg(const std::vector<std::string>& switches, const std::filesystem::path& input,
              const std::filesystem::path& output);

// A picture as djpeg writes it with -pnm: binary PGM or PPM of 8-bit samples. Read here
// by hand, so that none of our own readers stands between the reference decoder and a
// test that checks our decoding against it.
struct PnmPicture {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;  // rows from the top
    TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};
PnmPicture ReadPnm(const std::filesystem::path& file);

// Writes a 24-bit bitmap as a binary PPM, the plainest input cjpeg takes.
void WritePpm(const TBitmap& bitmap, const std::filesystem::path& file);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace pixmoor::test
