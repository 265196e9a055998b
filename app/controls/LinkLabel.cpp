/*
 * Makes a plain-text label look like a link, and turns a left-button release inside it into the
 * Clicked signal.
 */
#include "app/controls/LinkLabel.h"

#include <QMouseEvent>

namespace pixmoor {

TLinkLabel::TLinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette linkColours = palette();
    // The palette's link colour becomes the text colour, so it follows the current style.
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    setPalette(linkColours);
}

// Released over the label, as a click on a link counts.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, even after a press inside it, does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

}  // namespace pixmoor
