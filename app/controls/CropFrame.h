#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pixmoor {

// The square a user chooses on a picture, in the picture's own pixels: wherever it is put,
// moved or resized it stays square, wholly inside the picture and no smaller than its
// minimum side (nor than the picture's shorter side, when that is shorter still).
class TCropFrame {
public:
    TCropFrame() = default;
    // Starts with the start square's top left corner and shorter side, as near as the
    // picture and the minimum allow.
    TCropFrame(QSize picture, QRect start, int minimumSide);

    QSize Picture() const { return m_picture; }
    QRect Square() const { return m_square; }
    int MinimumSide() const { return m_minimumSide; }
    int MaximumSide() const;

    // Puts the square's top left corner there, or as near as the picture's edges allow.
    void MoveTo(QPoint topLeft);
    void MoveBy(QPoint offset) { MoveTo(m_square.topLeft() + offset); }
    // Puts the square's centre there, or as near as the edges allow.
    void CentreOn(QPoint centre);
    // Gives the square that side, within the minimum and the picture, keeping its centre
    // where the edges allow.
    void Resize(int side);

private:
    QSize m_picture;
    QRect m_square;
    int m_minimumSide = 1;
};

}  // namespace pixmoor
