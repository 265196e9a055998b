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

void CheckResampleSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        throw EInvalidGraphic(
            Format("A %d x %d picture cannot become an avatar within these limits: it would be "
                   "%d x %d pixels",
                   sourceWidth, sourceHeight, targetWidth, targetHeight));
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

namespace {

template <int PixelBytes>
void ResampleRowOf(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                   int sourceWidth, std::uint8_t* target, int firstColumn, int endColumn,
                   std::uint32_t xStep) {
    const std::uint32_t wLower = fy + 1;
    const std::uint32_t wUpper = One - fy;
    std::uint32_t xSrc = static_cast<std::uint32_t>(firstColumn) * xStep;
    for (int x = firstColumn; x < endColumn; ++x, xSrc += xStep) {
        const int x0 = static_cast<int>(xSrc >> 16);
        const int x1 = x0 + 1 < sourceWidth ? x0 + 1 : x0;
        const std::uint32_t fx = xSrc & 0xFFFF;
        const std::uint32_t wUR = Weight(fx, wUpper);
        const std::uint32_t wUL = wUpper - wUR;
        const std::uint32_t wLR = Weight(fx, wLower);
        const std::uint32_t wLL = wLower - wLR;
        const std::uint8_t* ul = upper + x0 * PixelBytes;
        const std::uint8_t* ur = upper + x1 * PixelBytes;
        const std::uint8_t* ll = lower + x0 * PixelBytes;
        const std::uint8_t* lr = lower + x1 * PixelBytes;
        std::uint8_t* out = target + x * PixelBytes;
        for (int channel = PixelBytes - 1; channel >= 0; --channel) {
            const std::uint32_t sum =
                ul[channel] * wUL + ur[channel] * wUR + ll[channel] * wLL + lr[channel] * wLR;
            out[channel] = static_cast<std::uint8_t>(sum >> 16);
        }
    }
}

}  // namespace

void ResampleRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                 int sourceWidth, std::uint8_t* target, int targetWidth, std::uint32_t xStep) {
    ResampleRowOf<BytesPerPixel>(upper, lower, fy, sourceWidth, target, 0, targetWidth, xStep);
}

void ResampleRgbaColumns(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t fy,
                         int sourceWidth, std::uint8_t* target, int firstColumn, int endColumn,
                         std::uint32_t xStep) {
    ResampleRowOf<RgbaBytes>(upper, lower, fy, sourceWidth, target, firstColumn, endColumn, xStep);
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
    const int lastSourceRow = Source.Height() - 1;
    std::uint32_t ySrc = 0;
    for (int y = 0; y < Target.Height(); ++y, ySrc += steps.YStep) {
        progress.RowStarting(y);
        const int y0 = static_cast<int>(ySrc >> 16);
        const int y1 = y0 < lastSourceRow ? y0 + 1 : y0;
        ResampleRow(Source.ScanLine(y0), Source.ScanLine(y1), ySrc & 0xFFFF, Source.Width(),
                    Target.ScanLine(y), Target.Width(), steps.XStep);
        progress.RowDone(y);
    }
    Target.Modify();
}

}  // namespace pixmoor
