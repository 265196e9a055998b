#include "app/core/AreaResampler.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pixmoor {

namespace {

constexpr std::size_t BytesPerPixel = 3;
constexpr std::size_t RgbaBytes = 4;

std::uint8_t Rounded(float sum) {
    // Sums are never negative, and the weights may add up to a hair over 1.
    return static_cast<std::uint8_t>(std::min(sum + 0.5f, 255.0f));
}

}  // namespace

TAreaFilter::TAxis::TAxis(int sourceSize, double start, double length, int targetSize) {
    const double scale = length / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        Starts.push_back(Parts.size());
        const double begin = start + t * scale;
        const double end = start + (t + 1) * scale;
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
    : TAreaFilter(sourceWidth, sourceHeight,
                  {0, 0, static_cast<double>(sourceWidth), static_cast<double>(sourceHeight)},
                  targetWidth, targetHeight, bytesPerPixel) {}

TAreaFilter::TAreaFilter(int sourceWidth, int sourceHeight, const TSourceWindow& window,
                         int targetWidth, int targetHeight, int bytesPerPixel)
    : m_columns(sourceWidth, window.Left, window.Width, targetWidth),
      m_rows(sourceHeight, window.Top, window.Height, targetHeight),
      m_targetWidth(targetWidth),
      m_bytesPerPixel(bytesPerPixel),
      m_sum(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(bytesPerPixel)) {
    for (const TCoverage& column : m_columns.Parts) {
        m_columnWeights.push_back(static_cast<float>(column.Weight));
    }
}

namespace {

// The channels of one pixel as four floats (the fourth 0 for a pixel of three bytes), so
// that a pixel is weighed and added in one instruction each.
using TChannels = float __attribute__((vector_size(4 * sizeof(float))));
using TChannelWords = std::uint32_t __attribute__((vector_size(4 * sizeof(std::uint32_t))));
using TChannelBytes = std::uint8_t __attribute__((vector_size(16)));
using TChannelHalves = std::uint16_t __attribute__((vector_size(16)));
using TChannelInts = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));

static_assert(std::endian::native == std::endian::little,
              "a byte interleaved with a zero after it reads as its value");

template <std::size_t PixelBytes>
TChannels ChannelsOf(const std::uint8_t* pixel) {
    std::uint32_t word = 0;
    std::memcpy(&word, pixel, PixelBytes);
    // Widened to whole numbers by interleaving with zeros, bytes to halves to words, which
    // the processor does a whole register at a time, then converted four at a time.
    const auto bytes = reinterpret_cast<TChannelBytes>(TChannelWords{word, 0, 0, 0});
    const auto halves = reinterpret_cast<TChannelHalves>(__builtin_shufflevector(
        bytes, TChannelBytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const auto words = reinterpret_cast<TChannelInts>(
        __builtin_shufflevector(halves, TChannelHalves{}, 0, 8, 1, 9, 2, 10, 3, 11));
    return __builtin_convertvector(words, TChannels);
}

}  // namespace

// Adds one source row's share to the sums of the target pixels from firstColumn to
// endColumn: each pixel is shrunk to the target's width first, then weighed by the row.
// The parts of one target pixel are neighbouring source pixels, so they are walked in a
// row.
template <std::size_t PixelBytes>
void TAreaFilter::AddRow(const std::uint8_t* source, float rowWeight, int firstColumn,
                         int endColumn) {
    float* out = m_sum.data() + static_cast<std::size_t>(firstColumn) * PixelBytes;
    for (int x = firstColumn; x < endColumn; ++x, out += PixelBytes) {
        const std::size_t begin = m_columns.Starts[static_cast<std::size_t>(x)];
        const std::size_t end = m_columns.Starts[static_cast<std::size_t>(x) + 1];
        const std::uint8_t* pixel =
            source + static_cast<std::size_t>(m_columns.Parts[begin].Source) * PixelBytes;
        TChannels shrunk{};
        for (std::size_t c = begin; c < end; ++c, pixel += PixelBytes) {
            shrunk += ChannelsOf<PixelBytes>(pixel) * m_columnWeights[c];
        }
        for (std::size_t channel = 0; channel < PixelBytes; ++channel) {
            out[channel] += shrunk[channel] * rowWeight;
        }
    }
}

void TAreaFilter::ResampleColumns(int y, const std::function<const std::uint8_t*(int)>& sourceRow,
                                  std::uint8_t* target, int firstColumn, int endColumn) {
    const std::size_t pixelBytes = static_cast<std::size_t>(m_bytesPerPixel);
    const auto begin = m_sum.begin() + static_cast<std::ptrdiff_t>(firstColumn * pixelBytes);
    const auto end = m_sum.begin() + static_cast<std::ptrdiff_t>(endColumn * pixelBytes);
    std::fill(begin, end, 0.0f);
    for (std::size_t r = m_rows.Starts[static_cast<std::size_t>(y)];
         r < m_rows.Starts[static_cast<std::size_t>(y) + 1]; ++r) {
        const TCoverage& row = m_rows.Parts[r];
        const std::uint8_t* source = sourceRow(row.Source);
        const float weight = static_cast<float>(row.Weight);
        if (pixelBytes == RgbaBytes) {
            AddRow<RgbaBytes>(source, weight, firstColumn, endColumn);
        } else {
            AddRow<BytesPerPixel>(source, weight, firstColumn, endColumn);
        }
    }
    std::transform(begin, end, target + firstColumn * pixelBytes, Rounded);
}

void ResampleArea(TBitmap& Source, TBitmap& Target, TResampleProgress& progress) {
    ResampleArea(Source,
                 {0, 0, static_cast<double>(Source.Width()), static_cast<double>(Source.Height())},
                 Target, progress);
}

void ResampleArea(TBitmap& Source, const TSourceWindow& window, TBitmap& Target,
                  TResampleProgress& progress) {
    CheckResampleSizes(Source, Target);
    progress.Started(Target.Height() - 1);
    Source.SetPixelFormat(TPixelFormat::pf24bit);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    TAreaFilter filter(Source.Width(), Source.Height(), window, Target.Width(), Target.Height(),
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
