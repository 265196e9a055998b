// The program's own help engine: topics in the help window, popups, and a help file that
// cannot be read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTextBrowser>
#include <fstream>

#include "app/help/HelpPopup.h"
#include "app/help/HelpViewer.h"
#include "app/help/HelpWindow.h"
#include "app/help/WindowPlacement.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

using test::Child;
using test::PressKey;

// On a help file written for the test.
class HelpViewer : public testing::Test {
protected:
    // Writes two topics into the fixture's folder before each test, one of them holding markup;
    // the stream closes at the end of the statement.
    HelpViewer() {
        std::ofstream(helpFile) << "@200 Using the wizard\nGeneral words.\n"
                                   "@1025 Quality\nHow good <b>it</b> looks.\n";
    }

    // Declared before helpFile, which is built from it, and before viewer, so the folder exists
    // first and outlives the viewer.
    const test::TempDir folder;
    const std::string helpFile = folder.File("pixmoor.hlp").string();
    THelpViewer viewer;
};

TEST_F(HelpViewer, TopicsOpenInTheHelpWindow) {
    // HELP_CONTEXT asks for the help window, and no owner is needed.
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

    // A number the file lacks still succeeds: the window reports -1 as its shown context, and its
    // text names the number.
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXT, 777));
    EXPECT_EQ(window->ShownContext(), -1);
    EXPECT_TRUE(Child<QTextBrowser>(*window, "HelpText").toPlainText().contains("777"));
}

TEST_F(HelpViewer, PopupsShowTheTopicWhereAskedAndCloseAtAKey) {
    // Set before the request, so the popup opens at exactly this point.
    viewer.SetPopupPosition(QPoint(40, 50));
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXTPOPUP, 1025));
    THelpPopup* popup = viewer.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(40, 50));
    EXPECT_TRUE(popup->text().contains("Quality"));
    // A popup request creates no help window.
    EXPECT_EQ(viewer.Window(), nullptr);

    // A popup for a number the file lacks says so; it replaces the one before.
    ASSERT_TRUE(viewer.WinHelp(nullptr, helpFile, THelpCommand::HELP_CONTEXTPOPUP, 1099));
    // Lets queued events run, so whatever the replacement queued is done before Popup() is
    // checked.
    QApplication::processEvents();
    EXPECT_NE(viewer.Popup(), nullptr);
    EXPECT_TRUE(viewer.Popup()->text().contains("1099"));
    PressKey(*viewer.Popup(), Qt::Key_Escape);
    QApplication::processEvents();
    // Escape closes the popup, and once events have run the viewer no longer hands it out.
    EXPECT_EQ(viewer.Popup(), nullptr);
}

// The help window stands beside the window that asked, not over it nor at the screen's
// corner, and closes at the keys that close a reading window.
TEST_F(HelpViewer, TheHelpWindowOpensBesideItsOwnerAndClosesAtEscOrCtrlW) {
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    const QSize ownerSize(120, 90);
    // One owner near the screen's top left, with room on its right, and one near the top right, so
    // the window has to go to its left. Both sit 30 pixels below the screen's top.
    const QPoint places[] = {screen.topLeft() + QPoint(10, 30),
                             screen.topRight() - QPoint(ownerSize.width() + 10, -30)};
    for (const QPoint place : places) {
        SCOPED_TRACE(place.x());
        owner.setGeometry(QRect(place, ownerSize));
        owner.show();
        ASSERT_TRUE(viewer.WinHelp(&owner, helpFile, THelpCommand::HELP_CONTEXT, 200));
        THelpWindow* window = viewer.Window();
        ASSERT_NE(window, nullptr);
        // Beside and not over: no overlap with the owner, wholly on the screen, with the same top
        // and its preferred size.
        EXPECT_FALSE(window->frameGeometry().intersects(owner.frameGeometry()));
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        EXPECT_EQ(window->y(), owner.y());
        EXPECT_EQ(window->size(), window->sizeHint()) << "the screen has room for all of it";

        auto& close = Child<QAction>(*window, "HelpClose");
        EXPECT_EQ(close.shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_Escape),
                                                          QKeySequence(Qt::CTRL | Qt::Key_W)}));
        // An action's shortcuts work only when the action belongs to a widget, so the close action
        // must be one of the window's own.
        EXPECT_TRUE(window->actions().contains(&close));
        close.trigger();
        EXPECT_FALSE(window->isVisible());
    }
}

// Traced with a gap of 8: room on the right puts x at 100 + 476 + 8 = 584, and with room only on
// the left x = 700 - 8 - 600 = 92. A roomier side under 600 but at least 380 wide shrinks the
// window to fit, as 1280 - 784 = 496. With both sides under 380, such as 216 and 292 on a
// 1000-wide screen, it goes over the owner at x = 0. A top of 900 is lifted to 1024 - 420 = 604.
TEST(WindowPlacement, BesideTheOwnerAsFarAsTheScreenAllows) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize help(600, 420);
    const int narrowest = 380;
    struct PlaceCase {
        const char* name;
        QRect owner;
        QRect screen;
        QRect expected;
    };
    const PlaceCase cases[] = {
        {"room on the right", QRect(100, 200, 476, 298), screen, QRect(584, 200, 600, 420)},
        {"room on the left only", QRect(700, 200, 476, 298), screen, QRect(92, 200, 600, 420)},
        {"narrowed to the roomier right", QRect(300, 100, 476, 298), screen,
         QRect(784, 100, 496, 420)},
        {"narrowed to the roomier left", QRect(500, 100, 476, 298), screen,
         QRect(0, 100, 492, 420)},
        {"too little room either side: over the owner at the screen's edge",
         QRect(300, 100, 476, 298), QRect(0, 0, 1000, 1024), QRect(0, 100, 600, 420)},
        {"low on the screen: lifted to fit", QRect(100, 900, 476, 120), screen,
         QRect(584, 604, 600, 420)},
        {"owner partly off the screen", QRect(-200, -50, 476, 298), screen,
         QRect(284, 0, 600, 420)},
        {"the second of two screens side by side", QRect(1380, 10, 476, 298),
         QRect(1280, 0, 1280, 1024), QRect(1864, 10, 600, 420)},
    };
    for (const PlaceCase& row : cases) {
        EXPECT_EQ(PlaceBeside(row.owner, help, narrowest, row.screen), row.expected) << row.name;
    }
    // A window larger than the screen starts at its top left.
    EXPECT_EQ(PlaceBeside(QRect(10, 10, 100, 100), QSize(2000, 2000), 2000, screen),
              QRect(0, 0, 2000, 2000));
}

// A file that does not exist and an empty path both make WinHelp return false for the window and
// the popup alike, and neither one is created.
TEST_F(HelpViewer, MissingHelpFileIsAFailure) {
    EXPECT_FALSE(
        viewer.WinHelp(nullptr, folder.File("none.hlp").string(), THelpCommand::HELP_CONTEXT, 200));
    EXPECT_FALSE(viewer.WinHelp(nullptr, "", THelpCommand::HELP_CONTEXTPOPUP, 1025));
    EXPECT_EQ(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Popup(), nullptr);
}

}  // namespace
}  // namespace pixmoor
