// The GIF road of the wizard's saving, on the harvesters photo (1165 x 859, decoded from
// harvesters.jpeg by our JPEG binding): a 150 x 150 avatar resampled from it, imported
// with the cube and tidied (slider at 75 or below) or imported with the octree (above
// 75), then saved; and the whole photo imported with the octree and saved.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/core/BilinearResampler.h"
#include "app/core/SourceLoading.h"
#include "gif/colour/GIFImportLayer.h"
#include "gif/colour/GIFOptimizer.h"
#include "gif/model/GIFImage.h"
#include "platform/Stream.h"

namespace pixmoor {
namespace {

constexpr TTidyOptions WizardTidy = toCrop | toCleanup | toColorTable | toReduceColors;

const TBitmap& Harvesters() {
    static const TBitmap photo = [] {
        TBitmap bitmap;
        LoadJpegSource(
            bitmap, (std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs/harvesters.jpeg").string());
        return bitmap;
    }();
    return photo;
}

const TBitmap& Avatar() {
    static const TBitmap avatar = [] {
        TBitmap source(Harvesters());
        TBitmap target;
        target.SetSize(150, 150);
        TSilentProgress silent;
        ResampleBilinear(source, target, silent);
        return target;
    }();
    return avatar;
}

// Documents that import through the colour layer and draw with nothing.
const std::shared_ptr<const TGIFLayers>& ImportLayers() {
    static const std::shared_ptr<const TGIFLayers> layers =
        TGIFLayers::Make(nullptr, std::make_unique<TGIFImportLayer>());
    return layers;
}

// Imports the picture, tidies it when asked, and saves it into memory.
void SaveAsGif(benchmark::State& state, const TBitmap& picture, TReductionKind kind, bool tidy) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        TGIFImage document(ImportLayers());
        document.ReductionKind = kind;
        document.Assign(picture);
        if (tidy) {
            Tidy(document, WizardTidy, TReductionKind::rkOctree, TDitherKind::dkNearest, 8);
        }
        TMemoryStream stream;
        document.SaveToStream(stream);
        bytes = stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * picture.Width() * picture.Height());
}

void BM_AvatarCubeTidySave(benchmark::State& state) {
    SaveAsGif(state, Avatar(), TReductionKind::rkWebCube, true);
}
BENCHMARK(BM_AvatarCubeTidySave)->Unit(benchmark::kMicrosecond);

void BM_AvatarOctreeSave(benchmark::State& state) {
    SaveAsGif(state, Avatar(), TReductionKind::rkOctree, false);
}
BENCHMARK(BM_AvatarOctreeSave)->Unit(benchmark::kMicrosecond);

void BM_HarvestersOctreeSave(benchmark::State& state) {
    SaveAsGif(state, Harvesters(), TReductionKind::rkOctree, false);
}
BENCHMARK(BM_HarvestersOctreeSave)->Unit(benchmark::kMillisecond);

// Tidy alone on an imported avatar (copied each time, outside the timing).
void BM_AvatarTidyOnly(benchmark::State& state) {
    TGIFImage imported(ImportLayers());
    imported.Assign(Avatar());
    for (auto _ : state) {
        state.PauseTiming();
        TGIFImage document(ImportLayers());
        document.Assign(imported);
        state.ResumeTiming();
        Tidy(document, WizardTidy, TReductionKind::rkOctree, TDitherKind::dkNearest, 8);
    }
}
BENCHMARK(BM_AvatarTidyOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pixmoor

BENCHMARK_MAIN();
