// Playing a whole animation frame by frame, as `pixmoor-cli frames` does (without the
// files): our reader and painter beside giflib's DGifSlurp and a plain composition of its
// frames on the same bytes. Both keep a 24-bit copy of the screen after every frame.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/gif/GiflibMemoryInput.h"
#include "gif/model/GIFImage.h"
#include "gif/render/GIFPainter.h"
#include "gif/render/GIFRenderingLayer.h"
#include "gif/render/PainterControl.h"
#include "gif/render/WakeUpEvent.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const char* name) {
    std::ifstream in(std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// Time that passes without sleeping, so that only the work is measured.
class InstantClock : public pixmoor::TPainterClock {
public:
    // The clock starts at zero and moves only when asked to wait, so timings include no real
    // delay.
    std::uint32_t Milliseconds() override { return m_now; }
    void Sleep(int milliseconds) override { m_now += static_cast<std::uint32_t>(milliseconds); }
    // Advances by the requested time at once and reports false without looking at the event.
    bool WaitFor(pixmoor::TWakeUpEvent&, int milliseconds) override {
        m_now += static_cast<std::uint32_t>(milliseconds);
        return false;
    }

private:
    std::uint32_t m_now = 0;
};

// Loads the bytes into a document with a rendering layer, paints its frames onto a 24-bit screen
// the size of the logical screen, copies the screen after each frame as the giflib side does, and
// returns how many frames were painted.
int PlayOurs(const Bytes& bytes) {
    // Made once and shared by every call: a rendering layer and no import layer.
    static const std::shared_ptr<const pixmoor::TGIFLayers> rendering =
        pixmoor::TGIFLayers::Make(std::make_unique<pixmoor::TGIFRenderingLayer>(false), nullptr);
    pixmoor::TGIFImage document(rendering);
    pixmoor::TMemoryStream stream(bytes);
    document.LoadFromStream(stream);
    pixmoor::TBitmap screen;
    screen.SetPixelFormat(pixmoor::TPixelFormat::pf24bit);
    screen.SetSize(document.LogicalWidth(), document.LogicalHeight());
    int frames = 0;
    // The callback holds references to screen and frames, so it must not run after this function
    // returns.
    document.OnFrameDone = [&](pixmoor::TObject&) {
        pixmoor::TBitmap copy(screen);
        benchmark::DoNotOptimize(copy.ScanLine(0));
        ++frames;
    };
    document.PaintSpeed = INT32_MAX;
    InstantClock clock;
    pixmoor::TGIFPainter* slot = nullptr;
    // soThreaded and soLoop are cleared from the defaults; the count read straight after
    // CreatePainter depends on every frame having been painted by the time it returns.
    constexpr auto options =
        pixmoor::DefaultPaintOptions & ~(pixmoor::soThreaded | pixmoor::soLoop);
    // The painter gets the instant clock, so frame delays advance its counter instead of sleeping.
    pixmoor::CreatePainter(document, screen.Canvas(), options,
                           pixmoor::Bounds(0, 0, screen.Width(), screen.Height()), slot, clock);
    return frames;
}

using pixmoor::bench::MemoryInput;
using pixmoor::bench::ReadMemory;

// Disposal by the GIF89a rules on a white screen of blue, green, red bytes.
int PlayGiflib(const Bytes& bytes) {
    MemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
    // -1 never matches a frame count from PlayOurs, so a refused file makes BM_Pixmoor skip.
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        return -1;
    }
    const int width = gif->SWidth;
    // Three bytes a pixel, all 0xFF: a 100 x 50 screen starts as 15000 white bytes.
    std::vector<GifByteType> screen(static_cast<std::size_t>(width) * gif->SHeight * 3, 0xFF);
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        const GifImageDesc& place = image.ImageDesc;
        // A frame's own colour table is preferred over the screen's.
        const ColorMapObject* table = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, index, &control);
        // The screen is saved before drawing only when the frame is to be restored afterwards;
        // otherwise no copy is made.
        const std::vector<GifByteType> before =
            control.DisposalMode == DISPOSE_PREVIOUS ? screen : std::vector<GifByteType>{};
        // Clipped to the screen: a frame at left 90 and 20 wide on a 100-wide screen draws only
        // columns 90 to 99.
        const int right = std::min(place.Left + place.Width, width);
        const int bottom = std::min(place.Top + place.Height, gif->SHeight);
        for (int y = place.Top; y < bottom; ++y) {
            const GifByteType* row =
                image.RasterBits + static_cast<std::size_t>(y - place.Top) * place.Width;
            for (int x = place.Left; x < right; ++x) {
                const int pixel = row[x - place.Left];
                // Transparent indices and indices beyond the table's colour count leave the screen
                // as it was.
                if (pixel != control.TransparentColor && pixel < table->ColorCount) {
                    GifByteType* at = &screen[(static_cast<std::size_t>(y) * width + x) * 3];
                    at[0] = table->Colors[pixel].Blue;
                    at[1] = table->Colors[pixel].Green;
                    at[2] = table->Colors[pixel].Red;
                }
            }
        }
        // This copy matches the one in PlayOurs's callback, so both sides pay for it.
        std::vector<GifByteType> copy(screen);
        benchmark::DoNotOptimize(copy.data());
        // Disposal comes after the copy and covers only the clipped rectangle: background fills it
        // white, previous restores the saved bytes, other modes keep the frame.
        for (int y = place.Top; y < bottom; ++y) {
            const std::size_t start = (static_cast<std::size_t>(y) * width + place.Left) * 3;
            const std::size_t end = start + static_cast<std::size_t>(right - place.Left) * 3;
            if (control.DisposalMode == DISPOSE_BACKGROUND) {
                std::fill(screen.begin() + start, screen.begin() + end, 0xFF);
            } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
                std::copy(before.begin() + start, before.begin() + end, screen.begin() + start);
            }
        }
    }
    // Read before closing, since the close frees the file.
    const int frames = gif->ImageCount;
    DGifCloseFile(gif, &error);
    return frames;
}

void BM_Pixmoor(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    // The counts are compared once, before timing; a mismatch skips the benchmark.
    if (PlayOurs(bytes) != PlayGiflib(bytes)) {
        state.SkipWithError("frame counts differ from giflib");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayOurs(bytes));
    }
    // One more untimed play reports the frame count as a counter.
    state.counters["frames"] = PlayOurs(bytes);
}

void BM_Giflib(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayGiflib(bytes));
    }
}

}  // namespace

// Process CPU time is measured, so work on any thread the painter starts is counted too.
BENCHMARK_CAPTURE(BM_Pixmoor, gifplayer_muybridge, "gifplayer-muybridge.gif")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Giflib, gifplayer_muybridge, "gifplayer-muybridge.gif")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Pixmoor, muybridge, "muybridge.gif")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Giflib, muybridge, "muybridge.gif")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
