/*
 * Builds the reference avatar that a streamed conversion is compared with, and checks that the two
 * match. WholeRoadAvatar loads the source whole and crops it. It then replays the load warnings
 * and stage reports into a recording listener, fits the size and resamples bilinearly, keeping the
 * events. ExpectSameAvatar requires equal pixel format, size, row bytes and event lists, and
 * CropLabel names a crop for test traces.
 */
#include "tests/app/core/SameAvatar.h"

#include <gtest/gtest.h>

#include "app/core/BilinearResampler.h"
#include "app/core/FitToLimits.h"
#include "app/core/SourceCrop.h"

namespace pixmoor::test {

TAvatar WholeRoadAvatar(const std::string& file, int MaxWidth, int MaxHeight,
                        const TSourceOptions& options) {
    TAvatar avatar;
    TRecordingProgress progress;
    TBitmap working;
    TSourceReport report;
    LoadSourceBitmap(working, file, &report, options);
    // Cropping comes before SourceLoaded, so the size reported is that of the cropped picture.
    CropSource(working, options.Crop);
    for (const std::string& warning : report.Warnings) {
        progress.Warning(warning);
    }
    progress.SourceLoaded(working.Width(), working.Height());
    const TFitResult fit = FitToLimits(working.Width(), working.Height(), MaxWidth, MaxHeight);
    progress.Fitted();
    avatar.Bitmap.SetWidth(fit.TargetWidth);
    avatar.Bitmap.SetHeight(fit.TargetHeight);
    ResampleBilinear(working, avatar.Bitmap, progress);
    avatar.Events = progress.Events;
    return avatar;
}

void ExpectSameAvatar(const TAvatar& streamed, const TAvatar& whole) {
    ASSERT_EQ(streamed.Bitmap.PixelFormat(), whole.Bitmap.PixelFormat());
    ASSERT_EQ(streamed.Bitmap.Width(), whole.Bitmap.Width());
    ASSERT_EQ(streamed.Bitmap.Height(), whole.Bitmap.Height());
    // Only the pixel bytes of each row are compared, at three per pixel, so any row padding is
    // ignored.
    const std::size_t rowBytes = static_cast<std::size_t>(whole.Bitmap.Width()) * 3;
    for (int y = 0; y < whole.Bitmap.Height(); ++y) {
        const std::uint8_t* a = streamed.Bitmap.ScanLine(y);
        const std::uint8_t* b = whole.Bitmap.ScanLine(y);
        ASSERT_EQ(std::vector<std::uint8_t>(a, a + rowBytes),
                  std::vector<std::uint8_t>(b, b + rowBytes))
            << "row " << y;
    }
    EXPECT_EQ(streamed.Events, whole.Events);
}

std::string CropLabel(const TSourceCrop& crop) {
    return "crop " + (crop.Crop ? CropText(*crop.Crop) : std::string("none")) +
           (crop.Square ? ", square" : "");
}

}  // namespace pixmoor::test
