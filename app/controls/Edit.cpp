#include "app/controls/Edit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace pixmoor {

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The focus stays with the edit while another window or a menu is active: only a
    // move to another control of this window leaves it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit Exited();
    }
}

bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data != nullptr && !data->hasText()) {
            return QWidget::event(event);
        }
    }
    return QLineEdit::event(event);
}

}  // namespace pixmoor
