// LZW coding of one large frame (the harvesters photo as its GIF holds it, 1165 x 859,
// 256 colours), ours beside giflib's EGifSpew on the same indices. Each round starts
// from an empty output on both sides, as a program that writes one file does: ours a
// fresh memory stream, giflib's a fresh vector behind its output function. EGifSpew also
// writes the few bytes of the header and the colour table around the frame and frees the
// copy of the indices it is handed. The "bytes" counter is what each wrote.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/support/PeerRatio.h"
#include "gif/model/GIFImage.h"
#include "gif/model/LZWEncoder.h"
#include "platform/Stream.h"

namespace pixmoor {
namespace {

const TGIFSubImage& Harvesters() {
    static const std::unique_ptr<TGIFImage> document = [] {
        const auto path = std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs/harvesters.gif";
        auto loaded = std::make_unique<TGIFImage>();
        loaded->LoadFromFile(path.string());
        return loaded;
    }();
    return document->Frames().ItemAt(0);
}

void OurLZW(benchmark::State& state) {
    const TGIFSubImage& frame = Harvesters();
    std::int64_t size = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        TLZWEncoder encoder;
        encoder.Encode(stream, 8, frame.FrameWidth(), frame.FrameHeight(), false, frame.PixelData(),
                       256);
        size = stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * frame.FrameWidth() * frame.FrameHeight());
}

int WriteMemory(GifFileType* file, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<GifByteType>*>(file->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void GiflibSpew(benchmark::State& state) {
    const TGIFSubImage& frame = Harvesters();
    std::vector<GifColorType> colors(256);
    SavedImage image{};
    image.ImageDesc = {0, 0, frame.FrameWidth(), frame.FrameHeight(), false, nullptr};
    image.RasterBits = const_cast<GifByteType*>(frame.PixelData());
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<GifByteType> out;
        int error = 0;
        GifFileType* file = EGifOpen(&out, WriteMemory, &error);
        if (file == nullptr) {
            throw std::runtime_error("giflib cannot open an output");
        }
        file->SWidth = frame.FrameWidth();
        file->SHeight = frame.FrameHeight();
        file->SColorResolution = 8;
        file->SColorMap = GifMakeMapObject(256, colors.data());
        // Copies the indices; EGifSpew frees them with the file.
        if (file->SColorMap == nullptr || GifMakeSavedImage(file, &image) == nullptr ||
            EGifSpew(file) != GIF_OK) {
            throw std::runtime_error("giflib cannot write the frame");
        }
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * frame.FrameWidth() * frame.FrameHeight());
}

BENCHMARK(OurLZW)->Unit(benchmark::kMillisecond);
BENCHMARK(GiflibSpew)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixmoor

int main(int argc, char** argv) {
    return pixmoor::bench::RunWithRatios(argc, argv,
                                         {{"LZW encode of harvesters", "OurLZW", "GiflibSpew"}});
}
