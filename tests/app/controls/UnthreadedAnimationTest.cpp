// An animation played without a thread of its own waits between frames on the main
// thread, inside whatever call drew it: the window must stay alive meanwhile, and a quit
// must end the animation and still end the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <atomic>
#include <cstdint>

#include "app/controls/ProcessMessages.h"
#include "gif/model/GIFImage.h"
#include "gif/render/PainterClock.h"
#include "gif/render/PainterControl.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// Sleeps that take no time, so that a wait of seconds is over at once.
class InstantClock : public TPainterClock {
public:
    std::uint32_t Milliseconds() override { return m_now; }
    void Sleep(int milliseconds) override { m_now += static_cast<std::uint32_t>(milliseconds); }
    bool WaitFor(TWakeUpEvent&, int) override { return false; }

private:
    std::atomic<std::uint32_t> m_now{1000};
};

// Eats the quit requests that reach the application while it lives, and counts them.
class QuitCounter : public QObject {
public:
    QuitCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Quit) {
            return false;
        }
        ++m_count;
        return true;
    }

private:
    int m_count = 0;
};

TEST(UnthreadedAnimation, HandlesTheWindowsEventsAndGivesWayToAQuit) {
    TPicture picture;
    picture.LoadFromFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    auto* document = dynamic_cast<TGIFImage*>(picture.Graphic());
    ASSERT_NE(document, nullptr);
    ASSERT_GT(document->Frames().ItemCount(), 2);
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    int framesDue = 0;
    document->OnFrameDue = [&](TObject&) {
        if (++framesDue == 2) {
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        }
    };
    TBitmap target;
    target.SetSize(document->Width(), document->Height());
    InstantClock clock;
    TGIFPainter* slot = nullptr;
    CreatePainter(*document, target.Canvas(), soAnimate, Bounds(0, 0, 1, 1), slot, clock);

    EXPECT_TRUE(timerFired) << "the window's events went on during the frame waits";
    EXPECT_EQ(framesDue, 2) << "the quit ended the animation at the next wait";
    const QuitCounter quits;
    QCoreApplication::processEvents();
    EXPECT_EQ(quits.Count(), 1) << "the quit is there for the event loop again";
}

}  // namespace
}  // namespace pixmoor
