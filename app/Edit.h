#pragma once

#include <QLineEdit>

namespace pixmoor {

// A one-line edit that reports when it loses the input focus, for handlers that check
// what the user left in it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void Exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace pixmoor
