#include "app/core/AreaResampler.h"

#include <algorithm>
#include <cmath>

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;

std::uint8_t Rounded(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

TAreaFilter::TAxis::TAxis(int sourceSize, int targetSize) {
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        Starts.push_back(Parts.size());
        const double begin = t * scale;
        const double end = (t + 1) * scale;
        for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
            const double part = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            if (part > 0) {
                Parts.push_back({s, part / scale});
            }
        }
    }
    Starts.push_back(Parts.size());
}

TAreaFilter::TAreaFilter(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                         int bytesPerPixel)
    : m_columns(sourceWidth, targetWidth),
      m_rows(sourceHeight, targetHeight),
      m_targetWidth(targetWidth),
      m_bytesPerPixel(bytesPerPixel),
      m_sum(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(bytesPerPixel)) {}

void TAreaFilter::ResampleColumns(int y, const std::function<const std::uint8_t*(int)>& sourceRow,
                                  std::uint8_t* target, int firstColumn, int endColumn) {
    const std::size_t pixelBytes = static_cast<std::size_t>(m_bytesPerPixel);
    const auto begin = m_sum.begin() + static_cast<std::ptrdiff_t>(firstColumn * pixelBytes);
    const auto end = m_sum.begin() + static_cast<std::ptrdiff_t>(endColumn * pixelBytes);
    std::fill(begin, end, 0.0);
    for (std::size_t r = m_rows.Starts[static_cast<std::size_t>(y)];
         r < m_rows.Starts[static_cast<std::size_t>(y) + 1]; ++r) {
        const TCoverage& row = m_rows.Parts[r];
        const std::uint8_t* source = sourceRow(row.Source);
        double* out = m_sum.data() + firstColumn * pixelBytes;
        for (int x = firstColumn; x < endColumn; ++x, out += pixelBytes) {
            for (std::size_t c = m_columns.Starts[static_cast<std::size_t>(x)];
                 c < m_columns.Starts[static_cast<std::size_t>(x) + 1]; ++c) {
                const TCoverage& column = m_columns.Parts[c];
                const std::uint8_t* pixel = source + column.Source * pixelBytes;
                const double weight = column.Weight * row.Weight;
                for (std::size_t channel = 0; channel < pixelBytes; ++channel) {
                    out[channel] += pixel[channel] * weight;
                }
            }
        }
    }
    std::transform(begin, end, target + firstColumn * pixelBytes, Rounded);
}

void ResampleArea(TBitmap& Source, TBitmap& Target, TResampleProgress& progress) {
    CheckResampleSizes(Source, Target);
    progress.Started(Target.Height() - 1);
    Source.SetPixelFormat(TPixelFormat::pf24bit);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    TAreaFilter filter(Source.Width(), Source.Height(), Target.Width(), Target.Height(),
                       BytesPerPixel);
    const auto sourceRow = [&Source](int row) { return Source.ScanLine(row); };
    for (int y = 0; y < Target.Height(); ++y) {
        progress.RowStarting(y);
        filter.ResampleRow(y, sourceRow, Target.ScanLine(y));
        progress.RowDone(y);
    }
    Target.Modify();
}

}  // namespace pixmoor
