// The About box: its layout, its link, and the modal About dialog of the wizard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <memory>

#include "app/controls/Controls.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/MainForm.h"
#include "platform/Exceptions.h"
#include "tests/app/WizardTestSupport.h"
#include "tests/app/wizard/FormResourceCheck.h"

namespace pixmoor {
namespace {

using test::Child;

using namespace std::chrono_literals;

// What a left click on the link is expected to open: the label's text with a scheme added in
// front.
constexpr const char* WebAddress = "http://www.brovik.example";

// Records each address the code under test asks to open, instead of opening it. The opener
// captures this, so a LinkSpy must outlive everything that holds its opener.
struct LinkSpy {
    std::vector<QString> opened;
    TUrlOpener Opener() {
        return [this](const QUrl& url) { opened.push_back(url.toString()); };
    }
};

// Sends a press and then a release of the button at point (2, 2) of the control, directly and in
// that order. The release reports no buttons still down, as a real click would.
void Click(QWidget& control, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF inside(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, control.mapToGlobal(inside), button, button,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, control.mapToGlobal(inside), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    QApplication::sendEvent(&control, &release);
}

// Looks through all top-level widgets, hidden ones included, for one named AboutBox. A false
// result therefore means the box was destroyed and not just hidden.
bool AboutBoxExists() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "AboutBox") {
            return true;
        }
    }
    return false;
}

// Lets the event loop run for a while, as a user who waits and watches does.
void WaitAWhile(std::chrono::milliseconds time) {
    // A local loop that the single-shot timer quits; the application's timers and events run while
    // it spins.
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// The box's expected controls, each with its parent and class name, as checked by
// ExpectControlsAsListed.
const test::ControlRow aboutControls[] = {
    {"Panel1", "AboutBox", "QFrame", 8, 8, 281, 161, "", "", 260},
    {"ProgramIcon", "Panel1", "QLabel", 8, 8, 65, 57, "", "", 0},
    {"ProductName", "Panel1", "QLabel", 88, 16, 0, 0, "Pixmoor", "", 0},
    {"Version", "Panel1", "QLabel", 88, 40, 0, 0, "1.0.0.8", "", 0},
    {"Label1", "Panel1", "QLabel", 8, 100, 0, 0, "Freeware:", "", 0},
    {"lblWebSite", "Panel1", "QLabel", 8, 136, 0, 0, "Web Site:", "", 0},
    {"URLLabel", "Panel1", "pixmoor::TLinkLabel", 60, 136, 0, 0, "www.brovik.example",
     "Visit the Brovik Web Site", 0},
    {"OKButton", "AboutBox", "QPushButton", 111, 180, 75, 25, "OK", "Close this About Box", 1020},
};

// Minimum and maximum size are equal, so the box cannot be resized. A box built with default
// settings starts as the splash.
TEST(AboutBox, IsLaidOutAsItsFormResource) {
    test::RecordingHelp help;
    TAboutBox about(help, {});
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.minimumSize(), QSize(298, 213));
    EXPECT_EQ(about.maximumSize(), QSize(298, 213));
    EXPECT_EQ(HelpContext(about), 260);
    EXPECT_FALSE(about.windowIcon().isNull());
    EXPECT_EQ(about.font().pointSize(), 8);
    test::ExpectControlsAsListed(about, aboutControls);
    const auto& icon = Child<QLabel>(about, "ProgramIcon");
    EXPECT_FALSE(icon.pixmap().isNull());
    EXPECT_EQ(icon.alignment(), Qt::AlignCenter);
    const auto& link = Child<QLabel>(about, "URLLabel");
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), link.palette().color(QPalette::Link));
    // The splash form: OK hidden, the timer running for 2.5 seconds from its creation.
    EXPECT_TRUE(about.OKButton->isHidden());
    EXPECT_TRUE(about.OKButton->isDefault());
    EXPECT_TRUE(about.Timer1->isActive());
    EXPECT_EQ(about.Timer1->interval(), 2500);
}

TEST(AboutBox, TimerStopsAtItsFirstTickAndLeavesTheBoxOpen) {
    test::RecordingHelp help;
    // With a 1 ms splash time, 30 ms of waiting leaves room for many ticks, yet exactly one is
    // expected. After it the timer is stopped, and the box still shows.
    TAboutBox about(help, {.SplashTime = 1ms});
    about.show();
    int ticks = 0;
    QObject::connect(about.Timer1, &QTimer::timeout, [&ticks] { ++ticks; });
    WaitAWhile(30ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(about.Timer1->isActive());
    EXPECT_TRUE(about.isVisible());
}

TEST(AboutBox, LeftClickOnTheLinkOpensTheWebAddress) {
    test::RecordingHelp help;
    LinkSpy links;
    TAboutBox about(help, {.OpenUrl = links.Opener()});
    about.show();
    // A right click must open nothing; only the left button follows the link.
    Click(Child(about, "URLLabel"), Qt::RightButton);
    EXPECT_TRUE(links.opened.empty());
    Click(Child(about, "URLLabel"));
    EXPECT_EQ(links.opened, std::vector<QString>{WebAddress});
}

// Makes the folder current for as long as it lives.
class CurrentFolder {
public:
    // Saves the current folder, switches to the given one and switches back in the destructor.
    // Copying is deleted, so the folder is restored exactly once.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(m_old); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path m_old;
};

TEST(OpenWithShell, OpensWebAddressesAndExistingFilesOnly) {
    const test::TempDir folder;
    std::ofstream(folder.File("notes.txt")) << "notes";
    std::filesystem::create_directory(folder.File("pictures"));
    const std::string notes = folder.File("notes.txt").string();
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string program =
        std::filesystem::path(QCoreApplication::applicationFilePath().toStdString())
            .filename()
            .string();
    // Made current only after the paths above are computed, and restored when the test ends.
    const CurrentFolder current(folder.Path());
    struct Case {
        std::string target;
        bool noWorkDir;
        std::string opened;  // empty: nothing is opened
    };
    const Case cases[] = {
        {"www.brovik.example", true, "http://www.brovik.example"},
        {"https://www.example.org/a?b=c", true, "https://www.example.org/a?b=c"},
        {"http://brovik.example", true, ""},
        {"WWW.BROVIK.EXAMPLE", true, ""},
        {"", true, ""},
        {notes, true, "file://" + notes},
        {notes, false, "file://" + notes},
        {"notes.txt", true, "file://" + notes},
        {"notes.txt", false, ""},
        {program, false, "file://" + programFolder + "/" + program},
        {program, true, ""},
        {"pictures", true, ""},
        {folder.File("gone.txt").string(), true, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.target + (row.noWorkDir ? " (current folder)" : " (program folder)"));
        LinkSpy links;
        OpenWithShell(row.target, row.noWorkDir, links.Opener());
        const std::vector<QString> expected =
            row.opened.empty() ? std::vector<QString>{}
                               : std::vector<QString>{QString::fromStdString(row.opened)};
        EXPECT_EQ(links.opened, expected);
    }
}

// The sandbox and the spy are declared before the form, so they exist when it is built and are
// destroyed after it; the form holds the spy's opener.
class AboutDialog : public testing::Test {
protected:
    AboutDialog() { form->show(); }

    const test::SettingsSandbox settings;
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    LinkSpy links;
    std::unique_ptr<TfrmMain> form =
        std::make_unique<TfrmMain>(dialogs, help, TAboutBoxSettings{1ms, links.Opener()});
};

TEST_F(AboutDialog, ButtonAndMenuItemShowTheBoxWithOKThatStaysUntilClosed) {
    const std::function<void()> ways[] = {
        [this] { Child<QPushButton>(*form, "btnAbout").click(); },
        [this] { Child<QAction>(*form, "pmnuAbout").trigger(); },
    };
    for (const auto& openAbout : ways) {
        bool seen = false;
        // Runs while the box is shown modally, so these checks happen inside its run rather than
        // after it.
        dialogs.WhileShown = [&](QDialog& box) {
            seen = true;
            auto& about = dynamic_cast<TAboutBox&>(box);
            EXPECT_TRUE(about.isVisible());
            EXPECT_FALSE(about.OKButton->isHidden());
            // Shown as a dialog, the box has its OK button and no running timer, unlike the
            // splash.
            EXPECT_FALSE(about.Timer1->isActive());
            // Far longer than its timer's interval: the box is still there.
            WaitAWhile(30ms);
            EXPECT_TRUE(about.isVisible());
            // Zero while the box is still open; OK then makes it Accepted.
            EXPECT_EQ(about.result(), 0);
            Click(Child(about, "URLLabel"));
            about.OKButton->click();
            EXPECT_EQ(about.result(), QDialog::Accepted);
        };
        openAbout();
        EXPECT_TRUE(seen);
        // After each way of opening it, the box is gone, not just hidden.
        EXPECT_FALSE(AboutBoxExists());
    }
    // Both ways went through the modal dialog service, and each click on the link opened the
    // address once.
    EXPECT_EQ(dialogs.ModalForms, (std::vector<std::string>{"AboutBox", "AboutBox"}));
    EXPECT_EQ(links.opened, (std::vector<QString>{WebAddress, WebAddress}));
    EXPECT_TRUE(dialogs.Errors.empty());
}

// The splash has no OK and ends when its time is up; the About dialog ends on Escape as on
// any dialog.
TEST_F(AboutDialog, EscapeClosesTheAboutDialogButNotTheSplash) {
    TAboutBox splash(help, {});
    splash.show();
    // The splash ignores Escape and keeps its timer running.
    test::PressKey(splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.Timer1->isActive());

    bool closed = false;
    dialogs.WhileShown = [&closed](QDialog& box) {
        test::PressKey(box, Qt::Key_Escape);
        // Escape hides the modal box and leaves Rejected as its result.
        closed = !box.isVisible() && box.result() == QDialog::Rejected;
    };
    Child<QPushButton>(*form, "btnAbout").click();
    EXPECT_TRUE(closed);
}

TEST_F(AboutDialog, IsFreedWhenSomethingFailsWhileItShows) {
    // The error raised inside the modal run is expected to reach dialogs.Errors with its message,
    // and the box is still expected to be destroyed.
    dialogs.WhileShown = [](QDialog&) { throw Exception("Out of system resources"); };
    Child<QPushButton>(*form, "btnAbout").click();
    EXPECT_FALSE(AboutBoxExists());
    EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"Out of system resources"});
}

}  // namespace
}  // namespace pixmoor
