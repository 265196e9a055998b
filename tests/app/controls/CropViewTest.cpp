// The view a square is chosen on: the mouse drags the frame and the wheel resizes it, both
// measured in the source's pixels however small the picture is drawn; the frame never
// leaves the picture, and each choice is told once, the wheel's and the keys' after a pause.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <vector>

#include "app/controls/CropView.h"
#include "tests/app/WizardTestSupport.h"

namespace pixmoor {
namespace {

// A 2000 x 1000 source drawn at a tenth of its size: the view's 200 x 100 room, with its
// margin of 2, takes the small copy one to one.
class CropViewTest : public testing::Test {
protected:
    // The frame starts as a 1000 square at x 500 with a minimum side of 300. Every FrameChosen
    // emission is appended to chosen, so tests count emissions as well as reading values.
    CropViewTest() {
        view.resize(204, 104);
        QImage small(200, 100, QImage::Format_RGB32);
        small.fill(Qt::gray);
        view.SetPicture(small, QSize(2000, 1000), QRect(500, 0, 1000, 1000), 300);
        QObject::connect(&view, &TCropView::FrameChosen,
                         [this](QRect frame) { chosen.push_back(frame); });
        view.show();
    }

    void Mouse(QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(view.mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    void Wheel(int angle) {
        // The wheel is turned over the frame's own centre.
        const QPoint at = view.FrameRect().center();
        QWheelEvent event(QPointF(at), QPointF(view.mapToGlobal(at)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
    void Key(Qt::Key key) { test::PressKey(view, key); }

    TCropView view;
    std::vector<QRect> chosen;
};

TEST_F(CropViewTest, DrawsTheFrameWhereItLiesOnTheSmallPicture) {
    EXPECT_EQ(view.PictureRoom(), QSize(200, 100));
    EXPECT_EQ(view.PictureRect(), QRect(2, 2, 200, 100));
    EXPECT_EQ(view.Frame(), QRect(500, 0, 1000, 1000));
    // The source's 500,0 and 1000 side, divided by 10 and shifted by the margin of 2, give 52,2
    // and 100.
    EXPECT_EQ(view.FrameRect(), QRect(52, 2, 100, 100));
}

TEST_F(CropViewTest, ADragMovesTheFrameBySourcePixelsAndTellsItOnRelease) {
    Mouse(QEvent::MouseButtonPress, {100, 50});
    // A move of 30,10 view pixels is 300,100 source pixels, so x becomes 800. y stays 0 because
    // the 1000 square already fills the picture's height.
    Mouse(QEvent::MouseMove, {130, 60});
    EXPECT_EQ(view.Frame(), QRect(800, 0, 1000, 1000)) << "drawn live while dragging";
    EXPECT_TRUE(chosen.empty()) << "nothing told before the release";
    Mouse(QEvent::MouseMove, {120, 50});
    Mouse(QEvent::MouseButtonRelease, {120, 50});
    // The frame ends 20 view pixels from the press, 200 source pixels, and the release emits a
    // single choice.
    EXPECT_EQ(chosen, std::vector<QRect>{QRect(700, 0, 1000, 1000)});
}

TEST_F(CropViewTest, TheFrameNeverLeavesThePicture) {
    const struct {
        QPoint from;
        QPoint to;
        QRect frame;
    } drags[] = {
        {{100, 50}, {400, 300}, {1000, 0, 1000, 1000}},
        {{150, 50}, {-400, -300}, {0, 0, 1000, 1000}},
        // A press beside the frame brings it there first.
        {{195, 50}, {195, 50}, {1000, 0, 1000, 1000}},
    };
    for (const auto& drag : drags) {
        Drag(drag.from, drag.to);
        EXPECT_EQ(view.Frame(), drag.frame);
    }
    EXPECT_EQ(chosen.size(), 3U);
}

TEST_F(CropViewTest, AClickThatChangesNothingTellsNothing) {
    // Both the bare click and the drag that returns to its start leave the frame where it was, so
    // neither emits.
    Drag({100, 50}, {100, 50});
    Mouse(QEvent::MouseButtonPress, {100, 50});
    Mouse(QEvent::MouseMove, {150, 50});
    Mouse(QEvent::MouseMove, {100, 50});
    Mouse(QEvent::MouseButtonRelease, {100, 50});
    EXPECT_TRUE(chosen.empty());
}

TEST_F(CropViewTest, TheWheelResizesWithinTheMinimumAndThePicture) {
    Wheel(120);
    // 120 is one notch and shrinks the side by a tenth, 1000 to 900, losing 50 at each side.
    EXPECT_EQ(view.Frame(), QRect(550, 50, 900, 900)) << "a tenth smaller, about its centre";
    Wheel(60);
    // Two 60s accumulate to one notch: 900 less a tenth is 810.
    Wheel(60);
    EXPECT_EQ(view.Frame().width(), 810) << "two half notches are one";
    for (int notch = 0; notch < 30; ++notch) {
        Wheel(120);
    }
    EXPECT_EQ(view.Frame().width(), 300) << "never below the minimum";
    for (int notch = 0; notch < 30; ++notch) {
        // Growing again, every step stays square and inside the source, stopping at 1000, the
        // source's shorter side.
        Wheel(-120);
        const QRect frame = view.Frame();
        EXPECT_TRUE(QRect(0, 0, 2000, 1000).contains(frame)) << notch;
        EXPECT_EQ(frame.width(), frame.height());
    }
    EXPECT_EQ(view.Frame().width(), 1000) << "never beyond the picture";
    EXPECT_TRUE(chosen.empty()) << "the wheel's choice waits for the pause";
    // Wheel choices are only emitted after a pause in the event loop, so PumpUntil lets timers
    // run. The whole burst yields one choice, the final frame.
    ASSERT_TRUE(test::PumpUntil([this] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<QRect>{view.Frame()}) << "one choice for the whole burst";
}

TEST_F(CropViewTest, KeysMoveAndResizeTheFrame) {
    const struct {
        Qt::Key key;
        QRect frame;
    } presses[] = {
        {Qt::Key_Right, {600, 0, 1000, 1000}}, {Qt::Key_Minus, {650, 50, 900, 900}},
        {Qt::Key_Down, {650, 100, 900, 900}},  {Qt::Key_Up, {650, 10, 900, 900}},
        {Qt::Key_Left, {560, 10, 900, 900}},   {Qt::Key_Plus, {515, 0, 990, 990}},
        {Qt::Key_Up, {515, 0, 990, 990}},
    };
    for (const auto& press : presses) {
        Key(press.key);
        EXPECT_EQ(view.Frame(), press.frame) << "key " << press.key;
    }
    EXPECT_TRUE(chosen.empty());
    // Settle emits the pending key choice at once; a second Settle has nothing pending and emits
    // nothing.
    view.Settle();
    EXPECT_EQ(chosen, std::vector<QRect>{view.Frame()}) << "told at once when settled";
    view.Settle();
    EXPECT_EQ(chosen.size(), 1U) << "nothing left to tell";
}

TEST_F(CropViewTest, WithoutAPictureNothingMoves) {
    // After Clear, drags, the wheel, keys and Settle change nothing, and the frame is empty.
    view.Clear();
    EXPECT_FALSE(view.HasPicture());
    Drag({100, 50}, {150, 50});
    Wheel(120);
    Key(Qt::Key_Right);
    view.Settle();
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(view.Frame().isEmpty());
}

}  // namespace
}  // namespace pixmoor
