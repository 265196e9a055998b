/*
 * Writes small GIF animations with giflib and plays GIF files back the way a viewer composes them,
 * so that tests can compare their frames against another decoder's. GiflibPlay reads the whole
 * file and paints each frame's opaque pixels onto one shared screen. It records the screen and the
 * delay after each frame and only then applies that frame's disposal, so a disposal shows from the
 * next frame on. GiflibComposition returns GiflibPlay's pictures shown on a white page.
 */
#include "tests/support/GiflibAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace pixmoor::test {

namespace {

struct GifReaderCloser {
    void operator()(GifFileType* file) const {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};

struct ColorMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("giflib failed: ") + what);
    }
}

std::uint32_t Rgb(const GifColorType& entry) {
    // Packs a table entry as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
    return static_cast<std::uint32_t>(entry.Red) << 16 | entry.Green << 8 | entry.Blue;
}

}  // namespace

void WriteGiflibAnimation(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint32_t>& colors,
                          const std::vector<AnimationFrame>& frames) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    Check(gif != nullptr, "open");
    // One global table for the whole file, filled from the 0xRRGGBB colours; the unique_ptr frees
    // it when the function returns.
    const std::unique_ptr<ColorMapObject, ColorMapFree> table(
        GifMakeMapObject(static_cast<int>(colors.size()), nullptr));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        table->Colors[i] = {static_cast<GifByteType>(colors[i] >> 16),
                            static_cast<GifByteType>(colors[i] >> 8),
                            static_cast<GifByteType>(colors[i])};
    }
    // Asks for a GIF89a header, the version that the graphic control extensions written below
    // belong to.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, table.get()) == GIF_OK, "screen");
    for (const AnimationFrame& frame : frames) {
        // Each frame gets its own disposal, no user input, a delay of 5 and its transparent index,
        // or NO_TRANSPARENT_COLOR when it has none.
        GraphicsControlBlock control{
            frame.Disposal, false, 5,
            frame.TransparentIndex ? *frame.TransparentIndex : NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
                  GIF_OK,
              "control");
        // A null colour map makes the frame use the global table.
        Check(EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, false,
                               nullptr) == GIF_OK,
              "image");
        // A mutable copy, because EGifPutLine takes a non-const row; rows are Width apart, so row
        // y starts at y * Width.
        std::vector<GifPixelType> pixels(frame.Pixels.begin(), frame.Pixels.end());
        for (int y = 0; y < frame.Height; ++y) {
            Check(EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * frame.Width,
                              frame.Width) == GIF_OK,
                  "line");
        }
    }
    Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
}

namespace {

// The count of the NETSCAPE2.0 (or ANIMEXTS1.0) block among the extensions giflib saved
// with the frame: the application block followed by the sub-block 1, low, high.
std::optional<int> LoopCountOf(const SavedImage& image) {
    // Stopping at i + 1 below the count means that the sub-block after an application block always
    // exists.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        const bool looping = block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                             (std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 ||
                              std::memcmp(block.Bytes, "ANIMEXTS1.0", 11) == 0);
        if (looping && data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount >= 3 &&
            data.Bytes[0] == 1) {
            // The count is little-endian: the bytes 1, 0x10, 0x00 give 16.
            return data.Bytes[1] | data.Bytes[2] << 8;
        }
    }
    return std::nullopt;
}

}  // namespace

GiflibPlayback GiflibPlay(const std::filesystem::path& file, int passes) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifReaderCloser> gif(DGifOpenFileName(file.c_str(), &error));
    Check(gif != nullptr && DGifSlurp(gif.get()) == GIF_OK, "read");
    GiflibPlayback playback;
    playback.Width = gif->SWidth;
    playback.Height = gif->SHeight;
    const int width = gif->SWidth;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * gif->SHeight, GiflibClear);
    // Frames run passes times over the file's images: two images and two passes play 0, 1, 0, 1,
    // with the screen carried over between passes.
    for (int frame = 0; frame < gif->ImageCount * passes; ++frame) {
        const int index = frame % gif->ImageCount;
        const SavedImage& image = gif->SavedImages[index];
        // The first frame whose extensions carry a looping block sets the count; later frames do
        // not change it.
        if (!playback.LoopCount) {
            playback.LoopCount = LoopCountOf(image);
        }
        const GifImageDesc& place = image.ImageDesc;
        // A local colour table takes precedence over the global one.
        const ColorMapObject* table = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        // giflib fills in the defaults (no delay, no disposal, no transparency) and answers
        // an error when the frame has no graphic control extension.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif.get(), index, &control);
        // A copy of the screen from before the frame, for disposal 3 to restore.
        const std::vector<std::uint32_t> before = screen;
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const int pixel = image.RasterBits[static_cast<std::size_t>(y) * place.Width + x];
                // TransparentColor is NO_TRANSPARENT_COLOR when the frame has none, and no index
                // matches it, so every pixel is painted.
                if (pixel != control.TransparentColor) {
                    screen[static_cast<std::size_t>(place.Top + y) * width + place.Left + x] =
                        Rgb(table->Colors[pixel]);
                }
            }
        }
        // The picture is recorded before disposal, so disposal only changes what the next frame is
        // drawn on.
        playback.Pictures.push_back(screen);
        playback.Delays.push_back(control.DelayTime);
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const std::size_t at =
                    static_cast<std::size_t>(place.Top + y) * width + place.Left + x;
                // Disposal touches only the frame's own rectangle; any other method leaves the
                // screen as painted.
                if (control.DisposalMode == DISPOSE_BACKGROUND) {
                    screen[at] = GiflibClear;
                } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
                    screen[at] = before[at];
                }
            }
        }
    }
    return playback;
}

std::vector<std::vector<std::uint32_t>> GiflibComposition(const std::filesystem::path& file) {
    std::vector<std::vector<std::uint32_t>> shown = GiflibPlay(file).Pictures;
    for (std::vector<std::uint32_t>& picture : shown) {
        // Clear pixels become white, the page a viewer shows them on.
        std::replace(picture.begin(), picture.end(), GiflibClear, std::uint32_t{0xFFFFFF});
    }
    return shown;
}

}  // namespace pixmoor::test
