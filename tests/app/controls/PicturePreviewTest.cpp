/*
 * Checks the picture preview pane. It shows a file's picture and caption, plays an animated GIF
 * one frame at a time under a test clock, and stops the animation when another file is shown or
 * the pane is destroyed. It also checks that the open dialog's embedded pane follows the dialog's
 * current file. FrameByFrameClock controls when the painter's frame waits end, and ShownPictures
 * records each distinct image the pane emits through Shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/controls/PictureDialog.h"
#include "app/controls/PicturePreview.h"
#include "app/controls/QtDialogService.h"
#include "gif/render/WakeUpEvent.h"
#include "platform/MainThread.h"
#include "tests/app/WizardTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

const std::string Animation = test::FixturePath("wuffs/animated-red-blue.gif").string();

// Frame delays that end when the test lets the next frame come (the time then moves on by
// the whole delay), or when the painter is stopped; so every frame arrives on its own.
class FrameByFrameClock : public TPainterClock {
public:
    std::uint32_t Milliseconds() override { return m_now; }
    void Sleep(int milliseconds) override { m_now += static_cast<std::uint32_t>(milliseconds); }
    // Polls the wake-up event in 1 ms slices. A wake-up returns true at once. A finite wait only
    // times out after the test has let a frame through, and then the clock jumps by the whole
    // delay. An Infinite wait can end only through the event, so the painter never runs ahead of
    // the test.
    bool WaitFor(TWakeUpEvent& event, int milliseconds) override {
        for (;;) {
            if (event.WaitFor(1)) {
                return true;
            }
            if (milliseconds != TWakeUpEvent::Infinite && TakeFrame()) {
                m_now += static_cast<std::uint32_t>(milliseconds);
                return false;
            }
        }
    }
    void LetNextFrameCome() { ++m_framesLet; }

private:
    // Consumes one permitted frame without ever driving the count below zero. For example, with a
    // count of 1 the exchange sets 0 and returns true, and the next call sees 0 and returns false.
    // If the count changes between the read and the exchange, the exchange fails and the waiting
    // loop simply tries again.
    bool TakeFrame() {
        int let = m_framesLet;
        return let > 0 && m_framesLet.compare_exchange_strong(let, let - 1);
    }

    // Both counters are atomics because the test thread writes them while the painter's waits read
    // and change them.
    std::atomic<std::uint32_t> m_now{1000};
    std::atomic<int> m_framesLet{0};
};

// Every picture the pane shows from now on, in order, each only when it differs from the
// one before.
class ShownPictures {
public:
    explicit ShownPictures(const TPicturePreview& pane) {
        // m_listener is the connection's context, so the connection ends when this recorder is
        // destroyed and the lambda never runs on a dead this.
        QObject::connect(&pane, &TPicturePreview::Shown, &m_listener, [this](const QImage& image) {
            // Consecutive identical images are recorded once, so a repaint of the same frame does
            // not count as a new frame.
            if (m_images.empty() || m_images.back() != image) {
                m_images.push_back(image);
            }
        });
    }

    // Lets the event loop run until the pane has shown that many pictures.
    bool WaitFor(std::size_t count) {
        return test::PumpUntil([&] { return m_images.size() >= count; });
    }
    const std::vector<QImage>& Images() const { return m_images; }

private:
    QObject m_listener;
    std::vector<QImage> m_images;
};

TEST(PicturePreview, AnAnimatedGifPlaysEveryFrameAndLoops) {
    FrameByFrameClock clock;
    // The clock is declared before the pane, so it is destroyed after the pane that waits on it.
    TPicturePreview pane(nullptr, clock);
    ShownPictures shown(pane);
    pane.ShowFile(Animation);
    EXPECT_EQ(pane.Caption().toStdString(), "64 x 48 pixels, GIF Image");
    ASSERT_EQ(shown.Images().size(), 1U) << "the first frame shows at once";
    for (std::size_t frame = 2; frame <= 5; ++frame) {
        clock.LetNextFrameCome();
        ASSERT_TRUE(shown.WaitFor(frame)) << "frame " << frame;
    }
    const std::vector<QImage>& images = shown.Images();
    // Every pair among the first four images must differ, and the fifth must equal the first,
    // which shows the loop came back round.
    for (std::size_t later = 1; later < 4; ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            EXPECT_NE(images[later], images[earlier])
                << "frames " << earlier + 1 << " and " << later + 1 << " look the same";
        }
    }
    EXPECT_EQ(images[4], images[0]) << "after the last frame the animation starts again";
}

TEST(PicturePreview, AnotherFileStopsTheAnimation) {
    FrameByFrameClock clock;
    TPicturePreview pane(nullptr, clock);
    ShownPictures shown(pane);
    pane.ShowFile(Animation);
    clock.LetNextFrameCome();
    ASSERT_TRUE(shown.WaitFor(2));
    // Switching files while the painter waits on its second frame must stop that painter.
    pane.ShowFile(test::FixturePath("wuffs/hat.bmp").string());
    const QImage still = pane.ShownImage();
    ASSERT_FALSE(still.isNull());
    // Pending events are handled before checking that the stopped animation queued no further
    // main-thread work.
    QCoreApplication::processEvents();
    EXPECT_FALSE(CheckSynchronize()) << "the animation left nothing behind";
    EXPECT_EQ(shown.Images().back(), still) << "no painter draws over the new picture";
}

TEST(PicturePreview, ThePaneCanGoWhileTheAnimationPlays) {
    FrameByFrameClock clock;
    auto pane = std::make_unique<TPicturePreview>(nullptr, clock);
    ShownPictures shown(*pane);
    pane->ShowFile(Animation);
    clock.LetNextFrameCome();
    ASSERT_TRUE(shown.WaitFor(2));
    // No further frame has been let through, so the painter's wait can only end through its
    // wake-up event. Destroying the pane must therefore wake and stop the painter.
    pane.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(CheckSynchronize());
}

TEST(PicturePreview, AFileThatIsNoReadablePictureLeavesThePaneEmpty) {
    const test::TempDir folder;
    std::ofstream(folder.File("damaged.gif"), std::ios::binary) << "GIF89a\x10";
    std::ofstream(folder.File("notes.txt")) << "no picture";
    TPicturePreview pane;
    for (const std::filesystem::path& file :
         {folder.File("damaged.gif"), folder.File("notes.txt"), folder.File("missing.bmp")}) {
        // A good picture is shown before each bad file, so the test proves that a bad file clears
        // an earlier picture rather than merely leaving an empty pane empty.
        pane.ShowFile(test::FixturePath("wuffs/hat.bmp").string());
        pane.ShowFile(file.string());
        EXPECT_EQ(pane.Graphic(), nullptr) << file;
        EXPECT_TRUE(pane.Caption().isEmpty()) << file;
        EXPECT_TRUE(pane.ShownImage().isNull()) << file;
    }
}

TEST(PicturePreview, APictureLargerThanThePaneIsShrunkKeepingItsRatio) {
    TPicturePreview pane;
    pane.ShowFile(test::FixturePath("wuffs/harvesters.jpeg").string());
    const TGraphic* graphic = pane.Graphic();
    ASSERT_NE(graphic, nullptr);
    // Guards the fixture itself: the scaling check below only means something if the picture is
    // wider than the pane.
    ASSERT_GT(graphic->Width(), TPicturePreview::Side);
    const QSize shown = pane.ShownImage().size();
    EXPECT_EQ(std::max(shown.width(), shown.height()), TPicturePreview::Side);
    EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(),
                static_cast<double>(graphic->Width()) / graphic->Height(), 0.02);
}

// The open dialog itself: the file it opens with, then each file it reports as current,
// plays in its pane; the animation stops when the dialog goes.
TEST(PicturePreview, TheOpenDialogPreviewsTheChosenFile) {
    TQtDialogService service;
    TPictureDialog settings(nullptr, service, TPictureDialogKind::Open);
    settings.FileName = Animation;
    std::vector<std::string> captions;
    bool animated = false;
    // ExecutePictureDialog blocks in the dialog's modal loop, so this zero-delay timer runs once
    // that loop is running and the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* pane = dialog->findChild<TPicturePreview*>();
        ASSERT_NE(pane, nullptr);
        captions.push_back(pane->Caption().toStdString());
        // What the dialog says when the user clicks a file in its list.
        emit dialog->currentChanged(QString::fromStdString(test::FixturePath("wuffs/hat.bmp")));
        captions.push_back(pane->Caption().toStdString());
        // The recorder starts after the bitmap is shown, so the two pictures it waits for come
        // from the animation playing.
        ShownPictures shown(*pane);
        emit dialog->currentChanged(QString::fromStdString(Animation));
        animated = shown.WaitFor(2);
        dialog->reject();
    });
    // reject closes the dialog, so the service reports that no file was chosen.
    EXPECT_FALSE(service.ExecutePictureDialog(settings));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"64 x 48 pixels, GIF Image", "90 x 112 pixels, Bitmaps"}));
    EXPECT_TRUE(animated);
    QCoreApplication::processEvents();
    EXPECT_FALSE(CheckSynchronize()) << "the animation ended with the dialog";
}

}  // namespace
}  // namespace pixmoor
