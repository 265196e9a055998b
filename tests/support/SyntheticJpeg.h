#pragma once

#include <filesystem>

namespace pixmoor::test {

// How a synthetic photo is stored.
struct TJpegShape {
    // The luminance's sampling factors; chrominance is sampled once per factor block, so
    // 2 x 2 is 4:2:0, 2 x 1 is 4:2:2, 1 x 2 is 4:4:0 and 1 x 1 is 4:4:4.
    int LumaH = 2;
    int LumaV = 2;
    bool Grayscale = false;
    // Four components, stored as CMYK (with an Adobe marker) or YCCK; the fourth sample
    // is a shade of its own.
    bool Cmyk = false;
    bool Ycck = false;
    bool Progressive = false;
    // Restart markers every so many MCU rows; 0 for none.
    int RestartRows = 0;
    // The EXIF orientation tag written into an APP1 segment; 0 for no EXIF block.
    int Orientation = 0;
    int Quality = 90;
};

// Writes a photo-like picture (smooth shades with fine texture, different in every
// channel and at every position) of that size as a JPEG file. The rows are made as the
// encoder takes them, so a picture of tens of megapixels never lies in memory whole.
void WriteSyntheticJpeg(const std::filesystem::path& file, int width, int height,
                        const TJpegShape& shape = {});

}  // namespace pixmoor::test
