#include "app/wizard/StartUp.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "app/controls/BusyCursor.h"
#include "app/help/ApplicationHelp.h"

namespace pixmoor {

namespace {

constexpr const char* ApplicationTitle = "Pixmoor";

// Handles the window's events, blocking between them, until the splash's timer has
// ticked once.
void WaitForFirstTick(const TAboutBox& splash) {
    if (!splash.Timer1->isActive()) {
        return;
    }
    QEventLoop wait;
    QObject::connect(splash.Timer1, &QTimer::timeout, &wait, &QEventLoop::quit);
    wait.exec();
}

}  // namespace

std::unique_ptr<QWidget> StartUp(THelpEngine& help, const TAboutBoxSettings& splash,
                                 const TMainFormFactory& createMainForm) {
    // The application's name, not its display name: on X11 Qt appends a display name to
    // every other window's caption ("About — Pixmoor"), where each caption must be shown
    // as it is.
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    SetApplicationHelpFile("");
    const TBusyCursor busy;
    std::unique_ptr<QWidget> mainForm;
    {
        TAboutBox splashBox(help, splash);
        splashBox.show();
        splashBox.repaint();
        WaitForFirstTick(splashBox);
        mainForm = createMainForm();
        splashBox.hide();
    }
    return mainForm;
}

int RunProgram(THelpEngine& help, const TAboutBoxSettings& splash,
               const TMainFormFactory& createMainForm) {
    const std::unique_ptr<QWidget> mainForm = StartUp(help, splash, createMainForm);
    mainForm->show();
    return QApplication::exec();
}

}  // namespace pixmoor
