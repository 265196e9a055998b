// Decoding whole GIF files, ours beside giflib's DGifSlurp on the same file: from bytes in
// memory, and from the file as the programs load it (our LoadFromFile, giflib's
// DGifOpenFileName). Before timing, each file's frames are checked to be the same in both.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/gif/GiflibMemoryInput.h"
#include "bench/support/PeerRatio.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string FixturePath(const char* name) {
    return (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs" / name).string();
}

// A missing or unreadable file gives an empty vector rather than an exception.
Bytes ReadFixture(const char* name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

using pixmoor::bench::MemoryInput;
using pixmoor::bench::ReadMemory;

// Calls back with each frame giflib decoded; false when giflib refused the file.
template <class PerFrame>
bool GiflibSlurp(GifFileType* file, PerFrame perFrame) {
    int error = 0;
    // DGifOpen and DGifOpenFileName give null when they fail, and there is then nothing to close.
    if (file == nullptr) {
        return false;
    }
    const bool ok = DGifSlurp(file) == GIF_OK;
    // Frames are reported only after the whole file was slurped without error.
    for (int i = 0; ok && i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        // Width times height, widened first so it cannot overflow int: a 1165 x 859 frame gives
        // 1000735 bytes.
        perFrame(image.RasterBits,
                 static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height);
    }
    // Closed on success and failure alike; its error code is not looked at.
    DGifCloseFile(file, &error);
    return ok;
}

template <class PerFrame>
bool GiflibSlurpMemory(const Bytes& bytes, PerFrame perFrame) {
    // The reader starts at the first byte and lives in this call, which lasts past the close
    // inside GiflibSlurp.
    MemoryInput input{&bytes, 0};
    int error = 0;
    return GiflibSlurp(DGifOpen(&input, ReadMemory, &error), perFrame);
}

void KeepFrame(const GifByteType* pixels, std::size_t) {
    benchmark::DoNotOptimize(pixels);
}

void LoadOurs(const Bytes& bytes, pixmoor::TGIFImage& document) {
    pixmoor::TMemoryStream stream(bytes);
    document.LoadFromStream(stream);
}

// True only when giflib accepts the file, decodes as many frames as ours, and every frame has the
// same size and the same index bytes.
bool SameFrames(const Bytes& bytes) {
    pixmoor::TGIFImage document;
    LoadOurs(bytes, document);
    int index = 0;
    bool same = true;
    // Giflib's frames arrive in order, so a running index pairs each with ours at the same
    // position.
    const bool ok = GiflibSlurpMemory(bytes, [&](const GifByteType* pixels, std::size_t size) {
        const pixmoor::TGIFSubImage& frame = document.Frames().ItemAt(index++);
        // Once one frame differs, same stays false and later frames are not compared.
        same = same && frame.DataSize() == size &&
               std::equal(pixels, pixels + size, frame.PixelData());
    });
    return ok && same && index == document.Frames().ItemCount();
}

void PixmoorMemory(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    // The check runs once, before timing; a mismatch skips the benchmark instead of timing a
    // decoder that disagrees.
    if (!SameFrames(bytes)) {
        state.SkipWithError("frames differ from giflib");
        return;
    }
    for (auto _ : state) {
        pixmoor::TGIFImage document;
        LoadOurs(bytes, document);
        // A fresh document each round, so every round decodes the whole file; touching the first
        // frame keeps the load from being optimised away.
        benchmark::DoNotOptimize(document.Frames().ItemAt(0).PixelData());
    }
    // Throughput is the file's size times the rounds: 200 rounds of a 100000-byte file report
    // 20000000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void GiflibMemory(benchmark::State& state, const char* name) {
    const Bytes bytes = ReadFixture(name);
    for (auto _ : state) {
        if (!GiflibSlurpMemory(bytes, KeepFrame)) {
            state.SkipWithError("giflib refused the file");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void PixmoorFile(benchmark::State& state, const char* name) {
    const std::string path = FixturePath(name);
    // The frames are compared from the bytes in memory; only the load inside the loop goes through
    // the file.
    if (!SameFrames(ReadFixture(name))) {
        state.SkipWithError("frames differ from giflib");
        return;
    }
    for (auto _ : state) {
        pixmoor::TGIFImage document;
        document.LoadFromFile(path);
        benchmark::DoNotOptimize(document.Frames().ItemAt(0).PixelData());
    }
}

void GiflibFile(benchmark::State& state, const char* name) {
    const std::string path = FixturePath(name);
    for (auto _ : state) {
        int error = 0;
        // Opening the file is inside the loop, so each round times opening and reading as well as
        // decoding.
        if (!GiflibSlurp(DGifOpenFileName(path.c_str(), &error), KeepFrame)) {
            state.SkipWithError("giflib refused the file");
            return;
        }
    }
}

struct TFixture {
    const char* Label;
    const char* File;
};

// gifplayer-muybridge.gif is a large animation with local tables; muybridge.gif the small
// original, many frames of few bytes each, where the cost per block shows.
constexpr TFixture Fixtures[] = {{"harvesters", "harvesters.gif"},
                                 {"hibiscus", "hibiscus.regular.gif"},
                                 {"gifplayer-muybridge", "gifplayer-muybridge.gif"},
                                 {"muybridge", "muybridge.gif"}};

// Registers, for both sources and each of the four fixtures, our benchmark and giflib's under
// matching names such as PixmoorMemory/harvesters and GiflibMemory/harvesters, sixteen in all, and
// returns one pair per fixture and source that ties the two names to a label such as "harvesters,
// from memory".
std::vector<pixmoor::bench::TPeerPair> RegisterAll() {
    std::vector<pixmoor::bench::TPeerPair> pairs;
    for (const char* from : {"Memory", "File"}) {
        const bool memory = std::string_view(from) == "Memory";
        for (const TFixture& fixture : Fixtures) {
            const std::string ours = std::string("Pixmoor") + from + "/" + fixture.Label;
            const std::string peer = std::string("Giflib") + from + "/" + fixture.Label;
            benchmark::RegisterBenchmark(ours.c_str(), memory ? PixmoorMemory : PixmoorFile,
                                         fixture.File)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(peer.c_str(), memory ? GiflibMemory : GiflibFile,
                                         fixture.File)
                ->Unit(benchmark::kMillisecond);
            pairs.push_back(
                {std::string(fixture.Label) + ", from " + (memory ? "memory" : "a file"), ours,
                 peer});
        }
    }
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    // The pairs are passed with the command-line arguments to RunWithRatios.
    return pixmoor::bench::RunWithRatios(argc, argv, RegisterAll());
}
