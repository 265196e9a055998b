/*
 * Times shrinking one generated 6000 x 4000 24-bit picture three ways: the bilinear resampler,
 * Qt's smooth scaling of the same pixels, and a whole resize run by the command-line program as a
 * child process. The source is built once and shared, so building it lies outside every timed
 * loop. The first two take the target width and height from the benchmark arguments, both 3:2 like
 * the source; the third passes no size.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "app/core/BilinearResampler.h"
#include "platform/Bitmap.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

constexpr int SourceWidth = 6000;
constexpr int SourceHeight = 4000;

// A 6000 x 4000 photo-sized 24-bit picture with a pattern in every channel.
const TBitmap& LargeSource() {
    // Built on the first call only; later calls return the same bitmap.
    static const TBitmap source = [] {
        TBitmap bitmap;
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(SourceWidth, SourceHeight);
        for (int y = 0; y < SourceHeight; ++y) {
            std::uint8_t* row = bitmap.ScanLine(y);
            for (int x = 0; x < SourceWidth * 3; ++x) {
                // Each byte wraps modulo 256, so neighbouring bytes differ: x = 40, y = 1 gives
                // 293, stored as 37.
                row[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
            }
        }
        return bitmap;
    }();
    return source;
}

void BM_ResampleBilinear(benchmark::State& state) {
    TBitmap source = LargeSource();
    TSilentProgress silent;
    for (auto _ : state) {
        // A fresh target each round, sized from the arguments: 150 x 100 is a fortieth of the
        // source each way.
        TBitmap target;
        target.SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        ResampleBilinear(source, target, silent);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
}
BENCHMARK(BM_ResampleBilinear)->Args({150, 100})->Args({102, 68})->Unit(benchmark::kMicrosecond);

// The peer: Qt's smooth (filtered) scaling of the same pixels.
void BM_QImageSmoothScale(benchmark::State& state) {
    const TBitmap& source = LargeSource();
    // Wraps the bitmap's rows in place, with the bitmap's own stride, as blue, green, red triples,
    // so no conversion happens before the scaling.
    const QImage image(source.ScanLine(0), SourceWidth, SourceHeight, source.RowBytes(),
                       QImage::Format_BGR888);
    for (auto _ : state) {
        const QImage scaled =
            image.scaled(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_QImageSmoothScale)->Args({150, 100})->Args({102, 68})->Unit(benchmark::kMillisecond);

// The whole road as pixmoor-cli runs it: read a 6000 x 4000 BMP, fit, resample, write.
void BM_ResizeCommand(benchmark::State& state) {
    const test::TempDir dir;
    const std::string source = dir.File("large.bmp").string();
    // Written once before timing, so each round covers process start, reading, fitting, resampling
    // and writing.
    LargeSource().SaveToFile(source);
    const std::string command = std::string(PIXMOOR_CLI) + " resize '" + source + "' '" +
                                dir.File("avatar.bmp").string() + "'";
    for (auto _ : state) {
        // A non-zero status ends the run with an error instead of timing failures.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pixmoor-cli resize failed");
            break;
        }
    }
}
BENCHMARK(BM_ResizeCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixmoor

BENCHMARK_MAIN();
