// MakeIndexedBitmap on a real photo (the harvesters picture, 1165 x 859), beside Qt's own
// reduction of the same pixels to 8 bits as the peer.
//
// There is no GIF reader or JPEG binding to decode the picture with yet, so it comes from
// harvesters.png through QImage, converted into a 24-bit TBitmap.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "gif/colour/ColorReduction.h"
#include "gif/colour/Palettes.h"

namespace pixmoor {
namespace {

const QImage& Harvesters() {
    static const QImage image = [] {
        const auto path = std::filesystem::path(PIXMOOR_FIXTURES) / "wuffs/harvesters.png";
        QImage loaded(QString::fromStdString(path.string()));
        if (loaded.isNull()) {
            throw std::runtime_error("cannot load " + path.string());
        }
        return loaded.convertToFormat(QImage::Format_RGB888);
    }();
    return image;
}

TBitmap HarvestersBitmap() {
    const QImage& image = Harvesters();
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        std::uint8_t* to = bitmap.ScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return bitmap;
}

void Reduce(benchmark::State& state, TReductionKind kind, TDitherKind dither) {
    TBitmap source = HarvestersBitmap();
    for (auto _ : state) {
        const auto result = MakeIndexedBitmap(source, kind, dither, 8);
        benchmark::DoNotOptimize(result->ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * source.Width() * source.Height());
}

void OctreeNearest(benchmark::State& state) {
    Reduce(state, TReductionKind::rkOctree, TDitherKind::dkNearest);
}
void OctreeFloydSteinberg(benchmark::State& state) {
    Reduce(state, TReductionKind::rkOctree, TDitherKind::dkFloydSteinberg);
}
void WebCubeNearest(benchmark::State& state) {
    Reduce(state, TReductionKind::rkWebCube, TDitherKind::dkNearest);
}

// Peers: Qt's 8-bit conversion of the same picture, with its own palette (its quantizer
// plus nearest colour, then with error diffusion) and with the web cube as given table.
void QtReduce(benchmark::State& state, const QList<QRgb>& table, Qt::ImageConversionFlags flags) {
    const QImage& image = Harvesters();
    for (auto _ : state) {
        const QImage result = table.isEmpty()
                                  ? image.convertToFormat(QImage::Format_Indexed8, flags)
                                  : image.convertToFormat(QImage::Format_Indexed8, table, flags);
        benchmark::DoNotOptimize(result.constBits());
    }
    state.SetItemsProcessed(state.iterations() * image.width() * image.height());
}

void QtOwnPaletteNearest(benchmark::State& state) {
    QtReduce(state, {}, Qt::ThresholdDither | Qt::PreferDither);
}
void QtOwnPaletteDiffuse(benchmark::State& state) {
    QtReduce(state, {}, Qt::DiffuseDither);
}
void QtWebCubeTable(benchmark::State& state) {
    const TPalette cube = MakeWebCubePalette();
    QList<QRgb> table;
    for (const TPaletteEntry& entry : cube.Entries()) {
        table.push_back(qRgb(entry.peRed, entry.peGreen, entry.peBlue));
    }
    QtReduce(state, table, Qt::ThresholdDither);
}

BENCHMARK(OctreeNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(OctreeFloydSteinberg)->Unit(benchmark::kMillisecond);
BENCHMARK(WebCubeNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(QtOwnPaletteNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(QtOwnPaletteDiffuse)->Unit(benchmark::kMillisecond);
BENCHMARK(QtWebCubeTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pixmoor

BENCHMARK_MAIN();
