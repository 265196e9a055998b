/*
 * Shrinks each composed canvas to the target size with a plain copy when the sizes match, the area
 * filter for Smooth, or else bilinear sampling. The constructor precomputes, for every target row
 * and column, the span of source rows or columns that feed it. Resize uses these spans to redo
 * only the target columns and rows that the changed rectangle reaches, so the caller must pass the
 * same target and seen buffers each time. After resampling, each pixel's colour on white is
 * recorded, and then the pixel is made fully opaque or all zero.
 */
#include "app/core/animation/FrameResizer.h"

#include <algorithm>
#include <cstring>

#include "app/core/animation/AnimationReader.h"

namespace pixmoor {

namespace {

// Alpha below this makes an averaged pixel fully transparent.
constexpr int HalfOpaque = 128;

// The averaged pixel, whose colour is weighed by its opaque part, on white.
void SeenOnWhite(const std::uint8_t* pixel, std::uint8_t* seen) {
    for (int channel = 0; channel < 3; ++channel) {
        // The colour is already weighed by alpha, so adding the uncovered part, Opaque minus
        // alpha, puts it on white: colour 0 at alpha a shows Opaque minus a.
        seen[channel] =
            static_cast<std::uint8_t>(std::min(Opaque, pixel[channel] + Opaque - pixel[3]));
    }
}

// The averaged pixel as a pixel of the composed pictures: transparent when at least half
// of it was, else opaque in the colour of its opaque part.
void Unpremultiply(std::uint8_t* pixel) {
    const int alpha = pixel[3];
    if (alpha == Opaque) {
        return;
    }
    // Transparent pixels become all four bytes zero, matching the rule that transparent frame
    // pixels are all zero.
    if (alpha < HalfOpaque) {
        std::fill_n(pixel, RgbaBytes, 0);
        return;
    }
    for (int channel = 0; channel < 3; ++channel) {
        // Divides out alpha with rounding: a channel of 100 at alpha 200 becomes about half of
        // Opaque.
        pixel[channel] = static_cast<std::uint8_t>(
            std::min(Opaque, (pixel[channel] * Opaque + alpha / 2) / alpha));
    }
    pixel[3] = Opaque;
}

}  // namespace

TFrameResizer::TFrameResizer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                             TShrinkFilter filter)
    : m_copy(sourceWidth == targetWidth && sourceHeight == targetHeight),
      m_targetWidth(targetWidth),
      m_targetHeight(targetHeight) {
    const TResampleSteps steps =
        ResampleSteps(sourceWidth, sourceHeight, targetWidth, targetHeight);
    // Computed even in copy mode, where SpanOf ignores them.
    m_rowSamples = AxisSamples(sourceHeight, targetHeight, steps.YStep);
    m_columnSamples = AxisSamples(sourceWidth, targetWidth, steps.XStep);
    // Without the area filter and without copying, the bilinear samples are used.
    if (filter == TShrinkFilter::Smooth && !m_copy) {
        m_area.emplace(sourceWidth, sourceHeight, targetWidth, targetHeight, RgbaBytes);
    }
    // These spans let Resize skip target rows and columns that no changed source pixel feeds.
    for (int y = 0; y < targetHeight; ++y) {
        m_rowSpans.push_back(
            SpanOf(y, m_rowSamples, &TAreaFilter::FirstSourceRow, &TAreaFilter::LastSourceRow));
    }
    for (int x = 0; x < targetWidth; ++x) {
        m_columnSpans.push_back(SpanOf(x, m_columnSamples, &TAreaFilter::FirstSourceColumn,
                                       &TAreaFilter::LastSourceColumn));
    }
}

TFrameResizer::TSpan TFrameResizer::SpanOf(int t, const std::vector<TAxisSample>& samples,
                                           int (TAreaFilter::*first)(int) const,
                                           int (TAreaFilter::*last)(int) const) const {
    if (m_copy) {
        return {t, t};
    }
    if (m_area) {
        // Calls the area filter's first and last source row or column accessor through the member
        // pointers.
        return {((*m_area).*first)(t), ((*m_area).*last)(t)};
    }
    // The bilinear filter's sample and its right or lower neighbour, short of the end.
    const TAxisSample& sample = samples[static_cast<std::size_t>(t)];
    return {sample.Near, sample.Far};
}

void TFrameResizer::ResampleColumns(const TRgbaPixels& canvas, int y, std::uint8_t* target,
                                    std::uint8_t* seen, int firstColumn, int endColumn) {
    if (m_copy) {
        std::memcpy(target + firstColumn * RgbaBytes, canvas.Row(y) + firstColumn * RgbaBytes,
                    static_cast<std::size_t>(endColumn - firstColumn) * RgbaBytes);
    } else if (m_area) {
        m_area->ResampleColumns(
            y, [&canvas](int row) { return canvas.Row(row); }, target, firstColumn, endColumn);
    } else {
        const TAxisSample& row = m_rowSamples[static_cast<std::size_t>(y)];
        ResampleRgbaRow(canvas.Row(row.Near), canvas.Row(row.Far), row.Fraction,
                        std::span(m_columnSamples)
                            .subspan(static_cast<std::size_t>(firstColumn),
                                     static_cast<std::size_t>(endColumn - firstColumn)),
                        target + firstColumn * RgbaBytes);
    }
    // The seen colour is taken before Unpremultiply, so it reflects the averaged alpha rather than
    // the rounded opaque-or-transparent result.
    for (int x = firstColumn; x < endColumn; ++x) {
        SeenOnWhite(target + x * RgbaBytes, seen + x * 3);
        Unpremultiply(target + x * RgbaBytes);
    }
}

void TFrameResizer::Resize(const TRgbaPixels& canvas, const TRect& changed, TRgbaPixels& target,
                           std::vector<std::uint8_t>& seen) {
    // Cleared only when the size differs, so pixels outside the redone area keep the previous
    // frame's results.
    if (target.Width != m_targetWidth || target.Height != m_targetHeight) {
        target.Width = m_targetWidth;
        target.Height = m_targetHeight;
        target.Bytes.assign(target.RowBytes() * static_cast<std::size_t>(m_targetHeight), 0);
    }
    seen.resize(static_cast<std::size_t>(m_targetWidth) * m_targetHeight * 3);
    // A span's Last is inclusive and the change's end is exclusive: span 3 to 5 touches a change
    // from 5 to 8, because 5 is at least 5 and 3 is below 8.
    const auto touches = [](const TSpan& span, int begin, int end) {
        return span.Last >= begin && span.First < end;
    };
    // Touched columns are merged into one run from the first to the last, so columns between them
    // are redone even when untouched.
    int firstColumn = m_targetWidth;
    int endColumn = 0;
    for (int x = 0; x < m_targetWidth; ++x) {
        if (touches(m_columnSpans[static_cast<std::size_t>(x)], changed.Left, changed.Right)) {
            firstColumn = std::min(firstColumn, x);
            endColumn = x + 1;
        }
    }
    // When no column is touched, firstColumn stays at or past endColumn and no row is redone.
    for (int y = 0; y < m_targetHeight && firstColumn < endColumn; ++y) {
        if (touches(m_rowSpans[static_cast<std::size_t>(y)], changed.Top, changed.Bottom)) {
            ResampleColumns(canvas, y, target.Row(y),
                            &seen[static_cast<std::size_t>(y) * m_targetWidth * 3], firstColumn,
                            endColumn);
        }
    }
}

}  // namespace pixmoor
