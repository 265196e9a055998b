#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gif/model/GIFImage.h"
#include "gif/model/GIFSubImage.h"
#include "platform/Color.h"

namespace pixmoor::test {

// A frame for hand-built documents: its place, its pixels row by row, its local colours
// (none: it uses the global table), and a transparent index with its delay and disposal
// method (a graphic control extension holds them when any is set).
struct FrameSpec {
    FrameSpec() = default;
    FrameSpec(int left, int top, int width, int height, std::vector<std::uint8_t> pixels = {},
              std::vector<TColor> colors = {},
              std::optional<std::uint8_t> transparent = std::nullopt, std::uint16_t delay = 0,
              std::uint8_t disposal = 0)
        : Left(left),
          Top(top),
          Width(width),
          Height(height),
          Pixels(std::move(pixels)),
          Colors(std::move(colors)),
          Transparent(transparent),
          Delay(delay),
          Disposal(disposal) {}

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    std::vector<TColor> Colors;
    std::optional<std::uint8_t> Transparent;
    std::uint16_t Delay = 0;
    std::uint8_t Disposal = 0;
};

// Appends the frame to the document (the logical screen grows to hold it) and answers it.
TGIFSubImage& AddFrame(TGIFImage& document, const FrameSpec& spec = {});

// The frame's pixels, row by row.
std::vector<std::uint8_t> FramePixels(const TGIFSubImage& frame);

// The colours of a table, as colour values.
std::vector<TColor> TableColors(const TGIFColorMap& table);
void SetGlobalColors(TGIFImage& document, const std::vector<TColor>& colors);

}  // namespace pixmoor::test
