// The preview page's Keep Animation box: shown for animated sources, off until ticked,
// remembered; ticked, the preview plays the animation, the saved GIF size is its size and
// Save as .gif writes it, within the size limit when there is one.
#include <gtest/gtest.h>

#include <QApplication>
#include <random>
#include <set>

#include "app/controls/Edit.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "app/core/animation/AnimationEncoding.h"
#include "platform/Stream.h"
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

int ColoursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// Under a byte limit the label's GIF is the animation that Save writes, with what the limit
// gave up; once a GIF is what "Show as saved" shows, the preview plays that file too.
TEST_F(Wizard, UnderASizeLimitTheKeptAnimationIsWhatSaveWrites) {
    const std::string source = test::FixturePath("wuffs/muybridge.gif").string();
    TAnimationSettings limited;
    limited.MaxBytes = 1024;
    const std::optional<TFittedAnimation> fitted = MakeAnimatedAvatar(source, limited);
    const std::optional<TFittedAnimation> whole = MakeAnimatedAvatar(source, {});
    ASSERT_TRUE(fitted && whole);
    const std::string change = FittingChange(*fitted);
    ASSERT_GT(fitted->FewerColors, 0) << "the limit takes colours: " << change;
    ASSERT_LT(fitted->KeptFrames, fitted->AllFrames) << "and frames: " << change;
    const auto label = [this] { return Child<QLabel>("lblSavedSize")->text().toStdString(); };
    const std::string fittedEntry = "GIF " + Size(fitted->Bytes.size()) + " (" + change + ")";

    Convert(source);
    Child<QCheckBox>("chkKeepAnimation")->click();
    Child<TEdit>("edtSizeLimit")->setText("1");
    EXPECT_TRUE(test::PumpUntil([&] { return label().find(fittedEntry) != std::string::npos; }))
        << label();
    EXPECT_TRUE(label().ends_with(" to fit 1024 bytes")) << label();
    EXPECT_GT(ColoursOf(Image1().ShownImage()), fitted->FewerColors)
        << "the whole animation plays while a JPEG is what is shown";

    const std::filesystem::path file = folder.File("limited.gif");
    SaveAs(file.string());
    EXPECT_EQ(test::FileContents(file.string()), Bytes(fitted->Bytes));
    EXPECT_NE(label().find("GIF " + Size(std::filesystem::file_size(file)) + " (" + change + ")"),
              std::string::npos)
        << label();
    EXPECT_TRUE(test::PumpUntil([&] {
        return ColoursOf(Image1().ShownImage()) <= fitted->FewerColors;
    })) << "the preview plays the saved file";

    Child<TEdit>("edtSizeLimit")->setText("");
    const std::string wholeEntry = "GIF " + Size(whole->Bytes.size()) + ",";
    EXPECT_TRUE(test::PumpUntil([&] { return label().find(wholeEntry) != std::string::npos; }))
        << label();
    EXPECT_EQ(label().find("to fit"), std::string::npos) << label();
}

// Two frames of black and white noise, which no number of colours or frames brings within
// 1 KB (noise of every colour would fall to a plain grey).
void WriteNoise(const std::filesystem::path& file) {
    constexpr int Side = 150;
    TAvatarAnimation noise{Side, Side, {}, {}};
    std::mt19937 random(31);
    for (int frame = 0; frame < 2; ++frame) {
        TRgbaPixels picture{Side, Side, {}};
        for (int pixel = 0; pixel < Side * Side; ++pixel) {
            const std::uint8_t value = (random() & 1) != 0 ? 255 : 0;
            picture.Bytes.insert(picture.Bytes.end(), {value, value, value, 255});
        }
        noise.Frames.push_back({picture, {}, 10});
    }
    TMemoryStream(EncodeAnimation(noise, TPaletteChoice{})).SaveToFile(file.string());
}

TEST_F(Wizard, AKeptAnimationThatCannotFitIsTooLarge) {
    const std::filesystem::path source = folder.File("noise.gif");
    WriteNoise(source);
    Click("btnNext");
    Child<QLineEdit>("edtMaxWidth")->setText("150");
    Child<QLineEdit>("edtMaxHeight")->setText("150");
    Convert(source.string());
    Child<QCheckBox>("chkKeepAnimation")->click();
    Child<TEdit>("edtSizeLimit")->setText("1");
    const auto label = [this] { return Child<QLabel>("lblSavedSize")->text().toStdString(); };
    EXPECT_TRUE(test::PumpUntil([&] { return label().find("GIF too large") != std::string::npos; }))
        << label();
    EXPECT_TRUE(label().ends_with(" to fit 1024 bytes")) << label();

    const std::filesystem::path file = folder.File("avatar.gif");
    SaveAs(file.string());
    ASSERT_EQ(dialogs.Errors.size(), 1u);
    EXPECT_TRUE(dialogs.Errors[0].starts_with("The animation does not fit in 1024 bytes"))
        << dialogs.Errors[0];
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace pixmoor
