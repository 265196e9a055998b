#pragma once

#include <QLabel>

namespace pixmoor {

// A label that looks and acts like a link: underlined in the link colour, with the
// pointing-hand cursor, reporting a click of the left button.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    TLinkLabel(const QString& caption, QWidget* parent);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace pixmoor
