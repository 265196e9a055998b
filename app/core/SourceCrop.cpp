/*
 * Turns a crop request into the rectangle of the picture that is kept, and cuts a bitmap down to
 * it. CroppedRectangle alone checks the rectangle, so CropSource raises exactly what it raises.
 */
#include "app/core/SourceCrop.h"

#include <algorithm>
#include <cstring>

#include "platform/Format.h"

namespace pixmoor {

namespace {

// An empty rectangle is refused even with its corners inside, so a crop with zero width raises
// rather than keeping nothing.
bool Inside(const TRect& rectangle, int width, int height) {
    return !rectangle.IsEmpty() && rectangle.Left >= 0 && rectangle.Top >= 0 &&
           rectangle.Right <= width && rectangle.Bottom <= height;
}

// Integer halving puts the odd pixel after the square: a 5 x 4 area at 0,0 gives side 4 and left
// (5-4)/2 = 0, so the last column goes.
TRect CentredSquare(const TRect& area) {
    const int side = std::min(area.Width(), area.Height());
    const int left = area.Left + (area.Width() - side) / 2;
    const int top = area.Top + (area.Height() - side) / 2;
    return {left, top, left + side, top + side};
}

}  // namespace

std::string CropText(const TRect& rectangle) {
    return Format("%dx%d+%d+%d", rectangle.Width(), rectangle.Height(), rectangle.Left,
                  rectangle.Top);
}

TRect CroppedRectangle(int width, int height, const TSourceCrop& crop) {
    TRect kept{0, 0, width, height};
    if (crop.Crop) {
        if (!Inside(*crop.Crop, width, height)) {
            throw ECropOutsidePicture(Format("The crop %s does not lie inside the %d x %d picture",
                                             CropText(*crop.Crop).c_str(), width, height));
        }
        kept = *crop.Crop;
    }
    return crop.Square ? CentredSquare(kept) : kept;
}

void CropSource(TBitmap& picture, const TSourceCrop& crop) {
    const TRect kept = CroppedRectangle(picture.Width(), picture.Height(), crop);
    // Equal sizes can only mean every pixel is kept, so the bitmap stays as it is, format
    // included.
    if (kept.Width() == picture.Width() && kept.Height() == picture.Height()) {
        return;
    }
    // Whole bytes per pixel let one copy serve every format.
    if (picture.BitsPerPixel() < 8) {
        picture.SetPixelFormat(TPixelFormat::pf24bit);
    }
    const TBitmap whole = picture;
    picture.SetSizeForOverwrite(kept.Width(), kept.Height());
    // At 24 bits a pixel is 3 bytes, so a crop with Left 10 starts 30 bytes into each row.
    const std::size_t pixelBytes = static_cast<std::size_t>(whole.BitsPerPixel() / 8);
    for (int y = 0; y < kept.Height(); ++y) {
        std::memcpy(picture.ScanLine(y), whole.ScanLine(kept.Top + y) + pixelBytes * kept.Left,
                    pixelBytes * static_cast<std::size_t>(kept.Width()));
    }
    picture.Modify();
}

}  // namespace pixmoor
