#include "app/controls/ProcessMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include "platform/MainThread.h"

namespace pixmoor {

namespace {

// Holds back the application's quit requests while it lives and says whether one came.
class TQuitWatch : public QObject {
public:
    explicit TQuitWatch(QCoreApplication& application) : m_application(application) {
        m_application.installEventFilter(this);
    }
    ~TQuitWatch() override { m_application.removeEventFilter(this); }
    TQuitWatch(const TQuitWatch&) = delete;
    TQuitWatch& operator=(const TQuitWatch&) = delete;

    bool QuitSeen() const { return m_quitSeen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_application && event->type() == QEvent::Quit) {
            m_quitSeen = true;
            return true;
        }
        return false;
    }

private:
    QCoreApplication& m_application;
    bool m_quitSeen = false;
};

// A wait on the main thread handles the window's events as the event loop would; a quit
// among them ends the wait and is posted again, so that the event loop still ends the
// program once the wait has returned.
bool HandleWindowMessages() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        QCoreApplication::processEvents();
        return true;
    }
    bool quitSeen = false;
    {
        const TQuitWatch watch(*application);
        QCoreApplication::processEvents();
        quitSeen = watch.QuitSeen();
    }
    if (quitSeen) {
        QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
    }
    return !quitSeen;
}

}  // namespace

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
    SetWindowMessageHandler(HandleWindowMessages);
}

TMainThreadStepsPump::~TMainThreadStepsPump() {
    SetWindowMessageHandler({});
    SetSynchronizeWakeUp({});
}

}  // namespace pixmoor
