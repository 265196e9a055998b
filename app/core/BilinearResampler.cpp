/*
 * Resamples 24-bit bitmaps bilinearly in 16.16 fixed point. ResampleSteps gives the source
 * distance per target pixel on each axis, AxisSamples turns it into a near and a far source index
 * and a fraction for every target position, and ResampleRow blends each target pixel from the four
 * source pixels those samples name. ResampleBilinear checks the sizes, forces both bitmaps to 24
 * bits, assigns Source straight to Target when the sizes match, and otherwise drives
 * ResampleSamples row by row with progress. With BottomLeftClear, the colour of the source's
 * bottom-left pixel counts as clear, and a quad touching it averages only its visible pixels.
 */
#include "app/core/BilinearResampler.h"

#include <algorithm>
#include <array>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/MulDiv.h"

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;
constexpr int RgbaBytes = 4;
// 1.0 in 16.16 fixed point; positions and fractions are counted in these units.
constexpr std::uint32_t One = 65536;
// The four weights of a pixel always sum to this.
constexpr std::uint64_t AllWeights = 65537;

}  // namespace

// Always raises; it never returns.
void RefuseAvatarSize(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    throw EInvalidGraphic(
        Format("A %d x %d picture cannot become an avatar within these limits: it would be "
               "%d x %d pixels",
               sourceWidth, sourceHeight, targetWidth, targetHeight));
}

// Non-positive sides get the avatar-size message, and a source side over MaxResampleSide raises
// ERangeError; the target's sides have no upper bound here.
void CheckResampleSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        RefuseAvatarSize(sourceWidth, sourceHeight, targetWidth, targetHeight);
    }
    if (sourceWidth > MaxResampleSide || sourceHeight > MaxResampleSide) {
        throw ERangeError();
    }
}

void CheckResampleSizes(const TBitmap& Source, const TBitmap& Target) {
    CheckResampleSizes(Source.Width(), Source.Height(), Target.Width(), Target.Height());
}

namespace {

// The four source pixels of a target pixel: upper-left, upper-right, lower-left,
// lower-right.
using TPixelQuad = std::array<const std::uint8_t*, 4>;

// Compares the three colour bytes only.
bool IsClear(const std::uint8_t* pixel, const std::uint8_t* clear) {
    return pixel[0] == clear[0] && pixel[1] == clear[1] && pixel[2] == clear[2];
}

bool AnyClear(const TPixelQuad& quad, const std::uint8_t* clear) {
    return std::any_of(quad.begin(), quad.end(),
                       [clear](const std::uint8_t* pixel) { return IsClear(pixel, clear); });
}

// The four weights of one target pixel: upper-left, upper-right, lower-left, lower-right.
struct TPixelWeights {
    std::uint32_t UL = 0;
    std::uint32_t UR = 0;
    std::uint32_t LL = 0;
    std::uint32_t LR = 0;
};

// Each channel of the target pixel the weighted sum of the quad's, shifted right by 16.
template <int PixelBytes>
void BlendPixel(const TPixelQuad& quad, const TPixelWeights& w, std::uint8_t* out) {
    // The largest sum, 255 times the 65537 of all weights, is 16711935, which fits 32 bits, and
    // shifting it right by 16 gives 255, so a channel never overflows; the shift truncates rather
    // than rounds.
    for (int channel = PixelBytes - 1; channel >= 0; --channel) {
        const std::uint32_t sum = quad[0][channel] * w.UL + quad[1][channel] * w.UR +
                                  quad[2][channel] * w.LL + quad[3][channel] * w.LR;
        out[channel] = static_cast<std::uint8_t>(sum >> 16);
    }
}

// The visible pixels of the quad (24-bit) averaged by their weights, rounded to nearest;
// the clear colour when they cover less than half of the target pixel.
void BlendVisible(const TPixelQuad& quad, const TPixelWeights& weights, const std::uint8_t* clear,
                  std::uint8_t* out) {
    const std::array<std::uint32_t, 4> weight{weights.UL, weights.UR, weights.LL, weights.LR};
    std::uint64_t visible = 0;
    std::array<std::uint64_t, BytesPerPixel> sums{};
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        if (IsClear(quad[corner], clear)) {
            continue;
        }
        visible += weight[corner];
        for (std::size_t channel = 0; channel < sums.size(); ++channel) {
            sums[channel] += std::uint64_t{quad[corner][channel]} * weight[corner];
        }
    }
    // Since AllWeights is odd, a quad cannot be exactly half visible: visible weight 30000 doubles
    // to 60000, below 65537, so the pixel takes the clear colour.
    if (2 * visible < AllWeights) {
        std::copy_n(clear, BytesPerPixel, out);
        return;
    }
    for (std::size_t channel = 0; channel < sums.size(); ++channel) {
        // Reached only when visible is at least 32769, so the division is never by zero; adding
        // half of visible rounds to nearest.
        out[channel] = static_cast<std::uint8_t>((sums[channel] + visible / 2) / visible);
    }
}

// MulDiv(fraction, rowWeight, 65536) worked out in place: both are positive and their
// product fits 64 bits, so rounding halves away from zero is adding half before the shift.
// It runs twice for every pixel, where a call costs more than the sum.
std::uint32_t Weight(std::uint32_t fraction, std::uint32_t rowWeight) {
    // Never exceeds rowWeight, since fraction is at most 65535, so the subtractions in
    // PixelWeights cannot wrap.
    return static_cast<std::uint32_t>((std::uint64_t{fraction} * rowWeight + One / 2) >> 16);
}

}  // namespace

// Each step is (source side - 1) / target side in 16.16: a source 201 wide going to 100 gives
// MulDiv(200, 65536, 100) = 131072, two source pixels per target pixel.
TResampleSteps ResampleSteps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    return {static_cast<std::uint32_t>(MulDiv(sourceWidth - 1, One, targetWidth)),
            static_cast<std::uint32_t>(MulDiv(sourceHeight - 1, One, targetHeight))};
}

std::vector<TAxisSample> AxisSamples(int sourceSide, int targetSide, std::uint32_t step) {
    std::vector<TAxisSample> samples(static_cast<std::size_t>(targetSide));
    // Sampling starts exactly on source pixel 0; with the step above, target pixel 99 lands on
    // 198, with 199 as its far pixel.
    std::uint32_t position = 0;
    for (TAxisSample& sample : samples) {
        sample.Near = static_cast<int>(position >> 16);
        // Far is held on the last source pixel, so a position there, or a source one pixel wide,
        // never reads beyond the row.
        sample.Far = sample.Near + 1 < sourceSide ? sample.Near + 1 : sample.Near;
        // The low 16 bits are how far the position lies from Near toward Far.
        sample.Fraction = position & 0xFFFF;
        position += step;
    }
    return samples;
}

namespace {

// The weights of the quad from the column's fraction and the row's upper and lower weights.
TPixelWeights PixelWeights(std::uint32_t fx, std::uint32_t wUpper, std::uint32_t wLower) {
    // Each row's weight is split between the near and the far column by fx, and the near part is
    // whatever the far part leaves, so each row keeps its full weight and the four weights sum to
    // AllWeights.
    const std::uint32_t wUR = Weight(fx, wUpper);
    const std::uint32_t wLR = Weight(fx, wLower);
    return {wUpper - wUR, wUR, wLower - wLR, wLR};
}

// With a clear colour the pixels are 24-bit (see TSourceTransparency).
template <int PixelBytes>
void ResampleRowOf(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                   std::span<const TAxisSample> columns, std::uint8_t* target,
                   const std::uint8_t* clear) {
    // With fy + 1 the two row weights sum to 65537 for any fy: fy 0 gives the upper row 65536 and
    // the lower row 1.
    const std::uint32_t wLower = fy + 1;
    const std::uint32_t wUpper = One - fy;
    std::uint8_t* out = target;
    for (const TAxisSample& column : columns) {
        const TPixelWeights weights = PixelWeights(column.Fraction, wUpper, wLower);
        const TPixelQuad quad{upper + column.Near * PixelBytes, upper + column.Far * PixelBytes,
                              lower + column.Near * PixelBytes, lower + column.Far * PixelBytes};
        // Only quads touching the clear colour take the slower visible-only blend; every other
        // quad takes the integer blend.
        if (clear != nullptr && AnyClear(quad, clear)) {
            BlendVisible(quad, weights, clear, out);
        } else {
            BlendPixel<PixelBytes>(quad, weights, out);
        }
        out += PixelBytes;
    }
}

}  // namespace

void ResampleRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                 std::span<const TAxisSample> columns, std::uint8_t* target,
                 const std::uint8_t* clear) {
    ResampleRowOf<BytesPerPixel>(upper, lower, fy, columns, target, clear);
}

void ResampleRgbaRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                     std::span<const TAxisSample> columns, std::uint8_t* target) {
    ResampleRowOf<RgbaBytes>(upper, lower, fy, columns, target, nullptr);
}

void ResampleSamples(const TBitmap& Source, std::span<const TAxisSample> rows,
                     std::span<const TAxisSample> columns, TBitmap& Target,
                     TResampleProgress& progress, const std::uint8_t* clear) {
    for (int y = 0; y < Target.Height(); ++y) {
        progress.RowStarting(y);
        const TAxisSample& row = rows[static_cast<std::size_t>(y)];
        // The sample's Near and Far rows supply the upper and lower scan lines.
        ResampleRow(Source.ScanLine(row.Near), Source.ScanLine(row.Far), row.Fraction, columns,
                    Target.ScanLine(y), clear);
        progress.RowDone(y);
    }
    Target.Modify();
}

void ResampleBilinear(TBitmap& Source, TBitmap& Target, TResampleProgress& progress,
                      TSourceTransparency transparency) {
    CheckResampleSizes(Source, Target);
    // Progress is started before the equal-size shortcut, which then returns without reporting any
    // row.
    progress.Started(Target.Height() - 1);
    Source.SetPixelFormat(TPixelFormat::pf24bit);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    // Checked after both bitmaps are at 24 bits, so Target gets Source's pixels without blending.
    if (Source.Width() == Target.Width() && Source.Height() == Target.Height()) {
        Target.Assign(Source);
        return;
    }
    const TResampleSteps steps =
        ResampleSteps(Source.Width(), Source.Height(), Target.Width(), Target.Height());
    // The bottom-left pixel is read in its 24-bit form, whether or not transparency is asked for.
    const std::uint8_t* bottomLeft = Source.ScanLine(Source.Height() - 1);
    const std::array<std::uint8_t, BytesPerPixel> clear{bottomLeft[0], bottomLeft[1],
                                                        bottomLeft[2]};
    // The clear colour's array lives until this function returns, so the pointer passed down stays
    // valid through every row.
    ResampleSamples(Source, AxisSamples(Source.Height(), Target.Height(), steps.YStep),
                    AxisSamples(Source.Width(), Target.Width(), steps.XStep), Target, progress,
                    transparency == TSourceTransparency::BottomLeftClear ? clear.data() : nullptr);
}

}  // namespace pixmoor
