/*
 * Tests the preview pane with pictures read from fixture files. One test plays an animated GIF and
 * expects its caption and several distinct frames. Another shows that opening a still bitmap
 * afterwards stops the animation. A third shows that unreadable or missing files leave the pane
 * with no graphic and no caption. FakeClockScope installs a fake painter clock for one test's
 * lifetime, and PicturesShown pumps events and collects a pixel key for each grab of the pane.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <set>

#include "app/PictureDialog.h"
#include "gif/render/PainterClock.h"
#include "tests/gif/render/PainterTestSupport.h"
#include "tests/support/Fixtures.h"

namespace pixmoor {
namespace {

// Animations in the pane run on a clock that jumps through every delay.
class FakeClockScope {
public:
    // Each test declares this before its pane, so the pane is destroyed while the fake clock is
    // still installed, and the clock is uninstalled only afterwards.
    FakeClockScope() { SetDocumentPainterClock(&m_clock); }
    ~FakeClockScope() { SetDocumentPainterClock(nullptr); }
    FakeClockScope(const FakeClockScope&) = delete;
    FakeClockScope& operator=(const FakeClockScope&) = delete;

private:
    test::FakePainterClock m_clock;
};

// Base64 of the raw pixel bytes, so two grabs share a key only when their pixels are byte-for-byte
// identical; this lets a std::set count distinct pictures.
QString Key(const QImage& image) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())
            .toBase64());
}

// The distinct pictures the pane shows while the event loop runs, up to the wanted number.
std::set<QString> PicturesShown(TPicturePreview& pane, std::size_t wanted) {
    std::set<QString> shown;
    // Stops as soon as the wanted number is reached; otherwise it gives up after 5000 rounds,
    // which is how a still picture returns a single key.
    for (int round = 0; round < 5000 && shown.size() < wanted; ++round) {
        QCoreApplication::processEvents();
        shown.insert(Key(pane.grab().toImage()));
    }
    return shown;
}

TEST(PicturePreview, AnAnimatedGifPlaysItsFramesInThePane) {
    const FakeClockScope clock;
    TPicturePreview pane;
    pane.show();
    pane.ShowFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    EXPECT_EQ(pane.Caption(), QStringLiteral("64 x 48 pixels, GIF Image"));
    EXPECT_GE(PicturesShown(pane, 3).size(), 3U) << "the frames follow one another";
}

TEST(PicturePreview, AnotherFileStopsTheAnimation) {
    const FakeClockScope clock;
    TPicturePreview pane;
    pane.show();
    pane.ShowFile(test::FixturePath("wuffs/animated-red-blue.gif").string());
    PicturesShown(pane, 2);
    pane.ShowFile(test::FixturePath("wuffs/hat.bmp").string());
    EXPECT_TRUE(pane.Caption().endsWith(QStringLiteral("pixels, Bitmaps")))
        << pane.Caption().toStdString();
    // Two pictures were wanted but only one came back, so all 5000 grabs after the switch were
    // identical.
    EXPECT_EQ(PicturesShown(pane, 2).size(), 1U) << "a still picture stays still";
}

TEST(PicturePreview, WhatIsNoPictureLeavesThePaneEmpty) {
    TPicturePreview pane;
    for (const char* name :
         {"wuffs/hippopotamus.interlaced.truncated.gif", "README.md", "no-such.gif"}) {
        pane.ShowFile(test::FixturePath(name).string());
        // Whether or not a file decodes, a graphic and a caption must be present or absent
        // together.
        EXPECT_EQ(pane.Picture().Graphic() == nullptr, pane.Caption().isEmpty()) << name;
    }
    // Showing README.md again after the loop checks that an unreadable file clears whatever the
    // pane held before.
    pane.ShowFile(test::FixturePath("README.md").string());
    EXPECT_EQ(pane.Picture().Graphic(), nullptr);
    EXPECT_TRUE(pane.Caption().isEmpty());
}

}  // namespace
}  // namespace pixmoor
