#include "app/core/SmoothJpegAvatar.h"

#include "app/core/AreaResampler.h"
#include "app/core/JpegAvatarRoad.h"
#include "formats/Orientation.h"

namespace pixmoor {

namespace {

// Decoded pixels per avatar pixel, on each side, that a scale must leave.
constexpr int PixelsPerTargetPixel = 4;
constexpr int Scales[] = {8, 4, 2};

// The largest DCT scale that leaves enough pixels of the part kept, or 1 for none.
int ScaleFor(int keptWidth, int keptHeight, const TFitResult& fit) {
    for (const int scale : Scales) {
        if (keptWidth / scale >= fit.TargetWidth * PixelsPerTargetPixel &&
            keptHeight / scale >= fit.TargetHeight * PixelsPerTargetPixel) {
            return scale;
        }
    }
    return 1;
}

}  // namespace

std::unique_ptr<TBitmap> SmoothJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options) {
    TJpegAvatarRoad road(fileName, MaxWidth, MaxHeight, options);
    jpeg::TJPEGRowReader& reader = road.Reader();
    const TRect& within = road.Within();
    const int scale = ScaleFor(within.Width(), within.Height(), road.Fit());
    if (!road.Shrinks() || scale == 1) {
        return nullptr;
    }
    reader.ScaleDown(scale);
    TBitmap scaled;
    scaled.SetPixelFormat(TPixelFormat::pf24bit);
    scaled.SetSizeForOverwrite(reader.Width(), reader.Height());
    reader.Start();
    for (int y = 0; y < scaled.Height(); ++y) {
        reader.ReadRow(y, scaled.ScanLine(y));
    }
    reader.Finish();
    Orient(scaled, road.Orientation());
    // A scaled pixel stands for scale x scale pixels of the photo (fewer in the last row
    // and column), so the part kept lies at a scale-th of its place, its edges perhaps
    // inside scaled pixels, which count by the part they give.
    const double step = scale;
    const TSourceWindow window{within.Left / step, within.Top / step, within.Width() / step,
                               within.Height() / step};
    return road.MakeAvatar(progress, [&scaled, &window, &progress](TBitmap& target) {
        ResampleArea(scaled, window, target, progress);
    });
}

}  // namespace pixmoor
