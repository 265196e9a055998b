// Decoding whole GIF files from memory: our reader beside giflib's DGifSlurp on the same
// bytes. Before timing, each file's frames are checked to be the same in both.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/gif/GiflibMemoryInput.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const char* name) {
    std::ifstream in(std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

using pixmoor::bench::MemoryInput;
using pixmoor::bench::ReadMemory;

// Calls back with each frame giflib decoded; false when giflib refused the file.
template <class PerFrame>
bool GiflibSlurp(const Bytes& bytes, PerFrame perFrame) {
    MemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&input, ReadMemory, &error);
    if (file == nullptr) {
        return false;
    }
    const bool ok = DGifSlurp(file) == GIF_OK;
    for (int i = 0; ok && i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        perFrame(image.RasterBits,
                 static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height);
    }
    DGifCloseFile(file, &error);
    return ok;
}

void LoadOurs(const Bytes& bytes, pixmoor::TGIFImage& document) {
    pixmoor::TMemoryStream stream(bytes);
    document.LoadFromStream(stream);
}

bool SameFrames(const Bytes& bytes) {
    pixmoor::TGIFImage document;
    LoadOurs(bytes, document);
    int index = 0;
    bool same = true;
    const bool ok = GiflibSlurp(bytes, [&](const GifByteType* pixels, std::size_t size) {
        const pixmoor::TGIFSubImage& frame = document.Frames().ItemAt(index++);
        same = same && frame.DataSize() == size &&
               std::equal(pixels, pixels + size, frame.PixelData());
    });
    return ok && same && index == document.Frames().ItemCount();
}

void BM_Pixmoor(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    if (!SameFrames(bytes)) {
        state.SkipWithError("frames differ from giflib");
        return;
    }
    for (auto _ : state) {
        pixmoor::TGIFImage document;
        LoadOurs(bytes, document);
        benchmark::DoNotOptimize(document.Frames().ItemAt(0).PixelData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Giflib(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    for (auto _ : state) {
        const bool ok = GiflibSlurp(bytes, [](const GifByteType* pixels, std::size_t) {
            benchmark::DoNotOptimize(pixels);
        });
        if (!ok) {
            state.SkipWithError("giflib refused the file");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(BM_Pixmoor, harvesters, "harvesters.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Giflib, harvesters, "harvesters.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pixmoor, hibiscus, "hibiscus.regular.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Giflib, hibiscus, "hibiscus.regular.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pixmoor, muybridge, "gifplayer-muybridge.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Giflib, muybridge, "gifplayer-muybridge.gif")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
