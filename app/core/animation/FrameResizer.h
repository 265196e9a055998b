#pragma once

#include <optional>
#include <vector>

#include "app/core/AreaResampler.h"
#include "app/core/BilinearResampler.h"
#include "app/core/Conversion.h"
#include "formats/RgbaPixels.h"
#include "platform/Geometry.h"

namespace pixmoor {

// Shrinks the composed pictures of an animation, one after another, with the still
// avatar's filters. Colour and transparency are averaged together, so an edge pixel takes
// the colour of its opaque part only; a pixel at least half transparent becomes
// transparent. Only the target pixels that draw on the canvas's changed rectangle are
// worked out again; the others keep what the previous picture gave them.
class TFrameResizer {
public:
    // A target of the source's own size copies the canvas.
    TFrameResizer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                  TShrinkFilter filter);

    // Brings target (the target size, kept from the previous call) up to the canvas, of
    // which only the changed rectangle differs from the previous call's; the first call
    // must name the whole canvas. Seen receives the shrunk canvas on white as the
    // filter gives it, before pixels are made opaque or transparent (red, green, blue).
    void Resize(const TRgbaPixels& canvas, const TRect& changed, TRgbaPixels& target,
                std::vector<std::uint8_t>& seen);

private:
    // The source positions a target position draws on, along one axis.
    struct TSpan {
        int First;
        int Last;
    };
    // The source positions that target position t draws on, along one axis whose bilinear
    // samples are given.
    TSpan SpanOf(int t, const std::vector<TAxisSample>& samples,
                 int (TAreaFilter::*first)(int) const, int (TAreaFilter::*last)(int) const) const;
    void ResampleColumns(const TRgbaPixels& canvas, int y, std::uint8_t* target, std::uint8_t* seen,
                         int firstColumn, int endColumn);

    bool m_copy;
    int m_targetWidth;
    int m_targetHeight;
    std::vector<TAxisSample> m_rowSamples;
    std::vector<TAxisSample> m_columnSamples;
    std::optional<TAreaFilter> m_area;
    std::vector<TSpan> m_rowSpans;
    std::vector<TSpan> m_columnSpans;
};

}  // namespace pixmoor
