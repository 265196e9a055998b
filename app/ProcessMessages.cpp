/*
 * Window events are handled before the steps queued for the main thread, on every call.
 */
#include "app/ProcessMessages.h"

#include <QCoreApplication>

#include "platform/MainThread.h"

namespace pixmoor {

void ProcessMessages() {
    QCoreApplication::processEvents();
    CheckSynchronize();
}

}  // namespace pixmoor
