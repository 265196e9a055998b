// Square avatars in the wizard: the Square box on the select-image page and the square
// chosen on the preview page, which the user drags and resizes and the avatar follows, the
// still one and a kept animation alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/CropView.h"
#include "app/controls/GraphicImage.h"
#include "app/core/AvatarSaving.h"
#include "app/core/Conversion.h"
#include "app/core/animation/AnimatedAvatar.h"
#include "tests/app/wizard/WizardFixture.h"
#include "tests/support/GiflibAnimation.h"

namespace pixmoor {
namespace {

constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// Writes a bitmap of that size with the colour the function gives each pixel.
std::string WritePicture(const test::TempDir& folder, const char* name, int width, int height,
                         const std::function<TColor(int x, int y)>& colour) {
    TBitmap picture;
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixel(x, y, colour(x, y));
        }
    }
    const std::string path = folder.File(name).string();
    picture.SaveToFile(path);
    return path;
}

// A picture whose left half is red and right half blue, so that which part of it became
// the avatar shows in the avatar's colours.
std::string WriteHalves(const test::TempDir& folder, int width, int height) {
    return WritePicture(folder, "halves.bmp", width, height,
                        [width](int x, int) { return x < width / 2 ? Red : Blue; });
}

// A picture whose every pixel differs from its neighbours, so that any other square makes
// another avatar.
std::string WriteGradient(const test::TempDir& folder, int width, int height) {
    return WritePicture(folder, "gradient.bmp", width, height, [](int x, int y) {
        return RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                   static_cast<std::uint8_t>(x * 3 + y * 7));
    });
}

TRect SourceRect(QRect frame) {
    return Bounds(frame.x(), frame.y(), frame.width(), frame.height());
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    return GraphicImage(a) == GraphicImage(b);
}

bool AllOf(const TBitmap& avatar, TColor colour) {
    for (int y = 0; y < avatar.Height(); ++y) {
        for (int x = 0; x < avatar.Width(); ++x) {
            if (avatar.Pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

class SquareWizard : public Wizard {
protected:
    TCropView& Crop() const { return *Child<TCropView>("imgCrop"); }
    QCheckBox& Square() const { return *Child<QCheckBox>("chkSquare"); }

    // Ticks or unticks the box on the select-image page, as a user clicks it.
    void SetSquare(bool ticked) {
        while (Page() > 1) {
            Click("btnPrev");
        }
        if (Page() == 0) {
            Click("btnNext");
        }
        if (Square().isChecked() != ticked) {
            Square().click();
        }
    }
    void Mouse(QEvent::Type type, QPoint at) const {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(Crop().mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&Crop(), &event);
    }
    // Takes the frame by its middle and drags it that far across the view.
    void DragFrame(QPoint by) const {
        const QPoint from = Crop().FrameRect().center();
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, from + by / 2);
        Mouse(QEvent::MouseMove, from + by);
        Mouse(QEvent::MouseButtonRelease, from + by);
    }
    void Wheel(int notches) const {
        const QPoint at = Crop().FrameRect().center();
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(QPointF(at), QPointF(Crop().mapToGlobal(at)), QPoint(),
                              QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&Crop(), &event);
        }
    }
    // The avatar that the conversion makes of that square of the source.
    static TBitmap AvatarOf(const std::string& source, QRect square) {
        TSourceOptions options;
        options.Crop = {SourceRect(square), true};
        TConversionProgress silent;
        return *ConvertSource(source, 102, 102, silent, TShrinkFilter::Bilinear, options);
    }
};

TEST_F(SquareWizard, TheFrameChoosesWhichSquareBecomesTheAvatar) {
    const std::string source = WriteHalves(folder, 400, 200);
    SetSquare(true);
    Convert(source);
    ASSERT_EQ(Page(), 2);
    EXPECT_TRUE(Crop().isVisible());
    EXPECT_FALSE(Child<QPlainTextEdit>("memShowInfo")->isVisible()) << "the view takes its place";
    EXPECT_EQ(Crop().Frame(), QRect(100, 0, 200, 200)) << "the centred square";
    ASSERT_EQ(Avatar().Width(), 102);
    ASSERT_EQ(Avatar().Height(), 102);
    EXPECT_EQ(Avatar().Pixel(0, 51), Red);
    EXPECT_EQ(Avatar().Pixel(101, 51), Blue);

    // Dragged further than the picture goes: the frame stops at its edge, and the avatar
    // follows at once when the mouse is let go.
    const struct {
        int by;
        QRect frame;
        TColor colour;
    } drags[] = {{-1000, {0, 0, 200, 200}, Red}, {1000, {200, 0, 200, 200}, Blue}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.by);
        SaveAs(folder.File("saved.png").string());
        EXPECT_FALSE(NextButton().isEnabled()) << "Save waits for a change";
        DragFrame({drag.by, 0});
        EXPECT_EQ(Crop().Frame(), drag.frame);
        EXPECT_TRUE(AllOf(Avatar(), drag.colour));
        EXPECT_TRUE(NextButton().isEnabled()) << "another square is a change";
        EXPECT_EQ(Page(), 2);
    }
    EXPECT_TRUE(dialogs.Errors.empty());

    // Unticked, the text is back and the avatar is the whole picture again.
    SetSquare(false);
    Click("btnNext");
    ASSERT_EQ(Page(), 2);
    EXPECT_FALSE(Crop().isVisible());
    EXPECT_TRUE(Child<QPlainTextEdit>("memShowInfo")->isVisible());
    EXPECT_EQ(Avatar().Width(), 102);
    EXPECT_EQ(Avatar().Height(), 51);
}

TEST_F(SquareWizard, TheWheelResizesTheSquareAndTheAvatarFollowsAfterAPause) {
    const std::string source = WriteGradient(folder, 400, 300);
    SetSquare(true);
    Convert(source);
    ASSERT_EQ(Page(), 2);
    const TBitmap centred = Avatar();
    EXPECT_TRUE(SamePixels(centred, AvatarOf(source, {50, 0, 300, 300})));

    Wheel(30);
    const QRect smallest = Crop().Frame();
    EXPECT_EQ(smallest.width(), 102) << "no smaller than the limits";
    EXPECT_EQ(smallest.height(), 102);
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(smallest));
    EXPECT_TRUE(SamePixels(Avatar(), centred)) << "not converted while the wheel turns";
    const TBitmap expected = AvatarOf(source, smallest);
    ASSERT_FALSE(SamePixels(expected, centred));
    EXPECT_TRUE(test::PumpUntil([&] { return SamePixels(Avatar(), expected); }));

    // Saved before the pause is over, the file holds the square last shown.
    Wheel(-2);
    const QRect larger = Crop().Frame();
    EXPECT_GT(larger.width(), smallest.width());
    const std::string saved = folder.File("saved.png").string();
    SaveAs(saved);
    const std::string reference = folder.File("reference.png").string();
    SaveAvatarFile(AvatarOf(source, larger), reference, 100);
    EXPECT_TRUE(test::FileContents(saved) == test::FileContents(reference))
        << "the file holds the square last shown";

    Wheel(-30);
    EXPECT_EQ(Crop().Frame().width(), 300) << "no larger than the picture";
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(Crop().Frame()));
}

TEST_F(SquareWizard, TheBoxIsRememberedAndEachNewSourceStartsCentred) {
    const std::string source = WriteHalves(folder, 400, 200);
    SetSquare(true);
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsSquare, 0), 1);
    Convert(source);
    DragFrame({-1000, 0});
    ASSERT_EQ(Crop().Frame(), QRect(0, 0, 200, 200));
    Convert(source);
    EXPECT_EQ(Crop().Frame(), QRect(100, 0, 200, 200)) << "the frame is not remembered";

    // Reset Defaults empties the preview and the view, but leaves the box as it leaves the
    // other options.
    Click("btnPrev");
    Trigger("pmnuResetDefaults");
    EXPECT_FALSE(Crop().HasPicture());
    EXPECT_TRUE(Square().isChecked());
    Open();
    EXPECT_TRUE(Square().isChecked()) << "restored at start";
    SetSquare(false);
    EXPECT_EQ(ReadRegInteger(SettingsKey, SettingsSquare, 1), 0);
}

// A GIF written here, and a WebP animation, whose canvas is the still picture's size too.
TEST_F(SquareWizard, AKeptAnimationIsCutToTheSameSquare) {
    constexpr int Width = 60;
    constexpr int Height = 40;
    // Two frames, each with a left and a right half of its own colours.
    const auto frame = [](std::uint8_t left, std::uint8_t right) {
        std::vector<std::uint8_t> pixels(Width * Height);
        for (int i = 0; i < Width * Height; ++i) {
            pixels[static_cast<std::size_t>(i)] = i % Width < Width / 2 ? left : right;
        }
        return test::AnimationFrame{0, 0, Width, Height, pixels, 1, std::nullopt};
    };
    const std::string gif = folder.File("halves.gif").string();
    test::WriteGiflibAnimation(gif, Width, Height, {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00},
                               {frame(0, 1), frame(2, 3)});
    const struct {
        std::string source;
        int side;
    } animations[] = {{gif, Height}, {test::FixturePath("formats/animated.webp").string(), 32}};
    SetSquare(true);
    for (const auto& animation : animations) {
        SCOPED_TRACE(animation.source);
        Convert(animation.source);
        ASSERT_EQ(Page(), 2);
        QCheckBox& keep = *Child<QCheckBox>("chkKeepAnimation");
        ASSERT_TRUE(keep.isVisible());
        if (!keep.isChecked()) {
            keep.click();
        }
        ASSERT_TRUE(Image1().ShowsInstead());
        EXPECT_EQ(Image1().ShownImage().size(), QSize(animation.side, animation.side))
            << "the animation is square";

        DragFrame({-1000, 0});
        ASSERT_EQ(Crop().Frame(), QRect(0, 0, animation.side, animation.side));
        const std::string saved = folder.File("animated.gif").string();
        SaveAs(saved);
        TAnimationSettings settings;
        settings.Crop = {SourceRect(Crop().Frame()), true};
        const std::optional<TFittedAnimation> expected =
            MakeAnimatedAvatar(animation.source, settings);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(test::FileBytes(saved) == expected->Bytes) << "the animation of the square";
    }
    EXPECT_TRUE(dialogs.Errors.empty());
}

// The box sits under the limits, lined up with them, over no other control of its page.
TEST_F(SquareWizard, TheBoxLiesUnderTheLimitsOverNothingElse) {
    SetSquare(false);
    const QWidget& page = *Child("tsSelectImage");
    const QRect box = Square().geometry();
    const QRect limits = Child("gbLimits")->geometry();
    EXPECT_EQ(box.left(), limits.left());
    EXPECT_EQ(box.width(), limits.width());
    EXPECT_GT(box.top(), limits.bottom());
    EXPECT_TRUE(page.rect().contains(box));
    for (const QWidget* other : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &Square() && !other->isWindow()) {
            EXPECT_FALSE(other->geometry().intersects(box)) << other->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace pixmoor
