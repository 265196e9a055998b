#pragma once

#include <cstdint>
#include <span>

namespace pixmoor {

// What a JPEG file's header says about the picture.
struct TJPEGHeader {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    bool Grayscale = false;
    bool Progressive = false;
};

// Reads the header of the JPEG file held in bytes; raises EJPEG when it is not one.
TJPEGHeader ReadJPEGHeaderFields(std::span<const std::uint8_t> bytes);

}  // namespace pixmoor
