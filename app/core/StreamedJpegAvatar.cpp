#include "app/core/StreamedJpegAvatar.h"

#include <vector>

#include "app/core/BilinearSampleGrid.h"
#include "app/core/FitToLimits.h"
#include "formats/ExifOrientation.h"
#include "formats/Orientation.h"
#include "jpeg/JPEGImage.h"
#include "jpeg/JPEGRowReader.h"

namespace pixmoor {

namespace {

constexpr int BytesPerPixel = 3;

// As JpegExifOrientation reads it: the first APP1 segment that holds an EXIF block decides.
int ExifOrientation(const jpeg::TJPEGRowReader& reader) {
    for (const auto& segment : reader.App1Segments()) {
        if (const std::optional<int> orientation = ExifSegmentOrientation(segment)) {
            return *orientation;
        }
    }
    return OrientationUpright;
}

}  // namespace

std::unique_ptr<TBitmap> StreamJpegAvatar(const std::string& fileName, int MaxWidth, int MaxHeight,
                                          TConversionProgress& progress,
                                          const TSourceOptions& options) {
    if (EightBitOutput()) {
        return nullptr;
    }
    jpeg::TJPEGRowReader reader(fileName);
    const int orientation = options.AutoOrient ? ExifOrientation(reader) : OrientationUpright;
    const bool swapped = SwapsSides(orientation);
    const int uprightWidth = swapped ? reader.Height() : reader.Width();
    const int uprightHeight = swapped ? reader.Width() : reader.Height();
    const TFitResult fit = FitToLimits(uprightWidth, uprightHeight, MaxWidth, MaxHeight);
    if (!fit.Resize || fit.TargetWidth <= 0 || fit.TargetHeight <= 0) {
        return nullptr;
    }

    TBilinearSampleGrid grid(reader.Width(), reader.Height(), orientation, fit.TargetWidth,
                             fit.TargetHeight);
    reader.Start();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.Width()) * BytesPerPixel);
    const std::vector<int>& storedRows = grid.StoredRows();
    for (std::size_t i = 0; i < storedRows.size(); ++i) {
        reader.ReadRow(storedRows[i], row.data());
        grid.Take(i, row.data());
    }
    reader.Finish();

    if (reader.FirstWarning() != 0) {
        progress.Warning(JPEGMessage(reader.FirstWarning()));
    }
    progress.SourceLoaded(uprightWidth, uprightHeight);
    progress.Fitted();
    auto target = std::make_unique<TBitmap>();
    // Width first, then height, as the whole road sizes its target.
    target->SetWidth(fit.TargetWidth);
    target->SetHeight(fit.TargetHeight);
    grid.Resample(*target, progress);
    return target;
}

}  // namespace pixmoor
