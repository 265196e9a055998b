// The program's way in: the splash, then the main form after the splash timer's tick.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "app/help/ApplicationHelp.h"
#include "app/wizard/AboutBox.h"
#include "app/wizard/MainForm.h"
#include "app/wizard/StartUp.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

using namespace std::chrono_literals;

// Returns the first visible TAboutBox among the top-level windows, or null when none shows, so a
// splash that still exists but is hidden counts as absent here.
TAboutBox* ShownAboutBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<TAboutBox*>(window);
            about != nullptr && about->isVisible()) {
            return about;
        }
    }
    return nullptr;
}

// False when no override cursor is set; true only when one is set and it has the wait shape.
bool BusyCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(StartUp, SplashWithoutOKUntilItsTimerTicksThenTheMainForm) {
    const test::SettingsSandbox settings;
    test::ScriptedDialogs dialogs;
    test::RecordingHelp help;
    // A name set beforehand lets the splash check show that start-up empties it before the main
    // form names the program's own file.
    SetApplicationHelpFile("left over from before");

    // What the user sees while the splash waits.
    bool splashSeen = false;
    bool ticked = false;
    // A zero-delay shot runs at the first event processing, which the checks expect to happen
    // inside StartUp while the splash waits; a failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        TAboutBox* splash = ShownAboutBox();
        ASSERT_NE(splash, nullptr);
        splashSeen = true;
        EXPECT_TRUE(splash->OKButton->isHidden());
        EXPECT_TRUE(splash->Timer1->isActive());
        EXPECT_TRUE(BusyCursorShown());
        EXPECT_EQ(ApplicationHelpFile(), "");
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Pixmoor");
        // Records that the splash timer's timeout fired, so the factory can check that the form is
        // made only after the tick.
        QObject::connect(splash->Timer1, &QTimer::timeout, [&ticked] { ticked = true; });
    });
    // The main form is made after the tick, while the splash still shows.
    int formsMade = 0;
    const TMainFormFactory createMainForm = [&]() -> std::unique_ptr<QWidget> {
        ++formsMade;
        EXPECT_TRUE(splashSeen);
        EXPECT_TRUE(ticked);
        const TAboutBox* splash = ShownAboutBox();
        EXPECT_NE(splash, nullptr);
        EXPECT_TRUE(splash != nullptr && !splash->Timer1->isActive());
        EXPECT_TRUE(BusyCursorShown());
        return std::make_unique<TfrmMain>(dialogs, help);
    };

    // A 20 ms splash time keeps the wait short.
    const std::unique_ptr<QWidget> mainForm = StartUp(help, {.SplashTime = 20ms}, createMainForm);

    EXPECT_EQ(formsMade, 1);
    ASSERT_NE(mainForm, nullptr);
    EXPECT_EQ(mainForm->objectName(), "frmMain");
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_EQ(ShownAboutBox(), nullptr);
    // Looks for any TAboutBox, visible or not, so a splash that was only hidden would fail.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<const TAboutBox*>(window), nullptr) << "the splash is freed";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The main form's creation named the help file.
    EXPECT_EQ(ApplicationHelpFile(), ProgramHelpFile());
    EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace pixmoor
