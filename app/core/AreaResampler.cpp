#include "app/core/AreaResampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;

struct TCoverage {
    int Source;
    double Weight;
};

// For every target position, the source positions its area covers and how much of each,
// the weights of one target position summing to 1.
std::vector<std::vector<TCoverage>> Coverage(int sourceSize, int targetSize) {
    std::vector<std::vector<TCoverage>> coverage(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * scale;
        const double end = (t + 1) * scale;
        for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
            const double part = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (part > 0) {
                coverage[static_cast<std::size_t>(t)].push_back({s, part / scale});
            }
        }
    }
    return coverage;
}

std::uint8_t Rounded(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

void ResampleArea(TBitmap& Source, TBitmap& Target, TResampleProgress& progress) {
    CheckResampleSizes(Source, Target);
    progress.Started(Target.Height() - 1);
    Source.SetPixelFormat(TPixelFormat::pf24bit);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    const int targetWidth = Target.Width();
    const auto columns = Coverage(Source.Width(), targetWidth);
    const auto rows = Coverage(Source.Height(), Target.Height());
    std::vector<double> sum(static_cast<std::size_t>(targetWidth) * BytesPerPixel);
    for (int y = 0; y < Target.Height(); ++y) {
        progress.RowStarting(y);
        std::fill(sum.begin(), sum.end(), 0.0);
        for (const TCoverage& row : rows[static_cast<std::size_t>(y)]) {
            const std::uint8_t* source = Source.ScanLine(row.Source);
            for (int x = 0; x < targetWidth; ++x) {
                double* out = &sum[static_cast<std::size_t>(x) * BytesPerPixel];
                for (const TCoverage& column : columns[static_cast<std::size_t>(x)]) {
                    const std::uint8_t* pixel = source + column.Source * BytesPerPixel;
                    const double weight = column.Weight * row.Weight;
                    for (int channel = 0; channel < BytesPerPixel; ++channel) {
                        out[channel] += pixel[channel] * weight;
                    }
                }
            }
        }
        std::uint8_t* target = Target.ScanLine(y);
        for (std::size_t i = 0; i < sum.size(); ++i) {
            target[i] = Rounded(sum[i]);
        }
        progress.RowDone(y);
    }
    Target.Modify();
}

}  // namespace pixmoor
