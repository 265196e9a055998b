#include "app/core/SmoothJpegAvatar.h"

#include "app/core/AreaResampler.h"
#include "app/core/JpegAvatarRoad.h"
#include "formats/Orientation.h"

namespace pixmoor {

namespace {

// Decoded pixels per avatar pixel, on each side, that a scale must leave.
constexpr int PixelsPerTargetPixel = 4;
constexpr int Scales[] = {8, 4, 2};

// The largest DCT scale that leaves enough pixels, or 1 for none.
int ScaleFor(int uprightWidth, int uprightHeight, const TFitResult& fit) {
    for (const int scale : Scales) {
        if (uprightWidth / scale >= fit.TargetWidth * PixelsPerTargetPixel &&
            uprightHeight / scale >= fit.TargetHeight * PixelsPerTargetPixel) {
            return scale;
        }
    }
    return 1;
}

}  // namespace

std::unique_ptr<TBitmap> SmoothJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options) {
    // A crop's edges need not fall on the scaled picture's pixels: the whole road cuts it.
    if (options.Crop.Any()) {
        return nullptr;
    }
    TJpegAvatarRoad road(fileName, MaxWidth, MaxHeight, options);
    jpeg::TJPEGRowReader& reader = road.Reader();
    const bool swapped = SwapsSides(road.Orientation());
    const int scale = ScaleFor(swapped ? reader.Height() : reader.Width(),
                               swapped ? reader.Width() : reader.Height(), road.Fit());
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
    return road.MakeAvatar(progress, [&scaled, &progress](TBitmap& target) {
        ResampleArea(scaled, target, progress);
    });
}

}  // namespace pixmoor
