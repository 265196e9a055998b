#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/Conversion.h"
#include "app/core/FitToLimits.h"
#include "jpeg/JPEGRowReader.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace pixmoor {

// What the JPEG roads that decode a photo row by row share: the header, the orientation,
// the part of the upright picture that the crop keeps and the avatar's size, worked out as
// the whole road does, and the reports once the rows are read.
class TJpegAvatarRoad {
public:
    // Reads the file's header; raises what the row reader raises, and ECropOutsidePicture
    // for a crop that does not lie inside the upright picture.
    TJpegAvatarRoad(const std::string& fileName, int MaxWidth, int MaxHeight,
                    const TSourceOptions& options);

    // False where the whole road must give the answer: a picture that needs no shrinking
    // or fits to nothing, and a display of 8 bits or less, whose colour photos go through
    // the library's two-pass quantizer and so need every pixel at once.
    bool Shrinks() const;

    jpeg::TJPEGRowReader& Reader() { return m_reader; }
    int Orientation() const { return m_orientation; }
    // The part of the upright picture that becomes the avatar: the crop's, else the whole.
    const TRect& Within() const { return m_within; }
    const TFitResult& Fit() const { return m_fit; }

    // Once the rows are read: reports the decoder's warning, the loaded picture and the
    // fit as the whole road does, then lets fill resample into the new target.
    std::unique_ptr<TBitmap> MakeAvatar(TConversionProgress& progress,
                                        const std::function<void(TBitmap&)>& fill);

private:
    jpeg::TJPEGRowReader m_reader;
    int m_orientation;
    TRect m_within;
    TFitResult m_fit;
};

}  // namespace pixmoor
