/*
 * Any change in the picture holder rebuilds a cached Qt image through GraphicImage. Painting draws
 * either that image or the one set by ShowInstead into the rectangle DestRect computes. The size
 * setters only repaint, while SetTransparent goes through PictureChanged.
 */
#include "app/controls/ImageControl.h"

#include <QPainter>

#include "app/controls/GraphicImage.h"
#include "platform/Bitmap.h"

namespace pixmoor {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    m_picture.OnChange = [this](TObject&) { PictureChanged(); };
}

void TImage::SetProportional(bool proportional) {
    m_proportional = proportional;
    update();
}

void TImage::SetStretch(bool stretch) {
    m_stretch = stretch;
    update();
}

void TImage::SetTransparent(bool transparent) {
    m_transparent = transparent;
    PictureChanged();
}

void TImage::PictureChanged() {
    TGraphic* graphic = m_picture.Graphic();
    if (dynamic_cast<TBitmap*>(graphic) != nullptr && graphic->Transparent() != m_transparent) {
        // Comes back here through the holder's change notification.
        graphic->SetTransparent(m_transparent);
        return;
    }
    m_image = graphic != nullptr ? GraphicImage(*graphic) : QImage();
    update();
}

void TImage::ShowInstead(const TGraphic* graphic) {
    m_instead = graphic != nullptr ? GraphicImage(*graphic) : QImage();
    update();
}

QRect TImage::DestRect() const {
    QSize size = m_image.size();
    // In a 200x200 control, a 400x300 image with Proportional alone becomes 200x150, while 100x50
    // stays 100x50. With Stretch and no Proportional, any image fills 200x200.
    const bool larger = size.width() > width() || size.height() > height();
    if (m_stretch || (m_proportional && larger)) {
        // An empty image has no ratio to keep, so it takes the control's size.
        if (m_proportional && !size.isEmpty()) {
            size.scale(this->size(), Qt::KeepAspectRatio);
        } else {
            size = this->size();
        }
    }
    return {QPoint(0, 0), size};
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& shown = ShownImage();
    if (shown.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(DestRect(), shown);
}

}  // namespace pixmoor
