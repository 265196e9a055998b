// The preview page's Keep Animation box: shown for animated sources, off until ticked,
// remembered; ticked, the preview plays the animation, the saved GIF size is its size and
// Save as .gif writes it.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/core/animation/AnimatedAvatar.h"
#include "platform/Format.h"
#include "tests/app/wizard/WizardFixture.h"

namespace pixmoor {
namespace {

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST_F(Wizard, KeepAnimationSavesTheAnimationOfAnAnimatedSource) {
    const std::string source = test::OwnFixturePath("anim-keep.gif").string();
    QCheckBox* keep = Child<QCheckBox>("chkKeepAnimation");
    // Save waits for a change after saving; converting again is one.
    const auto saveAgain = [this, &source](const std::string& file) {
        Convert(source);
        SaveAs(file);
    };
    Convert(source);
    ASSERT_EQ(Page(), 2);
    EXPECT_FALSE(keep->isHidden()) << "shown for an animated source";
    EXPECT_FALSE(keep->isChecked()) << "off until ticked";
    const std::string still = folder.File("still.gif").string();
    SaveAs(still);
    const std::string stillJpeg = folder.File("still.jpg").string();
    saveAgain(stillJpeg);

    keep->click();
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsKeepAnimation, 0), 1);
    const std::optional<TFittedAnimation> animation = MakeAnimatedAvatar(source, {});
    ASSERT_TRUE(animation);
    QApplication::processEvents();
    const std::string label = Child<QLabel>("lblSavedSize")->text().toStdString();
    EXPECT_NE(label.find(Format("GIF %zu bytes", animation->Bytes.size())), std::string::npos)
        << label;
    // The preview plays: it shows the animation, and its picture changes by itself.
    ASSERT_TRUE(Image1().ShowsInstead());
    const QImage first = Image1().ShownImage();
    EXPECT_TRUE(test::PumpUntil([&] { return Image1().ShownImage() != first; }));

    const std::string animated = folder.File("animated.gif").string();
    SaveAs(animated);
    EXPECT_EQ(test::FileContents(animated), Bytes(animation->Bytes));
    const std::string jpeg = folder.File("animated.jpg").string();
    saveAgain(jpeg);
    EXPECT_EQ(test::FileContents(jpeg), test::FileContents(stillJpeg)) << "JPEG: the first frame";
    EXPECT_NE(test::FileContents(still), test::FileContents(animated));

    Convert(test::FixturePath("wuffs/hat.bmp").string());
    EXPECT_TRUE(keep->isHidden()) << "hidden for a still source";
    EXPECT_FALSE(Image1().ShowsInstead());
    Open();
    EXPECT_TRUE(Child<QCheckBox>("chkKeepAnimation")->isChecked()) << "remembered";
}

}  // namespace
}  // namespace pixmoor
