// The program's own help engine: topics in the help window, popups, and a help file that
// cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>
#include <fstream>

#include "app/help/HelpPopup.h"
#include "app/help/HelpViewer.h"
#include "app/help/HelpWindow.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

using test::Child;
using test::PressKey;

// On a help file written for the test.
class HelpViewer : public testing::Test {
protected:
    HelpViewer() {
        std::ofstream(helpFile) << "@200 Using the wizard\nGeneral words.\n"
                                   "@1025 Quality\nHow good <b>it</b> looks.\n";
    }

    const test::TempDir folder;
    const std::string helpFile = folder.File("pixmoor.hlp").string();
    THelpViewer viewer;
};

TEST_F(HelpViewer, TopicsOpenInTheHelpWindow) {
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXT, 1025));
    THelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ShownContext(), 1025);
    const QString text = Child<QTextBrowser>(*window, "HelpText").toPlainText();
    EXPECT_TRUE(text.contains("Quality")) << text.toStdString();
    // Markup in the file is text, not markup.
    EXPECT_TRUE(text.contains("How good <b>it</b> looks.")) << text.toStdString();

    // One window for every topic; 0 opens the contents, the first topic.
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXT, 0));
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_EQ(window->ShownContext(), 200);

    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXT, 777));
    EXPECT_EQ(window->ShownContext(), -1);
    EXPECT_TRUE(Child<QTextBrowser>(*window, "HelpText").toPlainText().contains("777"));
}

TEST_F(HelpViewer, PopupsShowTheTopicWhereAskedAndCloseAtAKey) {
    viewer.SetPopupPosition(QPoint(40, 50));
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXTPOPUP, 1025));
    THelpPopup* popup = viewer.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(40, 50));
    EXPECT_TRUE(popup->text().contains("Quality"));
    EXPECT_EQ(viewer.Window(), nullptr);

    // A popup for a number the file lacks says so; it replaces the one before.
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXTPOPUP, 1099));
    QApplication::processEvents();
    EXPECT_NE(viewer.Popup(), nullptr);
    EXPECT_TRUE(viewer.Popup()->text().contains("1099"));
    PressKey(*viewer.Popup(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(viewer.Popup(), nullptr);
}

TEST_F(HelpViewer, MissingHelpFileIsAFailure) {
    EXPECT_FALSE(
        viewer.WinHelp(nullptr, folder.File("none.hlp").string(), THelpCommand::HELP_CONTEXT, 200));
    EXPECT_FALSE(viewer.WinHelp(nullptr, "", THelpCommand::HELP_CONTEXTPOPUP, 1025));
    EXPECT_EQ(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Popup(), nullptr);
}

}  // namespace
}  // namespace pixmoor
