#pragma once

#include <QDialog>
#include <chrono>

#include "app/wizard/OpenWithShell.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace pixmoor {

class THelpEngine;
class TLinkLabel;

// How long the About box stays up as the splash, and what opens its link.
struct TAboutBoxSettings {
    std::chrono::milliseconds SplashTime{2500};
    TUrlOpener OpenUrl = OpenUrlOnDesktop;
};

// The About box: the program's icon, name and version, the rights notice and the maker's
// web address as a link. It serves as the splash while the program starts (its timer
// running, no OK button) and as the modal About dialog (timer stopped, OK shown). F1 on it
// opens its topics in the help window, as it has no help handler of its own. Escape closes
// the About dialog but not the splash.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    TAboutBox(THelpEngine& help, TAboutBoxSettings settings, QWidget* parent = nullptr);

    QTimer* Timer1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Timer1Timer();
    void URLLabelClick();

private:
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblWebSite = nullptr;
    TLinkLabel* URLLabel = nullptr;

    TUrlOpener m_openUrl;
};

}  // namespace pixmoor
