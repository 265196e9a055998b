/*
 * Keeps the square valid by clamping: the constructor and Resize clamp the side first, then every
 * placement goes through MoveTo, which clamps the corner into the picture.
 */
#include "app/controls/CropFrame.h"

#include <algorithm>

namespace pixmoor {

TCropFrame::TCropFrame(QSize picture, QRect start, int minimumSide) : m_picture(picture) {
    // A minimum above the picture's shorter side is lowered to it, so the frame still fits.
    m_minimumSide = std::clamp(minimumSide, 1, MaximumSide());
    const int side =
        std::clamp(std::min(start.width(), start.height()), m_minimumSide, MaximumSide());
    m_square.setSize(QSize(side, side));
    MoveTo(start.topLeft());
}

int TCropFrame::MaximumSide() const {
    return std::min(m_picture.width(), m_picture.height());
}

void TCropFrame::MoveTo(QPoint topLeft) {
    m_square.moveTo(std::clamp(topLeft.x(), 0, m_picture.width() - m_square.width()),
                    std::clamp(topLeft.y(), 0, m_picture.height() - m_square.height()));
}

void TCropFrame::CentreOn(QPoint centre) {
    const int half = m_square.width() / 2;
    MoveTo(centre - QPoint(half, half));
}

void TCropFrame::Resize(int side) {
    // Twice the centre, so that an odd side keeps it to the half pixel.
    const QPoint doubleCentre = m_square.topLeft() * 2 + QPoint(m_square.width(), m_square.width());
    const int kept = std::clamp(side, m_minimumSide, MaximumSide());
    m_square.setSize(QSize(kept, kept));
    // With corner (10,10) and side 5, doubleCentre is (25,25); resizing to 8 gives corner (8,8).
    MoveTo(QPoint((doubleCentre.x() - kept) / 2, (doubleCentre.y() - kept) / 2));
}

}  // namespace pixmoor
