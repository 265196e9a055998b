/*
 * Builds the About box as a fixed-size dialog holding the program's icon, name, version and a link
 * label, plus an OK button that starts hidden. Timer1 is started with the settings' splash time
 * and stops itself on its first timeout. Escape is swallowed while OK is hidden. Clicking the link
 * opens its trimmed text through OpenWithShell with the configured opener, and a help router
 * serves help requests on the box.
 */
#include "app/wizard/AboutBox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/controls/Controls.h"
#include "app/controls/LinkLabel.h"
#include "app/controls/ProgramIcon.h"
#include "app/core/Version.h"
#include "app/help/HelpRouter.h"

namespace pixmoor {

namespace {

constexpr int ClientWidth = 298;
constexpr int ClientHeight = 213;
constexpr int AboutHelpContext = 260;
constexpr int OKHelpContext = 1020;
constexpr QSize IconSize(48, 48);
// The maker's site; the link opens only addresses that contain "www".
constexpr const char* WebAddress = "www.brovik.example";

// Without the blanks and control characters around it, as a caption may carry them.
std::string Trimmed(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every character at or below the space is dropped from both ends, which covers tabs and line
    // breaks, so " \tsite\n" gives "site".
    while (first < last && text[first] <= QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text[last - 1] <= QLatin1Char(' ')) {
        --last;
    }
    return text.sliced(first, last - first).toStdString();
}

}  // namespace

TAboutBox::TAboutBox(THelpEngine& help, TAboutBoxSettings settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_openUrl(std::move(settings.OpenUrl)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(pixmoor::ProgramIcon());
    setFont(FormFont());
    setFixedSize(ClientWidth, ClientHeight);
    // A control on the box without its own context number falls back to this one when help is
    // asked for on it.
    setProperty(HelpContextProperty, AboutHelpContext);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Place(Panel1, {"Panel1", "", AboutHelpContext}, QRect(8, 8, 281, 161));
    ProgramIcon = Place(new QLabel(Panel1), {"ProgramIcon"}, QRect(8, 8, 65, 57));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setPixmap(pixmoor::ProgramIcon().pixmap(IconSize));
    ProductName = MakeLabel(Panel1, {"ProductName"}, {88, 16}, "Pixmoor");
    Version = MakeLabel(Panel1, {"Version"}, {88, 40}, ProgramVersion);
    Label1 = MakeLabel(Panel1, {"Label1"}, {8, 100}, "Freeware:");
    lblWebSite = MakeLabel(Panel1, {"lblWebSite"}, {8, 136}, "Web Site:");
    URLLabel = Place(new TLinkLabel(QString::fromLatin1(WebAddress), Panel1),
                     {"URLLabel", "Visit the Brovik Web Site"}, QRect(QPoint(60, 136), QSize()));

    OKButton =
        MakeButton(this, {"OKButton", "Close this About Box", OKHelpContext}, {111, 180}, "OK");
    OKButton->setDefault(true);
    // keyPressEvent tests exactly this to decide whether Escape may close the box, so showing the
    // button also lets Escape close it.
    OKButton->hide();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(URLLabel, &TLinkLabel::Clicked, this, &TAboutBox::URLLabelClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(settings.SplashTime);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    Timer1->start();

    // With no handler given, every help request on the box goes straight to the help engine.
    new THelpRouter(*this, help);
}

// Only OK, Enter or closing the window end the About box. The splash has no OK button and
// ends when its time is up, so Escape there must not leave the screen empty meanwhile.
void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && OKButton->isHidden()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::Timer1Timer() {
    Timer1->stop();
}

void TAboutBox::URLLabelClick() {
    OpenWithShell(Trimmed(URLLabel->text()), true, m_openUrl);
}

}  // namespace pixmoor
