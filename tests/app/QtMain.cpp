#include <gtest/gtest.h>

#include <QApplication>

#include "app/controls/ProcessMessages.h"
#include "app/core/PictureFormats.h"
#include "tests/app/WizardTestSupport.h"

// The widget tests need one QApplication for the whole run. They never need a screen, and
// test discovery runs this program without ctest's environment, so offscreen is the default.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const pixmoor::TMainThreadStepsPump mainThreadSteps;
    const pixmoor::PictureFormatsScope formats;
    // No test reads or writes the settings of the user who runs it.
    const pixmoor::test::SettingsSandbox settings;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
