#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pixmoor::test {

// One extension sub-block as giflib keeps it: the label on the first block of an
// extension, 0 on the blocks that continue it.
struct GiflibExtensionBlock {
    int Function = 0;
    std::vector<std::uint8_t> Bytes;
    friend bool operator==(const GiflibExtensionBlock&, const GiflibExtensionBlock&) = default;
};

// One frame as giflib decodes it.
struct GiflibFrame {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    bool Interlaced = false;
    // Red, green, blue per entry; empty without a local table.
    std::vector<std::uint8_t> LocalColors;
    std::vector<GiflibExtensionBlock> Extensions;
};

// A whole file as giflib's DGifSlurp sees it.
struct GiflibFile {
    int Width = 0;
    int Height = 0;
    int BackgroundIndex = 0;
    int AspectByte = 0;
    std::vector<std::uint8_t> GlobalColors;
    std::vector<GiflibFrame> Frames;
    // Extensions after the last image.
    std::vector<GiflibExtensionBlock> TrailingExtensions;
};

// giflib's DGifSlurp of the bytes, or nothing when giflib refuses them.
std::optional<GiflibFile> GiflibDecodeFile(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<GiflibFrame>> GiflibDecode(const std::vector<std::uint8_t>& bytes);

}  // namespace pixmoor::test
