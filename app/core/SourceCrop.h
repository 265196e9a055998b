#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Geometry.h"

namespace pixmoor {

// A crop rectangle that does not lie wholly inside the picture: a mistake of the asker,
// not of the file.
class ECropOutsidePicture : public Exception {
    using Exception::Exception;
};

// The part of an upright source that becomes the avatar, before it is fitted: the
// rectangle Crop (the whole picture without one), then, with Square, the largest square
// centred in it. When the two sides differ by an odd number, the square lies half a pixel
// towards the top or the left: the extra row is cut from the bottom, the extra column
// from the right.
struct TSourceCrop {
    std::optional<TRect> Crop;
    bool Square = false;

    bool Any() const { return Crop.has_value() || Square; }
};

// "WxH+X+Y", as the rectangle is written on the command line and in messages.
std::string CropText(const TRect& rectangle);

// The rectangle of a width x height picture that the crop keeps. Raises
// ECropOutsidePicture "The crop WxH+X+Y does not lie inside the W x H picture" for a crop
// rectangle that is empty or not wholly inside the picture.
TRect CroppedRectangle(int width, int height, const TSourceCrop& crop);

// Cuts the picture down to what the crop keeps, in its own pixel format (1- and 4-bit
// pictures come back at 24 bits), palette and alpha. Raises what CroppedRectangle raises.
void CropSource(TBitmap& picture, const TSourceCrop& crop);

}  // namespace pixmoor
