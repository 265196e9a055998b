#pragma once

#include <QLineEdit>

namespace pixmoor {

// A one-line edit that reports when the input focus moves from it to another control of
// its window, for handlers that check what the user left in it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void Exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Paste takes text as always; when the clipboard holds a picture and no text, the key
    // is left to the window, which can use the picture.
    bool event(QEvent* event) override;
};

}  // namespace pixmoor
