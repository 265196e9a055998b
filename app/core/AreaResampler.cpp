#include "app/core/AreaResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pixmoor {

namespace {

constexpr std::size_t BytesPerPixel = 3;
constexpr std::size_t RgbaBytes = 4;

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
      m_sum(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(bytesPerPixel)),
      m_weights(m_columns.Parts.size()) {
    for (const TCoverage& column : m_columns.Parts) {
        m_columnSources.push_back(column.Source);
    }
}

namespace {

// One source row's share of the target pixels from firstColumn to endColumn: each weight
// already times the row's own, pixels of PixelBytes bytes.
template <std::size_t PixelBytes>
void AddRow(const std::uint8_t* source, const std::vector<double>& weights,
            const std::vector<int>& sources, const std::vector<std::size_t>& starts,
            int firstColumn, int endColumn, double* out) {
    for (int x = firstColumn; x < endColumn; ++x, out += PixelBytes) {
        for (std::size_t c = starts[static_cast<std::size_t>(x)];
             c < starts[static_cast<std::size_t>(x) + 1]; ++c) {
            const std::uint8_t* pixel = source + static_cast<std::size_t>(sources[c]) * PixelBytes;
            // A transparent pixel, four bytes of zero, adds nothing.
            if constexpr (PixelBytes == RgbaBytes) {
                std::uint32_t value = 0;
                std::memcpy(&value, pixel, sizeof value);
                if (value == 0) {
                    continue;
                }
            }
            for (std::size_t channel = 0; channel < PixelBytes; ++channel) {
                out[channel] += pixel[channel] * weights[c];
            }
        }
    }
}

}  // namespace

void TAreaFilter::ResampleColumns(int y, const std::function<const std::uint8_t*(int)>& sourceRow,
                                  std::uint8_t* target, int firstColumn, int endColumn) {
    const std::size_t pixelBytes = static_cast<std::size_t>(m_bytesPerPixel);
    const auto begin = m_sum.begin() + static_cast<std::ptrdiff_t>(firstColumn * pixelBytes);
    const auto end = m_sum.begin() + static_cast<std::ptrdiff_t>(endColumn * pixelBytes);
    std::fill(begin, end, 0.0);
    for (std::size_t r = m_rows.Starts[static_cast<std::size_t>(y)];
         r < m_rows.Starts[static_cast<std::size_t>(y) + 1]; ++r) {
        const TCoverage& row = m_rows.Parts[r];
        // The columns' weights times the row's, worked out once for the whole row.
        for (std::size_t c = m_columns.Starts[static_cast<std::size_t>(firstColumn)];
             c < m_columns.Starts[static_cast<std::size_t>(endColumn)]; ++c) {
            m_weights[c] = m_columns.Parts[c].Weight * row.Weight;
        }
        double* out = m_sum.data() + firstColumn * pixelBytes;
        const std::uint8_t* source = sourceRow(row.Source);
        if (pixelBytes == RgbaBytes) {
            AddRow<RgbaBytes>(source, m_weights, m_columnSources, m_columns.Starts, firstColumn,
                              endColumn, out);
        } else {
            AddRow<BytesPerPixel>(source, m_weights, m_columnSources, m_columns.Starts, firstColumn,
                                  endColumn, out);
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
