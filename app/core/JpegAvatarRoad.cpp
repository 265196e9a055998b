/*
 * Reads the JPEG header, then derives in turn the orientation, the crop of the upright picture and
 * the fitted size. The members are initialised in declaration order, so each step can use the one
 * before it.
 */
#include "app/core/JpegAvatarRoad.h"

#include "app/core/SourceCrop.h"
#include "app/core/StreamedAvatar.h"
#include "formats/ExifOrientation.h"
#include "formats/Orientation.h"
#include "jpeg/JPEGImage.h"

namespace pixmoor {

namespace {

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

// When the orientation swaps sides, width and height are exchanged, so the crop is measured on the
// upright picture: a 4000 x 3000 file that turns a quarter becomes 3000 wide and 4000 high.
TJpegAvatarRoad::TJpegAvatarRoad(const std::string& fileName, int MaxWidth, int MaxHeight,
                                 const TSourceOptions& options)
    : m_reader(fileName),
      m_orientation(options.AutoOrient ? ExifOrientation(m_reader) : OrientationUpright),
      m_within(CroppedRectangle(SwapsSides(m_orientation) ? m_reader.Height() : m_reader.Width(),
                                SwapsSides(m_orientation) ? m_reader.Width() : m_reader.Height(),
                                options.Crop)),
      m_fit(FitToLimits(m_within.Width(), m_within.Height(), MaxWidth, MaxHeight)) {}

bool TJpegAvatarRoad::Shrinks() const {
    return !EightBitOutput() && ShrinksToSomething(m_fit);
}

std::unique_ptr<TBitmap> TJpegAvatarRoad::MakeAvatar(TConversionProgress& progress,
                                                     const std::function<void(TBitmap&)>& fill) {
    // A first warning of zero means the decoder raised none, so nothing is reported.
    if (m_reader.FirstWarning() != 0) {
        progress.Warning(JPEGMessage(m_reader.FirstWarning()));
    }
    return ReportStreamedAvatar(progress, m_within.Width(), m_within.Height(), m_fit, fill);
}

}  // namespace pixmoor
