#include "app/Edit.h"

#include <QFocusEvent>

namespace pixmoor {

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The focus stays with the edit while another window or a menu is active: only a
    // move to another control of this window leaves it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit Exited();
    }
}

}  // namespace pixmoor
