// LZW coding of one large frame (the harvesters photo as its GIF holds it, 1165 x 859,
// 256 colours), ours beside giflib's encoder on the same indices. The "bytes" counter is
// the Image Data each writes (minimum code size, sub-blocks, terminator). Both write into
// memory kept from one run to the next, so the coders are timed rather than the growth of
// the output buffers.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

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

void GiflibLZW(benchmark::State& state) {
    const TGIFSubImage& frame = Harvesters();
    std::vector<GifPixelType> line(frame.PixelData(), frame.PixelData() + frame.DataSize());
    std::vector<GifColorType> colors(256);
    std::size_t size = 0;
    std::vector<GifByteType> out;
    for (auto _ : state) {
        out.clear();
        int error = 0;
        GifFileType* file = EGifOpen(&out, WriteMemory, &error);
        ColorMapObject* map = GifMakeMapObject(256, colors.data());
        if (file == nullptr || map == nullptr ||
            EGifPutScreenDesc(file, frame.FrameWidth(), frame.FrameHeight(), 8, 0, map) != GIF_OK ||
            EGifPutImageDesc(file, 0, 0, frame.FrameWidth(), frame.FrameHeight(), false, nullptr) !=
                GIF_OK) {
            throw std::runtime_error("giflib refuses the frame");
        }
        // The descriptor call already wrote the minimum code size.
        const std::size_t start = out.size() - 1;
        if (EGifPutLine(file, line.data(), static_cast<int>(line.size())) != GIF_OK) {
            throw std::runtime_error("giflib cannot code the frame");
        }
        size = out.size() - start;
        EGifCloseFile(file, &error);
        GifFreeMapObject(map);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * frame.FrameWidth() * frame.FrameHeight());
}

BENCHMARK(OurLZW)->Unit(benchmark::kMillisecond);
BENCHMARK(GiflibLZW)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixmoor

BENCHMARK_MAIN();
