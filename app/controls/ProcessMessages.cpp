#include "app/controls/ProcessMessages.h"

#include <QCoreApplication>

#include "platform/MainThread.h"

namespace pixmoor {

void ProcessMessages() {
    QCoreApplication::processEvents();
    CheckSynchronize();
}

TMainThreadStepsPump::TMainThreadStepsPump() {
    SetSynchronizeWakeUp([] {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application, [] { CheckSynchronize(); }, Qt::QueuedConnection);
        }
    });
}

TMainThreadStepsPump::~TMainThreadStepsPump() {
    SetSynchronizeWakeUp({});
}

}  // namespace pixmoor
