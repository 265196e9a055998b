/*
 * Builds a reference picture of a GIF's first frame using giflib alone. The whole file is read
 * into memory and a white screen of the logical size is made. The frame's indices are then looked
 * up in its local table, or in the global one when it has none, and written at the frame's place.
 */
#include "tests/gif/render/GiflibScreen.h"

#include <gif_lib.h>

#include <memory>

namespace pixmoor::test {

namespace {

// Deleter for the unique_ptr below, so the giflib handle is closed on every return path; the close
// error is ignored.
struct GifCloser {
    void operator()(GifFileType* file) const {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};

TColor TableColor(const ColorMapObject* table, int index) {
    if (table == nullptr || index >= table->ColorCount) {
        return clBlack;
    }
    const GifColorType& entry = table->Colors[index];
    return static_cast<TColor>(entry.Red | entry.Green << 8 | entry.Blue << 16);
}

}  // namespace

std::optional<GiflibScreen> GiflibFirstFrame(const std::filesystem::path& file) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(file.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount == 0) {
        return std::nullopt;
    }
    GiflibScreen screen{
        gif->SWidth, gif->SHeight,
        std::vector<TColor>(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, clWhite)};
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    const ColorMapObject* table = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    // A frame as large as the screen ignores its offset, so such a frame at (5, 5) on a 10 x 10
    // screen still fills the screen from the origin.
    const bool coversScreen = desc.Width == gif->SWidth && desc.Height == gif->SHeight;
    const int left = coversScreen ? 0 : desc.Left;
    const int top = coversScreen ? 0 : desc.Top;
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            // Pixels past the right or bottom edge of the screen are skipped rather than written
            // out of bounds.
            if (left + x >= screen.Width || top + y >= screen.Height) {
                continue;
            }
            const int index = image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
            screen.Pixels[static_cast<std::size_t>(top + y) * screen.Width + left + x] =
                TableColor(table, index);
        }
    }
    return screen;
}

}  // namespace pixmoor::test
