/*
 * Provides test helpers that use giflib as a separate reference. One writes an animation from
 * explicit frames; the other reads a GIF and composes its frames onto a screen the way a viewer
 * does. Every giflib failure is turned into a std::runtime_error that names the step. Composition
 * starts from a white screen, draws each frame's non-transparent pixels, records the screen, and
 * then applies the frame's disposal before the next frame.
 */
#include "tests/cli/GiflibAnimation.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>

namespace pixmoor::test {

namespace {

struct GifReaderCloser {
    // Used as a unique_ptr deleter, it closes the reader on every exit, including when Check
    // throws. The close error code is ignored.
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

// Packs the channels as 0xRRGGBB; for example, red 0xC0 with green 0 and blue 0 gives 0xC00000.
std::uint32_t Rgb(const GifColorType& entry) {
    return static_cast<std::uint32_t>(entry.Red) << 16 | entry.Green << 8 | entry.Blue;
}

}  // namespace

void WriteGiflibAnimation(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint32_t>& colors,
                          const std::vector<AnimationFrame>& frames) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    Check(gif != nullptr, "open");
    // Colours arrive as 0xRRGGBB and are split into bytes for a global table. This function owns
    // the table and frees it when the function exits.
    const std::unique_ptr<ColorMapObject, ColorMapFree> table(
        GifMakeMapObject(static_cast<int>(colors.size()), nullptr));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        table->Colors[i] = {static_cast<GifByteType>(colors[i] >> 16),
                            static_cast<GifByteType>(colors[i] >> 8),
                            static_cast<GifByteType>(colors[i])};
    }
    // Selects GIF89a, the version that graphic control extensions belong to.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, table.get()) == GIF_OK, "screen");
    for (const AnimationFrame& frame : frames) {
        // Before each frame comes a control block with the frame's disposal, no user input, a
        // delay of 5 hundredths of a second, and the frame's transparent index, or
        // NO_TRANSPARENT_COLOR if it has none.
        GraphicsControlBlock control{
            frame.Disposal, false, 5,
            frame.TransparentIndex ? *frame.TransparentIndex : NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
                  GIF_OK,
              "control");
        // The frames are not interlaced, and with no local table they use the global one.
        Check(EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, false,
                               nullptr) == GIF_OK,
              "image");
        // The pixels are copied because EGifPutLine takes a non-const pointer. They are written
        // one row at a time, so Pixels must hold Width * Height entries.
        std::vector<GifPixelType> pixels(frame.Pixels.begin(), frame.Pixels.end());
        for (int y = 0; y < frame.Height; ++y) {
            Check(EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * frame.Width,
                              frame.Width) == GIF_OK,
                  "line");
        }
    }
    Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
}

std::vector<std::vector<std::uint32_t>> GiflibComposition(const std::filesystem::path& file) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifReaderCloser> gif(DGifOpenFileName(file.c_str(), &error));
    Check(gif != nullptr && DGifSlurp(gif.get()) == GIF_OK, "read");
    const int width = gif->SWidth;
    // The screen starts white. DISPOSE_BACKGROUND also restores white, regardless of the GIF's
    // background index.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * gif->SHeight, 0xFFFFFF);
    std::vector<std::vector<std::uint32_t>> shown;
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        const GifImageDesc& place = image.ImageDesc;
        // A frame's local table is used if it has one, otherwise the global table.
        const ColorMapObject* table = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        // Without a graphic control extension giflib says so, having filled in what such a
        // frame is: opaque, its disposal unspecified.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif.get(), index, &control);
        // This copy lets DISPOSE_PREVIOUS restore the screen exactly as it was before this frame
        // drew.
        const std::vector<std::uint32_t> before = screen;
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const int pixel = image.RasterBits[static_cast<std::size_t>(y) * place.Width + x];
                // With no transparency, TransparentColor is NO_TRANSPARENT_COLOR (-1). That never
                // equals a pixel value from 0 to 255, so every pixel is drawn.
                if (pixel != control.TransparentColor) {
                    screen[static_cast<std::size_t>(place.Top + y) * width + place.Left + x] =
                        Rgb(table->Colors[pixel]);
                }
            }
        }
        // The screen is recorded after drawing and before disposal, which is what a viewer shows
        // for this frame.
        shown.push_back(screen);
        // Disposal touches only this frame's rectangle. Every other mode, including unspecified
        // and undefined values such as 5, leaves the screen as it is. For example, the 2 x 2 frame
        // at (1,1) with disposal 2 turns white again before the next frame.
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const std::size_t at =
                    static_cast<std::size_t>(place.Top + y) * width + place.Left + x;
                if (control.DisposalMode == DISPOSE_BACKGROUND) {
                    screen[at] = 0xFFFFFF;
                } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
                    screen[at] = before[at];
                }
            }
        }
    }
    return shown;
}

}  // namespace pixmoor::test
