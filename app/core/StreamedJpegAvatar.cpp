/*
 * Builds a JPEG avatar by feeding decoded rows straight into a bilinear sample grid, and lets the
 * road make and fill the target.
 */
#include "app/core/StreamedJpegAvatar.h"

#include "app/core/BilinearSampleGrid.h"
#include "app/core/JpegAvatarRoad.h"

namespace pixmoor {

std::unique_ptr<TBitmap> StreamJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options) {
    TJpegAvatarRoad road(fileName, MaxWidth, MaxHeight, options);
    // This check comes before any row is read, so a null return reports no progress.
    if (!road.Shrinks()) {
        return nullptr;
    }
    jpeg::TJPEGRowReader& reader = road.Reader();
    TBilinearSampleGrid grid(reader.Width(), reader.Height(), road.Orientation(), road.Within(),
                             road.Fit().TargetWidth, road.Fit().TargetHeight);
    reader.Start();
    grid.TakeRows(reader);
    reader.Finish();
    return road.MakeAvatar(
        progress, [&grid, &progress](TBitmap& target) { grid.Resample(target, progress); });
}

}  // namespace pixmoor
