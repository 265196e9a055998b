#include "app/Edit.h"

namespace pixmoor {

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit Exited();
}

}  // namespace pixmoor
