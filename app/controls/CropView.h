#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "app/controls/CropFrame.h"

namespace pixmoor {

// A picture drawn small with a square frame on it that the user drags with the mouse,
// makes smaller or larger with the wheel (or moves with the arrow keys and resizes with
// + and -). The frame is measured in the picture's own pixels, not the small copy's, and
// never leaves the picture. The frame is drawn live while it moves; the choice is told
// once it is made: when the mouse is released, or after a short pause of the wheel or
// the keys, which come in bursts.
class TCropView : public QWidget {
    Q_OBJECT

public:
    // How long the wheel and the keys must rest before their frame counts as chosen.
    static constexpr int ChoicePause = 300;

    explicit TCropView(QWidget* parent = nullptr);

    // Shows the small copy of a picture of the source size, with the frame on the square
    // (in the source's pixels) and at least minimumSide pixels large.
    void SetPicture(QImage smallCopy, QSize sourceSize, QRect square, int minimumSide);
    // Shows nothing until the next picture.
    void Clear();
    bool HasPicture() const { return !m_picture.isNull(); }

    // The frame, in the source's pixels.
    QRect Frame() const { return m_frame.Square(); }
    // The room the small copy is shown in: a copy of that size is shown one to one.
    QSize PictureRoom() const;
    // Where the small copy lies in the view.
    QRect PictureRect() const;
    // Where the frame lies in the view.
    QRect FrameRect() const;

    // A choice the pause still holds back is told now, as when the user acts on the
    // avatar before the pause is over.
    void Settle();

signals:
    void FrameChosen(QRect frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How much smaller than the source the small copy is shown.
    double Scale() const;
    // The source pixel under a point of the view.
    QPoint SourcePoint(QPointF viewPoint) const;
    // A frame that the wheel or a key changed from before is told after the pause.
    void ChangedInBurst(const QRect& before);
    // One step of the wheel or the keys, a tenth of the frame's side.
    int Step() const;
    void Choose();

    QImage m_picture;
    TCropFrame m_frame;
    // Where a drag took hold, in source pixels, and where the frame then was.
    std::optional<QPoint> m_grab;
    QPoint m_grabbedCorner;
    QRect m_frameBeforeDrag;
    int m_wheelAngle = 0;
    QTimer m_pause;
};

}  // namespace pixmoor
