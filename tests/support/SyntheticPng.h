#pragma once

#include <filesystem>

namespace pixmoor::test {

// How a synthetic PNG is stored (never interlaced): its colour type and bit depth as the
// PNG header names them, and a tRNS chunk (making one grey level, colour or palette
// entry transparent) for the types without an alpha channel.
struct TPngShape {
    int ColorType = 2;
    int BitDepth = 8;
    bool TransparencyChunk = false;
};

// Writes a picture of that size with fine texture on smooth shades (different in every
// byte of every row) as a PNG file. The rows are made as the encoder takes them, so a
// picture of tens of megapixels never lies in memory whole.
void WriteSyntheticPng(const std::filesystem::path& file, int width, int height,
                       const TPngShape& shape = {});

}  // namespace pixmoor::test
