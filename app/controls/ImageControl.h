#pragma once

#include <QImage>
#include <QWidget>

#include "platform/Picture.h"

namespace pixmoor {

// The picture control: shows the graphic of its picture holder at the top left, at its
// natural size unless Stretch (fill the control) or Proportional (shrink a picture larger
// than the control, keeping its ratio; with Stretch also enlarge it) says otherwise. It
// applies its Transparent setting to every bitmap the holder takes; a transparent
// bitmap's transparent colour lets the page behind show through.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture& Picture() { return m_picture; }
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // Shows another graphic in the picture's place without touching the picture holder
    // (null shows the picture again): a view of the picture, not a change of it.
    void ShowInstead(const TGraphic* graphic);
    bool ShowsInstead() const { return !m_instead.isNull(); }
    // What the control paints: the other graphic when there is one, else the picture.
    const QImage& ShownImage() const { return m_instead.isNull() ? m_image : m_instead; }

    // Where the picture is painted, in the control's coordinates.
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PictureChanged();

    TPicture m_picture;
    QImage m_image;
    QImage m_instead;
    bool m_proportional = false;
    bool m_stretch = false;
    bool m_transparent = false;
};

}  // namespace pixmoor
