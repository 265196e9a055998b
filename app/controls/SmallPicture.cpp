#include "app/controls/SmallPicture.h"

#include "app/controls/GraphicImage.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace pixmoor {

namespace {

// Picking every pixel of twice the shown size and then averaging them smooths a photo's
// fine detail at a small part of what averaging the whole picture would cost.
constexpr int PickedPerShown = 2;

}  // namespace

QImage SmallPicture(const TBitmap& picture, QSize bounds) {
    const QSize whole(picture.Width(), picture.Height());
    if (whole.isEmpty() || (whole.width() <= bounds.width() && whole.height() <= bounds.height())) {
        return GraphicImage(picture);
    }
    QSize shown = whole.scaled(bounds, Qt::KeepAspectRatio);
    shown = shown.expandedTo(QSize(1, 1));
    const QSize picked = (shown * PickedPerShown).boundedTo(whole);
    TBitmap pickedPixels;
    pickedPixels.SetPixelFormat(TPixelFormat::pf24bit);
    pickedPixels.SetSize(picked.width(), picked.height());
    pickedPixels.Canvas().CopyRect(Bounds(0, 0, picked.width(), picked.height()), picture,
                                   Bounds(0, 0, whole.width(), whole.height()));
    return GraphicImage(pickedPixels)
        .scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace pixmoor
