#pragma once

#include <QLabel>

namespace pixmoor {

// A topic shown as a small box like a tooltip: it closes at the next click or key.
class THelpPopup : public QLabel {
    Q_OBJECT

public:
    // Shows the rich text with its top left corner at the screen position, moved as far
    // as needed to stay on that screen.
    THelpPopup(const QString& html, QPoint globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pixmoor
