/*
 * Shows help rich text in a frameless Qt popup label, styled with the tooltip palette, that
 * deletes itself when closed.
 */
#include "app/help/HelpPopup.h"

#include <QGuiApplication>
#include <QScreen>

namespace pixmoor {

namespace {
constexpr int PopupWidth = 320;
constexpr int PopupMargin = 6;
}  // namespace

THelpPopup::THelpPopup(const QString& html, QPoint globalPosition)
    : QLabel(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("HelpPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::RichText);
    setText(html);
    setWordWrap(true);
    setMargin(PopupMargin);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFixedWidth(PopupWidth);
    // The height is fixed from the text wrapped at the fixed width, so size() below is final
    // before the position is clamped.
    setFixedHeight(heightForWidth(PopupWidth));
    QRect bounds(globalPosition, size());
    // When no screen contains the point, the box stays where asked.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPosition)) {
        const QRect room = screen->availableGeometry();
        // First pulls the box left and up so its right and bottom edges stay inside the screen's
        // available area, then pushes it right and down to the area's left and top. A box larger
        // than the area therefore ends aligned to the area's top left.
        bounds.moveRight(std::min(bounds.right(), room.right()));
        bounds.moveBottom(std::min(bounds.bottom(), room.bottom()));
        bounds.moveTopLeft(
            QPoint(std::max(bounds.left(), room.left()), std::max(bounds.top(), room.top())));
    }
    move(bounds.topLeft());
}

// Any key closes the box, as a click anywhere does.
void THelpPopup::keyPressEvent(QKeyEvent*) {
    close();
}

}  // namespace pixmoor
