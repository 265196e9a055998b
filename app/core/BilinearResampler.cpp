#include "app/core/BilinearResampler.h"

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/MulDiv.h"

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;
constexpr int RgbaBytes = 4;
constexpr std::uint32_t One = 65536;
// 16.16 positions address 65,536 pixels per axis, no more.
constexpr int MaxSourceSide = 65536;

}  // namespace

void RefuseAvatarSize(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    throw EInvalidGraphic(
        Format("A %d x %d picture cannot become an avatar within these limits: it would be "
               "%d x %d pixels",
               sourceWidth, sourceHeight, targetWidth, targetHeight));
}

void CheckResampleSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        RefuseAvatarSize(sourceWidth, sourceHeight, targetWidth, targetHeight);
    }
    if (sourceWidth > MaxSourceSide || sourceHeight > MaxSourceSide) {
        throw ERangeError();
    }
}

void CheckResampleSizes(const TBitmap& Source, const TBitmap& Target) {
    CheckResampleSizes(Source.Width(), Source.Height(), Target.Width(), Target.Height());
}

namespace {

// MulDiv(fraction, rowWeight, 65536) worked out in place: both are positive and their
// product fits 64 bits, so rounding halves away from zero is adding half before the shift.
// It runs twice for every pixel, where a call costs more than the sum.
std::uint32_t Weight(std::uint32_t fraction, std::uint32_t rowWeight) {
    return static_cast<std::uint32_t>((std::uint64_t{fraction} * rowWeight + One / 2) >> 16);
}

}  // namespace

TResampleSteps ResampleSteps(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    return {static_cast<std::uint32_t>(MulDiv(sourceWidth - 1, One, targetWidth)),
            static_cast<std::uint32_t>(MulDiv(sourceHeight - 1, One, targetHeight))};
}

std::vector<TAxisSample> AxisSamples(int sourceSide, int targetSide, std::uint32_t step) {
    std::vector<TAxisSample> samples(static_cast<std::size_t>(targetSide));
    std::uint32_t position = 0;
    for (TAxisSample& sample : samples) {
        sample.Near = static_cast<int>(position >> 16);
        sample.Far = sample.Near + 1 < sourceSide ? sample.Near + 1 : sample.Near;
        sample.Fraction = position & 0xFFFF;
        position += step;
    }
    return samples;
}

namespace {

template <int PixelBytes>
void ResampleRowOf(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                   std::span<const TAxisSample> columns, std::uint8_t* target) {
    const std::uint32_t wLower = fy + 1;
    const std::uint32_t wUpper = One - fy;
    std::uint8_t* out = target;
    for (const TAxisSample& column : columns) {
        const std::uint32_t wUR = Weight(column.Fraction, wUpper);
        const std::uint32_t wUL = wUpper - wUR;
        const std::uint32_t wLR = Weight(column.Fraction, wLower);
        const std::uint32_t wLL = wLower - wLR;
        const std::uint8_t* ul = upper + column.Near * PixelBytes;
        const std::uint8_t* ur = upper + column.Far * PixelBytes;
        const std::uint8_t* ll = lower + column.Near * PixelBytes;
        const std::uint8_t* lr = lower + column.Far * PixelBytes;
        for (int channel = PixelBytes - 1; channel >= 0; --channel) {
            const std::uint32_t sum =
                ul[channel] * wUL + ur[channel] * wUR + ll[channel] * wLL + lr[channel] * wLR;
            out[channel] = static_cast<std::uint8_t>(sum >> 16);
        }
        out += PixelBytes;
    }
}

}  // namespace

void ResampleRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                 std::span<const TAxisSample> columns, std::uint8_t* target) {
    ResampleRowOf<BytesPerPixel>(upper, lower, fy, columns, target);
}

void ResampleRgbaRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                     std::span<const TAxisSample> columns, std::uint8_t* target) {
    ResampleRowOf<RgbaBytes>(upper, lower, fy, columns, target);
}

void ResampleSamples(const TBitmap& Source, std::span<const TAxisSample> rows,
                     std::span<const TAxisSample> columns, TBitmap& Target,
                     TResampleProgress& progress) {
    for (int y = 0; y < Target.Height(); ++y) {
        progress.RowStarting(y);
        const TAxisSample& row = rows[static_cast<std::size_t>(y)];
        ResampleRow(Source.ScanLine(row.Near), Source.ScanLine(row.Far), row.Fraction, columns,
                    Target.ScanLine(y));
        progress.RowDone(y);
    }
    Target.Modify();
}

void ResampleBilinear(TBitmap& Source, TBitmap& Target, TResampleProgress& progress) {
    CheckResampleSizes(Source, Target);
    progress.Started(Target.Height() - 1);
    Source.SetPixelFormat(TPixelFormat::pf24bit);
    Target.SetPixelFormat(TPixelFormat::pf24bit);
    if (Source.Width() == Target.Width() && Source.Height() == Target.Height()) {
        Target.Assign(Source);
        return;
    }
    const TResampleSteps steps =
        ResampleSteps(Source.Width(), Source.Height(), Target.Width(), Target.Height());
    ResampleSamples(Source, AxisSamples(Source.Height(), Target.Height(), steps.YStep),
                    AxisSamples(Source.Width(), Target.Width(), steps.XStep), Target, progress);
}

}  // namespace pixmoor
