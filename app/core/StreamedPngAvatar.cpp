#include "app/core/StreamedPngAvatar.h"

#include "app/core/BilinearResampler.h"
#include "app/core/BilinearSampleGrid.h"
#include "app/core/FitToLimits.h"
#include "app/core/SourceCrop.h"
#include "app/core/StreamedAvatar.h"
#include "formats/Orientation.h"
#include "formats/PNGRowReader.h"
#include "platform/Exceptions.h"

namespace pixmoor {

namespace {

std::unique_ptr<TBitmap> StreamOrLeave(const std::string& fileName, int MaxWidth, int MaxHeight,
                                       TConversionProgress& progress, const TSourceCrop& crop) {
    TPNGRowReader reader(fileName);
    const TRect within = CroppedRectangle(reader.Width(), reader.Height(), crop);
    const TFitResult fit = FitToLimits(within.Width(), within.Height(), MaxWidth, MaxHeight);
    // A side the resampler cannot address is refused by the whole road once it is loaded.
    const bool addressable =
        reader.Width() <= MaxResampleSide && reader.Height() <= MaxResampleSide;
    if (!reader.Streams() || !ShrinksToSomething(fit) || !addressable) {
        return nullptr;
    }
    TBilinearSampleGrid grid(reader.Width(), reader.Height(), OrientationUpright, within,
                             fit.TargetWidth, fit.TargetHeight);
    reader.Start();
    grid.TakeRows(reader);
    reader.Finish();
    return ReportStreamedAvatar(
        progress, within.Width(), within.Height(), fit,
        [&grid, &progress](TBitmap& target) { grid.Resample(target, progress); });
}

}  // namespace

std::unique_ptr<TBitmap> StreamPngAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                         TConversionProgress& progress, const TSourceCrop& crop) {
    try {
        return StreamOrLeave(fileName, MaxWidth, MaxHeight, progress, crop);
    } catch (const EInvalidGraphic&) {
        // A damaged or refused file is refused by the whole road, in its words: libspng words
        // some damage differently when it reads a stream than when it reads bytes in memory
        // (an empty file, for one). Nothing was reported yet: resampling a target of at
        // least one pixel each way raises no EInvalidGraphic.
        return nullptr;
    }
}

}  // namespace pixmoor
